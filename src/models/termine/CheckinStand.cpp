#include "models/termine/CheckinStand.h"
#include "models/termine/TerminWerte.h"

#include <limits>

namespace norvana {

namespace tw = terminwert;

std::optional<CheckinBegleiter> CheckinBegleiter::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const QString name = tw::textForm(tw::gegeben(wert, "name")).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    CheckinBegleiter b;
    b.name = name;
    const QString funktion = tw::textForm(tw::gegeben(wert, "funktion")).trimmed();
    if (!funktion.isEmpty())
        b.funktion = funktion;
    return b;
}

QString CheckinBegleiter::zeile() const
{
    return funktion ? name + QStringLiteral(" · ") + *funktion : name;
}

QString CheckinBegleiter::mitKomma() const
{
    return funktion ? name + QStringLiteral(", ") + *funktion : name;
}

std::optional<CheckinStand> CheckinStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const QString phase = tw::textForm(tw::gegeben(wert, "phase"));
    if (phase != QLatin1String("bereit") && phase != QLatin1String("laeuft") && phase != QLatin1String("fertig")
        && phase != QLatin1String("auto_geschlossen"))
        return std::nullopt;
    CheckinStand s;
    s.phase = phase;
    bool ok = false;
    const qint64 dauer = tw::textForm(tw::gegeben(wert, "dauer_minuten")).toLongLong(&ok, 10);
    if (ok && dauer >= 0 && dauer <= std::numeric_limits<int>::max())
        s.dauerMinuten = int(dauer);
    s.checkinAm = _zeit(tw::gegeben(wert, "checkin_am"));
    s.checkoutAm = _zeit(tw::gegeben(wert, "checkout_am"));
    if (const Json* b = tw::gegeben(wert, "begleiter"))
        s.begleiter = CheckinBegleiter::ausJson(*b);
    if (const Json* b = tw::gegeben(wert, "begleiter_ende"))
        s.begleiterEnde = CheckinBegleiter::ausJson(*b);
    // Part of the wire format, not kept.
    (void)_kanal(tw::gegeben(wert, "kanal_ein"));
    (void)_kanal(tw::gegeben(wert, "kanal_aus"));
    return s;
}

bool CheckinStand::offen() const { return phase == QLatin1String("bereit") || phase == QLatin1String("laeuft"); }

std::optional<int> CheckinStand::dauer() const
{
    if (dauerMinuten)
        return dauerMinuten;
    if (!checkinAm || !checkoutAm || *checkoutAm < *checkinAm)
        return std::nullopt;
    const qint64 minuten = checkinAm->secsTo(*checkoutAm) / 60;
    if (minuten > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(minuten);
}

std::optional<QString> CheckinStand::_kanal(const Json* wert)
{
    if (!wert || !wert->is_string())
        return std::nullopt;
    const QString t = json::q(wert->get<std::string>());
    if (t == QLatin1String("app") || t == QLatin1String("sms") || t == QLatin1String("code"))
        return t;
    return std::nullopt;
}

std::optional<QDateTime> CheckinStand::_zeit(const Json* wert)
{
    const QString t = tw::textForm(wert).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return tw::zeitAusText(t);
}

} // namespace norvana
