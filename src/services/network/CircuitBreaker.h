#pragma once

#include "services/network/CircuitBreakerEvent.h"
#include "services/network/CircuitBreakerOpenException.h"
#include "services/network/CircuitState.h"
#include "utils/Uhr.h"

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace norvana {

class Zeitgeber;

// Stops sending for a while after repeated failures: 3 transient failures or
// 1 systemic one (TLS, host lookup) open it for 60 s, doubling per trip up to
// 600 s; then one request may test the line (half-open). A change of network
// ends the open time at once. Any HTTP answer is a success.
class CircuitBreaker : public QObject
{
    Q_OBJECT
public:
    explicit CircuitBreaker(QString name = QStringLiteral("api.norvanaev"), QObject* parent = nullptr);
    ~CircuitBreaker() override;

    // Runs action unless the breaker is open (then CircuitBreakerOpenException,
    // action not run); passes the action's result or its error on unchanged.
    // An attempt its caller gave up on (TransportFehler::Art::aufgegeben)
    // counts neither way.
    template <typename T>
    QCoro::Task<T> execute(std::function<QCoro::Task<T>()> action);

    // The set of network connections changed.
    void onConnectivityChanged();

    const QString& name() const { return m_name; }
    int transientThreshold() const { return m_transientThreshold; }
    int systemicThreshold() const { return m_systemicThreshold; }
    std::chrono::milliseconds openTimeout() const { return m_openTimeout; }
    std::chrono::milliseconds maxOpenTimeout() const { return m_maxOpenTimeout; }
    CircuitState state() const { return m_state; }
    int transientFailures() const { return m_transientFailures; }
    int systemicFailures() const { return m_systemicFailures; }
    int tripCount() const { return m_tripCount; }
    std::optional<QDateTime> openUntil() const { return m_openUntil; }

    // Open time of the next trip: 60 s × 2^tripCount, at most 600 s.
    std::chrono::milliseconds _computeOpenTimeout() const;

signals:
    // Every change of state: open (with error and category), halfOpen, closed.
    void events(const norvana::CircuitBreakerEvent& event);

private:
    void _onSuccess();
    void _onFailure(std::exception_ptr error);
    void _trip(std::exception_ptr error);
    void _transitionToHalfOpen();
    void _emit(std::exception_ptr error);
    bool _nichtGezaehlt(std::exception_ptr error) const;

    QString m_name;
    int m_transientThreshold = 3;
    int m_systemicThreshold = 1;
    std::chrono::milliseconds m_openTimeout{60000};
    std::chrono::milliseconds m_maxOpenTimeout{600000};
    CircuitState m_state = CircuitState::closed;
    int m_transientFailures = 0;
    int m_systemicFailures = 0;
    int m_tripCount = 0;
    Zeitgeber* m_openTimer = nullptr;
    std::optional<QDateTime> m_openUntil;
    // The caller's request can outlive the breaker (its client closed while
    // waiting): after the wait it counts only while the breaker still lives.
    std::shared_ptr<int> m_lebt = std::make_shared<int>(0);
};

template <typename T>
QCoro::Task<T> CircuitBreaker::execute(std::function<QCoro::Task<T>()> action)
{
    if (m_state == CircuitState::open)
        throw CircuitBreakerOpenException(m_name, m_openUntil.value_or(Uhr::jetzt()));

    std::exception_ptr fehler;
    if constexpr (std::is_void_v<T>) {
        const std::weak_ptr<int> lebt = m_lebt;
        try {
            auto t = action();
            co_await t;
        } catch (...) {
            fehler = std::current_exception();
        }
        if (lebt.expired()) {
            if (fehler)
                std::rethrow_exception(fehler);
            co_return;
        }
        if (fehler) {
            if (!_nichtGezaehlt(fehler))
                _onFailure(fehler);
            std::rethrow_exception(fehler);
        }
        _onSuccess();
    } else {
        std::optional<T> ergebnis;
        const std::weak_ptr<int> lebt = m_lebt;
        try {
            auto t = action();
            ergebnis.emplace(co_await t);
        } catch (...) {
            fehler = std::current_exception();
        }
        if (lebt.expired()) {
            if (fehler)
                std::rethrow_exception(fehler);
            co_return std::move(*ergebnis);
        }
        if (fehler) {
            if (!_nichtGezaehlt(fehler))
                _onFailure(fehler);
            std::rethrow_exception(fehler);
        }
        _onSuccess();
        co_return std::move(*ergebnis);
    }
}

} // namespace norvana
