#include "models/termine/UnterwegsStand.h"
#include "models/termine/Termin.h"
#include "models/termine/TerminWerte.h"

#include <limits>

namespace norvana {

namespace tw = terminwert;

std::optional<UnterwegsStand> UnterwegsStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<qint64> eta = tw::lockereGanzzahl(tw::gegeben(wert, "eta_minuten"));
    const std::optional<double> lat = tw::lockereZahl(tw::gegeben(wert, "lat"));
    const std::optional<double> lon = tw::lockereZahl(tw::gegeben(wert, "lon"));
    if (!eta || !lat || !lon || *eta < 0 || *eta > std::numeric_limits<int>::max())
        return std::nullopt;
    // Only positions inside Germany are plausible.
    if (*lat < 46.5 || *lat > 55.5 || *lon < 5 || *lon > 16)
        return std::nullopt;
    UnterwegsStand s;
    s.etaMinuten = int(*eta);
    s.lat = *lat;
    s.lon = *lon;
    const QString art = tw::textForm(tw::gegeben(wert, "art"));
    static const QStringList arten{QStringLiteral("bus"), QStringLiteral("tram"), QStringLiteral("bahn"),
                                   QStringLiteral("fuss"), QStringLiteral("auto")};
    if (arten.contains(art))
        s.art = art;
    const QString linie = tw::textForm(tw::gegeben(wert, "linie")).trimmed();
    if (!linie.isEmpty() && linie.size() <= 40)
        s.linie = linie;
    const QString treffArt = tw::textForm(tw::gegeben(wert, "treff_art"));
    if (Termin::treffpunktArten().contains(treffArt))
        s.treffArt = treffArt;
    const QString adresse = tw::textForm(tw::gegeben(wert, "treff_adresse")).trimmed();
    if (!adresse.isEmpty() && treffArt != QLatin1String("abholung"))
        s.treffAdresse = adresse;
    const std::optional<qint64> spaeter = tw::lockereGanzzahl(tw::gegeben(wert, "verspaetung_minuten"));
    if (spaeter && *spaeter >= 0 && *spaeter <= std::numeric_limits<int>::max())
        s.verspaetungMinuten = int(*spaeter);
    s.treffUm = tw::zeitOhneZone(tw::gegeben(wert, "treff_um"));
    s.ankunftUm = tw::zeitOhneZone(tw::gegeben(wert, "ankunft_um"));
    return s;
}

} // namespace norvana
