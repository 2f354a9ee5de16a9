#include "services/StartupDiagnostics.h"

namespace norvana {

QCoro::Task<> StartupDiagnostics::uploadToServer(QString, QString)
{
    // Stand-in: the encrypted upload is filled in later.
    co_return;
}

} // namespace norvana
