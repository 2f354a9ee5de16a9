#include "services/platform/Plattform.h"

#include <QSysInfo>

namespace norvana {

Verzeichnis& Plattform::verzeichnis()
{
    static Verzeichnis v;
    return v;
}

void Plattform::zuruecksetzen()
{
    verzeichnis().leeren();
}

QString Plattform::name()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QString Plattform::osVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QLatin1Char(')');
}

} // namespace norvana
