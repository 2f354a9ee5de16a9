#include "models/anfrage/HmFolge.h"

#include "models/aufgaben/AufgabeWerte.h"
#include "models/anfrage/ErgoAnfrage.h"

namespace norvana {

namespace {

const Json& hmFeld(const Json& map, const char* key)
{
    static const Json hmNichts;
    const Json* f = json::feld(map, key);
    return f ? *f : hmNichts;
}

// A key whose value is not an object reads as an empty one.
const Json& hmObjekt(const Json& map, const char* key)
{
    static const Json hmLeer = Json::object();
    const Json& f = hmFeld(map, key);
    return f.is_object() ? f : hmLeer;
}

} // namespace

HmVerordnung HmVerordnung::ausJson(const Json& wert)
{
    HmVerordnung v;
    if (!wert.is_object())
        return v;
    v.datum = aufgabeDatum(wert, "datum");
    v.letztesDatum = aufgabeDatum(wert, "letztes_datum");
    v.einheiten = _ganz(wert, "einheiten");
    v.rest = _ganz(wert, "rest");
    if (v.rest && *v.rest < 0)
        v.rest = 0;
    return v;
}

std::optional<HmTermin> HmTermin::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto datum = aufgabeDatum(wert, "datum");
    if (!datum)
        return std::nullopt;
    HmTermin t;
    t.datum = *datum;
    t.uhrzeit = ErgoAnfrage::_uhrzeit(hmFeld(wert, "uhrzeit"));
    // "dauer" belongs to the wire format; nothing shows it.
    t.begleitung = ErgoAnfrage::_jaNein(hmFeld(wert, "begleitung")).value_or(false);
    t.begleitungArt = ErgoAnfrage::_auswahl(hmFeld(wert, "begleitung_art"), {"dolmetschen", "weg"});
    t.status = _text(wert, "status");
    return t;
}

std::optional<HmErgebnis> HmErgebnis::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto art = _text(wert, "art");
    if (!art)
        return std::nullopt;
    HmErgebnis e;
    e.art = *art;
    e.alt = _ganz(wert, "alt");
    e.neu = _ganz(wert, "neu");
    return e;
}

HmFolge HmFolge::ausJson(const Json& aufgabe)
{
    HmFolge h;
    h.status = _text(aufgabe, "status").value_or(QStringLiteral("wartet"));
    h.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    h.grund = _text(aufgabe, "grund");
    h.hinweis = _text(aufgabe, "hinweis");
    h.rezeptFrage = _text(aufgabe, "frage");
    h.bereich = _text(aufgabe, "bereich");
    if (const auto kurz = _text(aufgabe, "bereich_kurz");
        kurz && aufgabeCodeIn(*kurz, {"physio", "ergo", "logo", "podo"}))
        h.bereichKurz = kurz;
    if (const Json& fuer = hmFeld(aufgabe, "fuer"); fuer.is_object())
        h.fuerName = _text(fuer, "name");
    const Json& arzt = hmObjekt(aufgabe, "arzt");
    h.arztName = _text(arzt, "name");
    h.arztAdresse = _text(arzt, "adresse");
    h.verordnung = HmVerordnung::ausJson(hmObjekt(aufgabe, "verordnung"));
    const Json& antworten = hmObjekt(aufgabe, "antworten");
    h.antwortTermin = ErgoAnfrage::_jaNein(hmFeld(antworten, "termin"));
    h.antwortBegleitung = ErgoAnfrage::_jaNein(hmFeld(antworten, "begleitung"));
    h.begleitungArt = ErgoAnfrage::_auswahl(hmFeld(antworten, "begleitung_art"), {"dolmetschen", "weg"});
    h.tageszeiten = ErgoAnfrage::_auswahl(hmFeld(antworten, "tageszeiten"), {"vormittags", "nachmittags", "abends"});
    if (const Json& dz = hmFeld(aufgabe, "dienstzeit"); dz.is_array())
        for (const Json& f : dz)
            if (f.is_object())
                if (auto fenster = Dienstfenster::ausJson(f))
                    h.dienstzeit << *fenster;
    if (auto termin = HmTermin::ausJson(hmFeld(aufgabe, "termin")); termin && !termin->abgesagt())
        h.termin = std::move(termin);
    const Json& rezept = hmObjekt(aufgabe, "rezept");
    h.rezeptAm = aufgabeZeit(rezept, "am");
    h.rezeptKanal = _text(rezept, "kanal");
    h.ergebnis = HmErgebnis::ausJson(hmFeld(aufgabe, "ergebnis"));
    h.angelegtAm = aufgabeZeit(aufgabe, "angelegt_am");
    h.beantwortetAm = aufgabeZeit(aufgabe, "beantwortet_am");
    h.beendetAm = aufgabeZeit(aufgabe, "beendet_am");
    return h;
}

HmFolge HmFolge::leer()
{
    HmFolge h;
    h.status.clear();
    h.schritt.clear();
    return h;
}

std::optional<QString> HmFolge::frage() const
{
    if (status == QLatin1String("wartet")) {
        if (schritt == QLatin1String("start") || schritt.isEmpty())
            return QStringLiteral("f1");
        if (aufgabeCodeIn(schritt, {"f1", "f2", "f3a", "f3b"}))
            return schritt;
        return std::nullopt;
    }
    if (status == QLatin1String("frage_rezept") && rezeptFrage && aufgabeCodeIn(*rezeptFrage, {"f4", "f5"}))
        return rezeptFrage;
    return std::nullopt;
}

bool HmFolge::laeuft() const
{
    return aufgabeCodeIn(status, {"wartet", "vorstand", "termin", "frage_rezept", "rezept_da"});
}

} // namespace norvana
