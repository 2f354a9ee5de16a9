#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <memory>

namespace norvana {

// The present network connections as kinds: "wifi", "ethernet", "mobile",
// "vpn", "bluetooth", "other"; ["none"] without any connection.
class Konnektivitaet : public QObject
{
    Q_OBJECT
public:
    virtual QCoro::Task<QStringList> pruefen() = 0;
    // Starts what reports changes (the system's network service). The app calls it once its
    // first frame is on the screen; until then answers come from the interfaces alone.
    virtual void beobachten() {}

    static std::unique_ptr<Konnektivitaet> standard();

signals:
    // The connections changed (the new list).
    void geaendert(const QStringList& ergebnisse);
};

} // namespace norvana
