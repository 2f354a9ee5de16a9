#include "models/UnterwegsStand.h"
#include "models/Termin.h"
#include "models/TerminWerte.h"

#include <limits>

namespace norvana {

using namespace terminwert;

std::optional<UnterwegsStand> UnterwegsStand::aus(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<qint64> eta = lockereGanzzahl(gegeben(wert, "eta_minuten"));
    const std::optional<double> lat = lockereZahl(gegeben(wert, "lat"));
    const std::optional<double> lon = lockereZahl(gegeben(wert, "lon"));
    if (!eta || !lat || !lon || *eta < 0 || *eta > std::numeric_limits<int>::max())
        return std::nullopt;
    // Only positions inside Germany are plausible.
    if (*lat < 46.5 || *lat > 55.5 || *lon < 5 || *lon > 16)
        return std::nullopt;
    UnterwegsStand s;
    s.etaMinuten = int(*eta);
    s.lat = *lat;
    s.lon = *lon;
    const QString art = textForm(gegeben(wert, "art"));
    static const QStringList arten{QStringLiteral("bus"), QStringLiteral("tram"), QStringLiteral("bahn"),
                                   QStringLiteral("fuss"), QStringLiteral("auto")};
    if (arten.contains(art))
        s.art = art;
    const QString linie = textForm(gegeben(wert, "linie")).trimmed();
    if (!linie.isEmpty() && linie.size() <= 40)
        s.linie = linie;
    const QString treffArt = textForm(gegeben(wert, "treff_art"));
    if (Termin::treffpunktArten().contains(treffArt))
        s.treffArt = treffArt;
    const QString adresse = textForm(gegeben(wert, "treff_adresse")).trimmed();
    if (!adresse.isEmpty() && treffArt != QLatin1String("abholung"))
        s.treffAdresse = adresse;
    const std::optional<qint64> spaeter = lockereGanzzahl(gegeben(wert, "verspaetung_minuten"));
    if (spaeter && *spaeter >= 0 && *spaeter <= std::numeric_limits<int>::max())
        s.verspaetungMinuten = int(*spaeter);
    s.treffUm = zeitOhneZone(gegeben(wert, "treff_um"));
    s.ankunftUm = zeitOhneZone(gegeben(wert, "ankunft_um"));
    return s;
}

} // namespace norvana
