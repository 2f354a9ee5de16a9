#include "models/befreiung/BefreiungBetrag.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace norvana {

std::optional<qint64> befreiungBetragCent(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression tausender(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (tausender.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert) || wert < 0)
        return std::nullopt;
    const double cent = std::round(wert * 100.0);
    // Beyond this a double no longer holds every whole cent.
    if (cent > 9007199254740992.0)
        return std::nullopt;
    return qint64(cent);
}

QString befreiungEuro(qint64 cent)
{
    const qint64 betrag = qAbs(cent);
    const QString ganz = QLocale(QLocale::German, QLocale::Germany).toString(betrag / 100);
    // A no-break space, so the sign never stands alone on a line.
    return (cent < 0 ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',')
           + QStringLiteral("%1").arg(betrag % 100, 2, 10, QLatin1Char('0')) + QChar(0xA0) + QStringLiteral("€");
}

} // namespace norvana
