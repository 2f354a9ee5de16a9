#include "services/OfflineWaechter.h"

namespace norvana {

OfflineWaechter& OfflineWaechter::instance()
{
    static OfflineWaechter dienst;
    return dienst;
}

void OfflineWaechter::start(QUrl probe)
{
    m_probe = std::move(probe); // probing is filled in with the offline watcher
}

bool OfflineWaechter::istNetzfehler(std::exception_ptr)
{
    return false; // filled in with the offline watcher
}

void OfflineWaechter::verdacht() {}

void OfflineWaechter::konnektivitaet(const QStringList&) {}

} // namespace norvana
