#include "models/termine/CheckinCode.h"
#include "models/termine/TerminWerte.h"

#include <limits>

namespace norvana {

namespace tw = terminwert;

namespace {

bool ccSechsZiffern(const QString& code)
{
    if (code.size() != 6)
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<CheckinCode> CheckinCode::ausJson(const Json& antwort, const QString& art, const QDateTime& jetzt)
{
    const QString qr = tw::textForm(tw::gegeben(antwort, "qr"));
    const QString code = tw::textForm(tw::gegeben(antwort, "code"));
    if (!qr.startsWith(QLatin1String("NORVANA-CI:")) || !ccSechsZiffern(code))
        return std::nullopt;
    bool ok = false;
    qint64 sekunden = tw::textForm(tw::gegeben(antwort, "gueltig_sekunden")).toLongLong(&ok, 10);
    if (!ok) {
        const std::optional<QDateTime> bis = tw::zeitAusText(tw::textForm(tw::gegeben(antwort, "gueltig_bis")));
        if (!bis)
            return std::nullopt;
        // Whole seconds, cut toward zero.
        sekunden = jetzt.msecsTo(*bis) / 1000;
    }
    if (sekunden <= 0 || sekunden > std::numeric_limits<int>::max())
        return std::nullopt;
    CheckinCode c;
    c.art = art;
    c.qr = qr;
    c.code = code;
    c.gueltigSekunden = int(sekunden);
    c.ablauf = jetzt.addSecs(sekunden);
    return c;
}

bool CheckinCode::abgelaufenUm(const QDateTime& jetzt) const { return !(jetzt < ablauf); }

qint64 CheckinCode::restSekunden(const QDateTime& jetzt) const
{
    const qint64 rest = jetzt.msecsTo(ablauf) / 1000;
    return rest < 0 ? 0 : rest;
}

QString CheckinCode::ziffernGruppiert() const
{
    if (code.size() != 6)
        return code;
    return code.left(3) + QLatin1Char(' ') + code.mid(3);
}

} // namespace norvana
