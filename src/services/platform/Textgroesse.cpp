#include "services/platform/Textgroesse.h"

#include <QDebug>
#include <cmath>

namespace norvana {

std::optional<double> Textgroesse::pruefen(double wert)
{
    // No desktop offers less than a quarter or more than four times.
    if (!std::isfinite(wert) || wert < 0.25 || wert > 4.0)
        return std::nullopt;
    return wert;
}

void Textgroesse::melden(double wert)
{
    const std::optional<double> f = pruefen(wert);
    if (!f) {
        qDebug().noquote() << QStringLiteral("[Text] system text scale ignored: %1").arg(wert);
        return;
    }
    const bool neu = !m_bekannt || std::abs(*f - m_faktor) > 1e-9;
    m_bekannt = true;
    m_faktor = *f;
    if (neu)
        emit geaendert(m_faktor);
}

} // namespace norvana
