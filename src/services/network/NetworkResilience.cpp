#include "services/network/NetworkResilience.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/OfflineWaechter.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "utils/Frist.h"

#include <QSet>

namespace norvana {

std::unique_ptr<NetworkResilience> NetworkResilience::standard()
{
    return std::make_unique<NetworkResilience>();
}

NetworkResilience::NetworkResilience(QObject* parent) : QObject(parent) {}

NetworkResilience::~NetworkResilience() = default;

CircuitBreaker& NetworkResilience::breaker()
{
    if (!m_breaker) {
        m_breaker = new CircuitBreaker(QStringLiteral("api.norvanaev"), this);
        connect(m_breaker, &CircuitBreaker::events, this, &NetworkResilience::events);
    }
    return *m_breaker;
}

QCoro::Task<> NetworkResilience::start()
{
    auto t = Dienste::hole<NetworkResilience>().starten();
    co_await t;
}

QCoro::Task<> NetworkResilience::starten()
{
    if (m_started)
        co_return;
    m_started = true;

    Konnektivitaet& konnektivitaet = Plattform::hole<Konnektivitaet>();
    try {
        auto frage = konnektivitaet.pruefen();
        auto warten = mitFrist(std::move(frage), 2000);
        const std::optional<QStringList> jetzt = co_await warten;
        if (jetzt) {
            m_lastConnectivity = *jetzt;
            Dienste::hole<OfflineWaechter>().konnektivitaet(*jetzt);
        }
    } catch (...) {
        // no answer: the first change will tell
    }
    connect(&konnektivitaet, &Konnektivitaet::geaendert, this, &NetworkResilience::aufKonnektivitaet);
    connect(&breaker(), &CircuitBreaker::events, this, &NetworkResilience::aufEreignis);
}

void NetworkResilience::aufKonnektivitaet(const QStringList& ergebnisse)
{
    const bool geaendert = !m_lastConnectivity || !_setEquals(*m_lastConnectivity, ergebnisse);
    m_lastConnectivity = ergebnisse;
    if (!geaendert)
        return;
    breaker().onConnectivityChanged();
    Dienste::hole<OfflineWaechter>().konnektivitaet(ergebnisse);
}

void NetworkResilience::aufEreignis(const CircuitBreakerEvent& event)
{
    // An intercepted TLS connection is a network that answers: not offline.
    if (event.state == CircuitState::open && event.category != NetworkErrorCategory::tlsInterception)
        Dienste::hole<OfflineWaechter>().verdacht();
}

bool NetworkResilience::_setEquals(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    const QSet<QString> menge(a.begin(), a.end());
    for (const QString& e : b)
        if (!menge.contains(e))
            return false;
    return true;
}

} // namespace norvana
