#include "utils/signatur/SignaturGeraet.h"

#include <QDateTime>

namespace norvana {

std::optional<QString> geraetUndSystem(const QString& computerName, const QString& systemText)
{
    QStringList teile;
    for (const QString& t : {computerName.trimmed(), systemText.trimmed()})
        if (!t.isEmpty())
            teile << t;
    if (teile.isEmpty())
        return std::nullopt;
    return teile.join(QStringLiteral(" \u00B7 ")).left(120);
}

QString signaturZeitText(std::chrono::system_clock::time_point zeit)
{
    using namespace std::chrono;
    const qint64 mikro = duration_cast<microseconds>(zeit.time_since_epoch()).count();
    // Floor division, so that times before 1970 keep a positive fraction.
    qint64 ms = mikro / 1000;
    qint64 rest = mikro % 1000;
    if (rest < 0) {
        rest += 1000;
        --ms;
    }
    const QDateTime lokal = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    QString text = lokal.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (rest != 0)
        text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace norvana
