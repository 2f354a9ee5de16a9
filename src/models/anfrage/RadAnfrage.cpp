#include "models/anfrage/RadAnfrage.h"

#include "models/aufgaben/AufgabeWerte.h"
#include "models/anfrage/ErgoAnfrage.h"

#include <algorithm>

namespace norvana {

namespace {

const Json& radWert(const Json& map, const char* key)
{
    static const Json leer;
    const Json* w = json::feld(map, key);
    return w ? *w : leer;
}

// A value that is no object counts as an empty one.
const Json& radObjekt(const Json& map, const char* key)
{
    static const Json leer = Json::object();
    const Json& w = radWert(map, key);
    return w.is_object() ? w : leer;
}

std::optional<bool> radJaNein(const Json& map, const char* key)
{
    return ErgoAnfrage::_jaNein(radWert(map, key));
}

} // namespace

// ---- readers -------------------------------------------------------------------

std::optional<QDateTime> RadAnfrage::_zeit(const Json& wert)
{
    return aufgabeZeit(wert);
}

std::optional<QDateTime> RadAnfrage::_datum(const Json& wert)
{
    const std::optional<QDate> tag = aufgabeDatum(wert);
    if (!tag)
        return std::nullopt;
    return QDateTime(*tag, QTime(0, 0));
}

std::optional<QString> RadAnfrage::_uhr(const Json& wert)
{
    const std::optional<QString> t = _text(wert);
    if (t && t->size() > 4 && t->at(2) == QLatin1Char(':'))
        return t->left(5);
    return t;
}

QStringList RadAnfrage::_auswahl(const Json& wert, std::initializer_list<const char*> codes)
{
    return ErgoAnfrage::_auswahl(wert, codes);
}

std::optional<QString> RadAnfrage::_arztName(const Json& wert)
{
    if (!wert.is_object())
        return _text(wert);
    QStringList teile;
    if (const std::optional<QString> titel = _text(wert, "titel"))
        teile << *titel;
    if (const std::optional<QString> name = _text(wert, "name"))
        teile << *name;
    if (!teile.isEmpty())
        return teile.join(QLatin1Char(' '));
    return _text(wert, "praxis");
}

// ---- sub-records ---------------------------------------------------------------

std::optional<RadUe> RadUe::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto zustand = _text(wert, "zustand");
    if (!zustand || !aufgabeCodeIn(*zustand, {"offen", "ja", "nein", "keine_antwort"}))
        return std::nullopt;
    // Part of the wire format, not kept.
    (void)_text(wert, "art");
    (void)RadAnfrage::_zeit(radWert(wert, "gefragt_am"));
    (void)RadAnfrage::_zeit(radWert(wert, "beantwortet_am"));
    return RadUe{*zustand};
}

std::optional<RadPraxis> RadPraxis::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<qint64> id = _ganz(wert, "id");
    const std::optional<QString> name = _text(wert, "name");
    if (!id || !name)
        return std::nullopt;
    RadPraxis p;
    p.id = *id;
    p.name = *name;
    p.status = _text(wert, "status").value_or(QStringLiteral("wartet"));
    p.ort = _text(wert, "ort");
    p.angefragtAm = RadAnfrage::_zeit(radWert(wert, "angefragt_am"));
    p.angerufenAm = RadAnfrage::_zeit(radWert(wert, "angerufen_am"));
    // The booked appointment travels in the request's "termin".
    (void)RadAnfrage::_datum(radWert(wert, "termin_datum"));
    (void)RadAnfrage::_uhr(radWert(wert, "termin_uhrzeit"));
    return p;
}

std::optional<RadTermin> RadTermin::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> name = _text(wert, "praxis_name");
    const std::optional<QDateTime> datum = RadAnfrage::_datum(radWert(wert, "datum"));
    if (!name || !datum)
        return std::nullopt;
    RadTermin t;
    t.praxisId = _ganz(wert, "praxis_id");
    t.praxisName = *name;
    t.datum = *datum;
    t.uhrzeit = RadAnfrage::_uhr(radWert(wert, "uhrzeit"));
    t.strasse = _text(wert, "strasse");
    t.plzOrt = _text(wert, "plz_ort");
    t.begleitung = radJaNein(wert, "begleitung");
    t.begleitungArt = RadAnfrage::_auswahl(radWert(wert, "begleitung_art"), {"dolmetschen", "weg"});
    (void)_text(wert, "telefon");
    return t;
}

std::optional<QString> RadTermin::anschrift() const
{
    QStringList teile;
    if (strasse)
        teile << *strasse;
    if (plzOrt)
        teile << *plzOrt;
    if (teile.isEmpty())
        return std::nullopt;
    return teile.join(QStringLiteral(", "));
}

std::optional<RadZaehler> RadZaehler::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<qint64> angefragt = _ganz(wert, "angefragt");
    const std::optional<qint64> gesamt = _ganz(wert, "gesamt");
    if (!angefragt || !gesamt || *gesamt <= 0)
        return std::nullopt;
    RadZaehler z;
    z.gesamt = *gesamt;
    z.angefragt = std::clamp(*angefragt, qint64(0), *gesamt);
    z.naechsteAm = RadAnfrage::_zeit(radWert(wert, "naechste_am"));
    return z;
}

// ---- the request ---------------------------------------------------------------

const QStringList& RadAnfrage::untersuchungsArten()
{
    static const QStringList arten{QStringLiteral("MRT"),         QStringLiteral("CT"),
                                   QStringLiteral("Roentgen"),    QStringLiteral("Mammographie"),
                                   QStringLiteral("Sonographie"), QStringLiteral("Nuklearmedizin"),
                                   QStringLiteral("DVT"),         QStringLiteral("Durchleuchtung")};
    return arten;
}

RadAnfrage RadAnfrage::ausJson(const Json& aufgabe)
{
    RadAnfrage r;
    r.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    r.anfrageNr = _text(aufgabe, "anfrage_nr");
    r.arzt = _arztName(radWert(aufgabe, "arzt"));
    const Json& untersuchung = radObjekt(aufgabe, "untersuchung");
    if (const std::optional<QString> art = _text(untersuchung, "art"); art && untersuchungsArten().contains(*art))
        r.art = art;
    r.region = _text(untersuchung, "region");
    r.ausgestelltAm = _datum(radWert(radObjekt(aufgabe, "ueberweisung"), "ausgestellt_am"));
    const Json* antworten = json::feld(aufgabe, "antworten");
    const Json& a = antworten && antworten->is_object() ? *antworten : aufgabe;
    r.suchen = radJaNein(a, "suchen");
    r.begleitung = radJaNein(a, "begleitung");
    r.begleitungArt = _auswahl(radWert(a, "begleitung_art"), {"dolmetschen", "weg"});
    r.tageszeiten = _auswahl(radWert(a, "tageszeiten"), {"vormittags", "nachmittags", "abends"});
    r.schnell = radJaNein(a, "schnell");
    if (const Json& zeiten = radWert(aufgabe, "dienstzeit"); zeiten.is_array())
        for (const Json& z : zeiten)
            if (z.is_object())
                if (std::optional<Dienstfenster> f = Dienstfenster::ausJson(z))
                    r.dienstzeit.append(*f);
    r.zaehler = RadZaehler::ausJson(radWert(aufgabe, "zaehler"));
    if (const Json& praxen = radWert(aufgabe, "praxen"); praxen.is_array())
        for (const Json& p : praxen)
            if (std::optional<RadPraxis> praxis = RadPraxis::ausJson(p))
                r.praxen.append(*praxis);
    r.termin = RadTermin::ausJson(radWert(aufgabe, "termin"));
    if (const Json& fuer = radWert(aufgabe, "fuer"); fuer.is_object())
        r.fuerName = _text(fuer, "name");
    r.ue = RadUe::ausJson(radWert(aufgabe, "ue"));
    return r;
}

std::optional<QString> RadAnfrage::frage() const
{
    if (schritt == QLatin1String("start") || schritt.isEmpty())
        return QStringLiteral("f1");
    if (aufgabeCodeIn(schritt, {"f1", "f2", "f3a", "f3b", "f4", "fu"}))
        return schritt;
    if (ue && ue->offen())
        return QStringLiteral("fu");
    return std::nullopt;
}

bool RadAnfrage::nachfrage() const
{
    return frage() == QStringLiteral("fu") && schritt != QLatin1String("fu");
}

QList<RadPraxis> RadAnfrage::praxenMitTermin() const
{
    if (!termin || std::any_of(praxen.begin(), praxen.end(), [](const RadPraxis& p) { return p.gibtTermin(); }))
        return praxen;
    RadPraxis zeile;
    zeile.id = termin->praxisId.value_or(0);
    zeile.name = termin->praxisName;
    zeile.status = QStringLiteral("termin");
    QList<RadPraxis> liste{zeile};
    liste.append(praxen);
    return liste;
}

QStringList RadAnfrage::begleitungFuerTermin() const
{
    if (termin && !termin->begleitungArt.isEmpty())
        return termin->begleitungArt;
    return begleitungArt;
}

} // namespace norvana
