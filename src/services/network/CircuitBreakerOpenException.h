#pragma once

#include "utils/Fehler.h"

#include <QDateTime>

namespace norvana {

// Raised instead of sending while the breaker is open.
// Text: "CircuitBreakerOpenException(api.norvanaev, retry after 2026-03-02 10:01:00.000)".
class CircuitBreakerOpenException : public Fehler
{
public:
    CircuitBreakerOpenException(const QString& name, const QDateTime& retryAfter);
    const QString& name() const { return m_name; }
    const QDateTime& retryAfter() const { return m_retryAfter; }

private:
    QString m_name;
    QDateTime m_retryAfter;
};

} // namespace norvana
