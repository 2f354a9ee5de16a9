#include "models/AnreiseWeg.h"
#include "models/TerminWerte.h"
#include "utils/Zahlbereich.h"

namespace norvana {

using namespace terminwert;

std::optional<AnreiseSchritt> AnreiseSchritt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const QString text = textForm(gegeben(wert, "text")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    AnreiseSchritt s;
    s.text = text;
    s.meter = wegZahl(gegeben(wert, "meter"), "meter").value_or(0);
    s.zeichen = wegGanzzahl(gegeben(wert, "zeichen"), "zeichen").value_or(0);
    (void)wegZahl(gegeben(wert, "ab"), "ab");
    return s;
}

std::optional<AnreiseAbschnitt> AnreiseAbschnitt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QDateTime> ab = wegZeit(gegeben(wert, "ab"));
    const std::optional<QDateTime> an = wegZeit(gegeben(wert, "an"));
    if (!ab || !an)
        return std::nullopt;
    AnreiseAbschnitt a;
    a.art = textOder(gegeben(wert, "art"), QStringLiteral("bus"));
    a.linie = getrimmt(gegeben(wert, "linie"));
    a.richtung = getrimmt(gegeben(wert, "richtung"));
    a.von = textOder(gegeben(wert, "von"), QString());
    a.vonGleis = getrimmt(gegeben(wert, "von_gleis"));
    a.nach = textOder(gegeben(wert, "nach"), QString());
    a.nachGleis = getrimmt(gegeben(wert, "nach_gleis"));
    a.ab = *ab;
    a.an = *an;
    a.minuten = wegGanzzahl(gegeben(wert, "minuten"), "minuten").value_or(0);
    a.punkte = lonLatListe(gegeben(wert, "punkte"), "punkte");
    // Part of the wire format, not kept: the delay must be a number and the
    // stops a list; the stop and end points are [latitude, longitude].
    (void)wegZahl(gegeben(wert, "verspaetung"), "verspaetung");
    (void)wegListe(gegeben(wert, "halte"), "halte");
    return a;
}

std::optional<AnreiseWeg> AnreiseWeg::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const Json* artWert = gegeben(wert, "art");
    const std::optional<AnreiseArt> art = artWert ? AnreiseArt::ausWort(textForm(artWert)) : std::nullopt;
    if (!art)
        return std::nullopt;
    AnreiseWeg w;
    w.art = *art;
    if (nurWahr(gegeben(wert, "abholung"))) {
        w.abholung = true;
        return w;
    }
    if (const Json* ziel = gegeben(wert, "ziel"); ziel && ziel->is_object()) {
        const std::optional<double> lat = wegZahl(gegeben(*ziel, "lat"), "ziel.lat");
        const std::optional<double> lon = wegZahl(gegeben(*ziel, "lon"), "ziel.lon");
        if (lat && lon)
            w.ziel = GeoPunkt{*lat, *lon};
        w.zielName = getrimmt(gegeben(*ziel, "name"));
    }
    if (const Json* fahrt = gegeben(wert, "fahrt"); fahrt && fahrt->is_object()) {
        if (const Json* liste = wegListe(gegeben(*fahrt, "abschnitte"), "fahrt.abschnitte"))
            for (const Json& a : *liste)
                if (std::optional<AnreiseAbschnitt> abschnitt = AnreiseAbschnitt::ausJson(a))
                    w.abschnitte.append(std::move(*abschnitt));
        w.umstiege = wegGanzzahl(gegeben(*fahrt, "umstiege"), "fahrt.umstiege").value_or(0);
    }
    w.punkte = lonLatListe(gegeben(wert, "punkte"), "punkte");
    if (w.punkte.isEmpty())
        for (const AnreiseAbschnitt& a : std::as_const(w.abschnitte))
            w.punkte.append(a.punkte);
    const Json* start = gegeben(wert, "start");
    w.vomStandort = start && start->is_string() && start->get_ref<const std::string&>() == "standort";
    w.abfahrt = wegZeit(gegeben(wert, "abfahrt"));
    w.ankunft = wegZeit(gegeben(wert, "ankunft"));
    w.ankunftSoll = wegZeit(gegeben(wert, "ankunft_soll"));
    w.zuSpaet = nurWahr(gegeben(wert, "zu_spaet"));
    w.meter = wegZahl(gegeben(wert, "meter"), "meter");
    w.sekunden = wegGanzzahl(gegeben(wert, "sekunden"), "sekunden");
    w.verkehr = nurWahr(gegeben(wert, "verkehr"));
    if (const Json* liste = wegListe(gegeben(wert, "schritte"), "schritte"))
        for (const Json& s : *liste)
            if (std::optional<AnreiseSchritt> schritt = AnreiseSchritt::ausJson(s))
                w.schritte.append(std::move(*schritt));
    return w;
}

AnreiseWeg AnreiseWeg::mitHier(std::optional<GeoPunkt> position) const
{
    AnreiseWeg w = *this;
    w.hier = position;
    return w;
}

std::optional<GeoPunkt> AnreiseWeg::start() const
{
    if (!punkte.isEmpty())
        return punkte.first();
    if (vomStandort)
        return hier;
    return std::nullopt;
}

std::optional<AnreiseFrage> AnreiseFrage::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseFrage f;
    f.offen = nurWahr(gegeben(wert, "offen"));
    if (const Json* n = gegeben(wert, "nummer"); n && n->is_number()) {
        if (n->is_number_float())
            f.nummer = zahlbereich::abgeschnitten<qint64>(n->get<double>());
        else
            f.nummer = json::ganzzahl(*n);
    }
    (void)nurWahr(gegeben(wert, "weg_gesendet"));
    return f;
}

} // namespace norvana
