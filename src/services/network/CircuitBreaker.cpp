#include "services/network/CircuitBreaker.h"
#include "services/network/NetworkErrorClassifier.h"
#include "utils/Zeitgeber.h"

#include <algorithm>

namespace norvana {

QString circuitStateName(CircuitState state)
{
    switch (state) {
    case CircuitState::closed: return QStringLiteral("closed");
    case CircuitState::open: return QStringLiteral("open");
    case CircuitState::halfOpen: break;
    }
    return QStringLiteral("halfOpen");
}

CircuitBreaker::CircuitBreaker(QString name, QObject* parent) : QObject(parent), m_name(std::move(name))
{
    m_openTimer = new Zeitgeber(this);
    m_openTimer->setEinmalig(true);
    connect(m_openTimer, &Zeitgeber::timeout, this, &CircuitBreaker::_transitionToHalfOpen);
}

CircuitBreaker::~CircuitBreaker() = default;

bool CircuitBreaker::_nichtGezaehlt(std::exception_ptr error) const
{
    return NetworkErrorClassifier::istAufgegeben(error);
}

std::chrono::milliseconds CircuitBreaker::_computeOpenTimeout() const
{
    // Doubling stops well before the cap, so no overflow however many trips.
    qint64 ms = m_openTimeout.count();
    for (int i = 0; i < m_tripCount && ms < m_maxOpenTimeout.count(); ++i)
        ms *= 2;
    return std::chrono::milliseconds(std::min<qint64>(ms, m_maxOpenTimeout.count()));
}

void CircuitBreaker::onConnectivityChanged()
{
    if (m_state != CircuitState::open)
        return;
    m_openTimer->stop();
    _transitionToHalfOpen();
}

void CircuitBreaker::_onSuccess()
{
    m_transientFailures = 0;
    m_systemicFailures = 0;
    if (m_state == CircuitState::closed)
        return;
    m_tripCount = 0;
    m_openTimer->stop();
    m_openUntil.reset();
    m_state = CircuitState::closed;
    _emit(nullptr);
}

void CircuitBreaker::_onFailure(std::exception_ptr error)
{
    if (m_state == CircuitState::halfOpen) {
        _trip(error);
        return;
    }
    if (NetworkErrorClassifier::isSystemic(error)) {
        if (++m_systemicFailures >= m_systemicThreshold)
            _trip(error);
    } else if (NetworkErrorClassifier::isTransient(error)) {
        if (++m_transientFailures >= m_transientThreshold)
            _trip(error);
    }
}

void CircuitBreaker::_trip(std::exception_ptr error)
{
    m_state = CircuitState::open;
    const std::chrono::milliseconds d = _computeOpenTimeout();
    ++m_tripCount;
    m_openUntil = Uhr::jetzt().addMSecs(d.count());
    m_openTimer->stop();
    m_openTimer->start(d.count());
    _emit(error);
}

void CircuitBreaker::_transitionToHalfOpen()
{
    if (m_state != CircuitState::open)
        return;
    m_state = CircuitState::halfOpen;
    m_openUntil.reset();
    _emit(nullptr);
}

void CircuitBreaker::_emit(std::exception_ptr error)
{
    CircuitBreakerEvent event;
    event.state = m_state;
    event.error = error;
    if (error)
        event.category = NetworkErrorClassifier::categorize(error);
    event.timestamp = Uhr::jetzt();
    emit events(event);
}

} // namespace norvana
