#pragma once

#include "services/network/CircuitBreakerEvent.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>
#include <memory>

namespace norvana {

class CircuitBreaker;

// Owns the one circuit breaker of the API connection and feeds it, and the
// offline watcher, with the operating system's connectivity changes.
class NetworkResilience : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<NetworkResilience> standard();
    // Tests make their own; the program's is in Dienste.
    explicit NetworkResilience(QObject* parent = nullptr);
    ~NetworkResilience() override;

    // The start-up step "NetworkResilience.start" on the registered one.
    static QCoro::Task<> start();
    // Once per object: the present connectivity (waited for at most 2 s), then
    // the subscriptions to connectivity changes and to the breaker's events.
    QCoro::Task<> starten();

    CircuitBreaker& breaker();
    bool started() const { return m_started; }
    const std::optional<QStringList>& lastConnectivity() const { return m_lastConnectivity; }

    // Same length and every element of b in a.
    static bool _setEquals(const QStringList& a, const QStringList& b);

signals:
    // The breaker's events.
    void events(const norvana::CircuitBreakerEvent& event);

private:
    void aufKonnektivitaet(const QStringList& ergebnisse);
    void aufEreignis(const CircuitBreakerEvent& event);

    CircuitBreaker* m_breaker = nullptr;
    std::optional<QStringList> m_lastConnectivity;
    bool m_started = false;
};

} // namespace norvana
