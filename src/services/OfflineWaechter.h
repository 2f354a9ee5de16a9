#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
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

private:
    QUrl m_probe;
};

} // namespace norvana
