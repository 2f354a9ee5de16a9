#include "services/platform/Plattform.h"

#include <QSysInfo>
#include <map>

namespace norvana {

namespace {
std::map<std::type_index, std::shared_ptr<void>>& tabelle()
{
    static std::map<std::type_index, std::shared_ptr<void>> t;
    return t;
}
} // namespace

void* Plattform::suchen(std::type_index typ)
{
    auto& t = tabelle();
    auto it = t.find(typ);
    return it == t.end() ? nullptr : it->second.get();
}

void Plattform::ablegen(std::type_index typ, std::shared_ptr<void> dienst)
{
    if (dienst)
        tabelle()[typ] = std::move(dienst);
    else
        tabelle().erase(typ);
}

void Plattform::zuruecksetzen()
{
    tabelle().clear();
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
