#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <QUrl>

namespace norvana {

// The app-wide online / offline / reconnected state.
class OfflineWaechter : public QObject
{
    Q_OBJECT
public:
    static OfflineWaechter& instance();
    // Remembers the probe target; runs no check at start.
    void start(QUrl probe);
    QUrl probe() const { return m_probe; }

    // Stand-ins, filled in with the offline watcher:
    // whether a failed request looks like a lost network,
    static bool istNetzfehler(std::exception_ptr fehler);
    // asks for a check of the server,
    void verdacht();
    // the operating system reported these connections.
    void konnektivitaet(const QStringList& ergebnisse);

private:
    QUrl m_probe;
};

} // namespace norvana
