#include "services/network/CircuitBreakerOpenException.h"

namespace norvana {

namespace {
QString textForm(const QString& name, const QDateTime& retryAfter)
{
    return QStringLiteral("CircuitBreakerOpenException(%1, retry after %2)")
        .arg(name, retryAfter.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}
} // namespace

CircuitBreakerOpenException::CircuitBreakerOpenException(const QString& name, const QDateTime& retryAfter)
    : Fehler(textForm(name, retryAfter)), m_name(name), m_retryAfter(retryAfter)
{
}

} // namespace norvana
