#include "services/SecurityEventReporter.h"

namespace norvana {

SecurityEventReporter& SecurityEventReporter::instance()
{
    static SecurityEventReporter dienst;
    return dienst;
}

QCoro::Task<> SecurityEventReporter::start(QString, QString, QString, QString)
{
    co_return; // filled in with the security event reporter
}

} // namespace norvana
