#include "models/termine/AnreiseWeg.h"
#include "models/termine/TerminWerte.h"
#include "utils/Zahlbereich.h"

namespace norvana {

namespace tw = terminwert;

std::optional<AnreiseSchritt> AnreiseSchritt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const QString text = tw::textForm(tw::gegeben(wert, "text")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    AnreiseSchritt s;
    s.text = text;
    s.meter = tw::wegZahl(tw::gegeben(wert, "meter"), "meter").value_or(0);
    s.zeichen = tw::wegGanzzahl(tw::gegeben(wert, "zeichen"), "zeichen").value_or(0);
    (void)tw::wegZahl(tw::gegeben(wert, "ab"), "ab");
    return s;
}

std::optional<AnreiseAbschnitt> AnreiseAbschnitt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QDateTime> ab = tw::wegZeit(tw::gegeben(wert, "ab"));
    const std::optional<QDateTime> an = tw::wegZeit(tw::gegeben(wert, "an"));
    if (!ab || !an)
        return std::nullopt;
    AnreiseAbschnitt a;
    a.art = tw::textOder(tw::gegeben(wert, "art"), QStringLiteral("bus"));
    a.linie = tw::getrimmt(tw::gegeben(wert, "linie"));
    a.richtung = tw::getrimmt(tw::gegeben(wert, "richtung"));
    a.von = tw::textOder(tw::gegeben(wert, "von"), QString());
    a.vonGleis = tw::getrimmt(tw::gegeben(wert, "von_gleis"));
    a.nach = tw::textOder(tw::gegeben(wert, "nach"), QString());
    a.nachGleis = tw::getrimmt(tw::gegeben(wert, "nach_gleis"));
    a.ab = *ab;
    a.an = *an;
    a.minuten = tw::wegGanzzahl(tw::gegeben(wert, "minuten"), "minuten").value_or(0);
    a.punkte = tw::lonLatListe(tw::gegeben(wert, "punkte"), "punkte");
    // Part of the wire format, not kept: the delay must be a number and the
    // stops a list; the stop and end points are [latitude, longitude].
    (void)tw::wegZahl(tw::gegeben(wert, "verspaetung"), "verspaetung");
    (void)tw::wegListe(tw::gegeben(wert, "halte"), "halte");
    return a;
}

std::optional<AnreiseWeg> AnreiseWeg::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const Json* artWert = tw::gegeben(wert, "art");
    const std::optional<AnreiseArt> art = artWert ? AnreiseArt::ausWort(tw::textForm(artWert)) : std::nullopt;
    if (!art)
        return std::nullopt;
    AnreiseWeg w;
    w.art = *art;
    if (tw::nurWahr(tw::gegeben(wert, "abholung"))) {
        w.abholung = true;
        return w;
    }
    if (const Json* ziel = tw::gegeben(wert, "ziel"); ziel && ziel->is_object()) {
        const std::optional<double> lat = tw::wegZahl(tw::gegeben(*ziel, "lat"), "ziel.lat");
        const std::optional<double> lon = tw::wegZahl(tw::gegeben(*ziel, "lon"), "ziel.lon");
        if (lat && lon)
            w.ziel = GeoPunkt{*lat, *lon};
        w.zielName = tw::getrimmt(tw::gegeben(*ziel, "name"));
    }
    if (const Json* fahrt = tw::gegeben(wert, "fahrt"); fahrt && fahrt->is_object()) {
        if (const Json* liste = tw::wegListe(tw::gegeben(*fahrt, "abschnitte"), "fahrt.abschnitte"))
            for (const Json& a : *liste)
                if (std::optional<AnreiseAbschnitt> abschnitt = AnreiseAbschnitt::ausJson(a))
                    w.abschnitte.append(std::move(*abschnitt));
        w.umstiege = tw::wegGanzzahl(tw::gegeben(*fahrt, "umstiege"), "fahrt.umstiege").value_or(0);
    }
    w.punkte = tw::lonLatListe(tw::gegeben(wert, "punkte"), "punkte");
    if (w.punkte.isEmpty())
        for (const AnreiseAbschnitt& a : std::as_const(w.abschnitte))
            w.punkte.append(a.punkte);
    const Json* start = tw::gegeben(wert, "start");
    w.vomStandort = start && start->is_string() && start->get_ref<const std::string&>() == "standort";
    w.abfahrt = tw::wegZeit(tw::gegeben(wert, "abfahrt"));
    w.ankunft = tw::wegZeit(tw::gegeben(wert, "ankunft"));
    w.ankunftSoll = tw::wegZeit(tw::gegeben(wert, "ankunft_soll"));
    w.zuSpaet = tw::nurWahr(tw::gegeben(wert, "zu_spaet"));
    w.meter = tw::wegZahl(tw::gegeben(wert, "meter"), "meter");
    w.sekunden = tw::wegGanzzahl(tw::gegeben(wert, "sekunden"), "sekunden");
    w.verkehr = tw::nurWahr(tw::gegeben(wert, "verkehr"));
    if (const Json* liste = tw::wegListe(tw::gegeben(wert, "schritte"), "schritte"))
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
    f.offen = tw::nurWahr(tw::gegeben(wert, "offen"));
    if (const Json* n = tw::gegeben(wert, "nummer"); n && n->is_number()) {
        if (n->is_number_float())
            f.nummer = zahlbereich::abgeschnitten<qint64>(n->get<double>());
        else
            f.nummer = json::ganzzahl(*n);
    }
    (void)tw::nurWahr(tw::gegeben(wert, "weg_gesendet"));
    return f;
}

} // namespace norvana
