#include "models/anfrage/ErgoAnfrage.h"

#include "models/aufgaben/AufgabeWerte.h"

#include <algorithm>

namespace norvana {

namespace {

const Json& ergoFeld(const Json& map, const char* key)
{
    static const Json ergoNichts;
    const Json* f = json::feld(map, key);
    return f ? *f : ergoNichts;
}

std::optional<QString> ergoArztName(const Json& arzt)
{
    if (!arzt.is_object())
        return _text(arzt);
    QStringList teile;
    if (auto t = _text(arzt, "titel"))
        teile << *t;
    if (auto n = _text(arzt, "name"))
        teile << *n;
    if (teile.isEmpty())
        return _text(arzt, "praxis");
    return teile.join(QLatin1Char(' '));
}

} // namespace

std::optional<bool> ErgoAnfrage::_jaNein(const Json& wert)
{
    if (wert.is_boolean())
        return wert.get<bool>();
    if (wert.is_number()) {
        const double z = wert.get<double>();
        if (z == 1)
            return true;
        if (z == 0)
            return false;
        return std::nullopt;
    }
    if (wert.is_string()) {
        const std::string& s = wert.get_ref<const std::string&>();
        if (s == "1" || s == "true" || s == "ja")
            return true;
        if (s == "0" || s == "false" || s == "nein")
            return false;
    }
    return std::nullopt;
}

QStringList ErgoAnfrage::_auswahl(const Json& wert, std::initializer_list<const char*> codes)
{
    QStringList ergebnis;
    if (!wert.is_array())
        return ergebnis;
    QStringList da;
    for (const Json& w : wert)
        if (auto t = _text(w))
            da << *t;
    // The allowed order, whatever order the member ticked.
    for (const char* c : codes)
        if (da.contains(QLatin1String(c)))
            ergebnis << QString::fromLatin1(c);
    return ergebnis;
}

std::optional<QString> ErgoAnfrage::_uhrzeit(const Json& wert)
{
    auto t = _text(wert);
    if (t && t->size() > 4 && t->at(2) == QLatin1Char(':'))
        return t->left(5);
    return t;
}

std::optional<ErgoPraxis> ErgoPraxis::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto id = _ganz(wert, "id");
    const auto name = _text(wert, "name");
    if (!id || !name)
        return std::nullopt;
    ErgoPraxis p;
    p.id = *id;
    p.name = *name;
    p.status = _text(wert, "status").value_or(QStringLiteral("wartet"));
    p.ort = _text(wert, "ort");
    p.angefragtAm = aufgabeZeit(wert, "angefragt_am");
    p.angerufenAm = aufgabeZeit(wert, "angerufen_am");
    p.terminDatum = aufgabeDatum(wert, "termin_datum");
    p.terminUhrzeit = ErgoAnfrage::_uhrzeit(ergoFeld(wert, "termin_uhrzeit"));
    p.begleitung = ErgoAnfrage::_jaNein(ergoFeld(wert, "begleitung")).value_or(false);
    return p;
}

std::optional<ErgoTermin> ErgoTermin::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto schritt = _text(wert, "schritt");
    if (!schritt)
        return std::nullopt;
    ErgoTermin t;
    t.schritt = *schritt;
    t.praxis = _text(wert, "praxis");
    t.datum = aufgabeDatum(wert, "datum");
    t.uhrzeit = ErgoAnfrage::_uhrzeit(ergoFeld(wert, "uhrzeit"));
    // Monday 1 to Sunday 7; anything else is none, not wrapped into a day.
    t.wochentag = json::ganzzahlIn(_ganz(wert, "wochentag"), 1, 7);
    t.tageszeiten = ErgoAnfrage::_auswahl(ergoFeld(wert, "tageszeiten"), {"vormittags", "nachmittags", "abends"});
    t.begleitung = _text(wert, "begleitung");
    t.begleitungArt = ErgoAnfrage::_auswahl(ergoFeld(wert, "begleitung_art"), {"dolmetschen", "weg"});
    t.kalenderTerminId = _ganz(wert, "kalender_termin_id");
    return t;
}

std::optional<QString> ErgoTermin::frage() const
{
    if (aufgabeCodeIn(schritt, {"t1", "t1b", "t2", "t3a", "t3b"}))
        return schritt;
    return std::nullopt;
}

std::optional<int> ErgoTermin::tag() const
{
    if (datum)
        return datum->dayOfWeek();
    return wochentag;
}

std::optional<ErgoVoKopie> ErgoVoKopie::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    ErgoVoKopie v;
    const auto a = _text(wert, "antwort");
    if (a && aufgabeCodeIn(*a, {"ja", "nein"}))
        v.antwort = a;
    v.am = aufgabeZeit(wert, "am");
    v.widerrufenAm = aufgabeZeit(wert, "widerrufen_am");
    return v;
}

std::optional<ErgoZaehler> ErgoZaehler::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto angefragt = _ganz(wert, "angefragt");
    const auto gesamt = _ganz(wert, "gesamt");
    if (!angefragt || !gesamt || *gesamt <= 0)
        return std::nullopt;
    ErgoZaehler z;
    z.gesamt = *gesamt;
    z.angefragt = std::clamp<qint64>(*angefragt, 0, *gesamt);
    z.naechsteAm = aufgabeZeit(wert, "naechste_am");
    return z;
}

std::optional<ErgoAbschluss> ErgoAbschluss::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto id = _ganz(wert, "praxis_id");
    const auto name = _text(wert, "praxis_name");
    if (!id || !name)
        return std::nullopt;
    ErgoAbschluss a;
    a.praxisId = *id;
    a.praxisName = *name;
    a.ort = _text(wert, "ort");
    a.terminDatum = aufgabeDatum(wert, "termin_datum");
    a.terminUhrzeit = ErgoAnfrage::_uhrzeit(ergoFeld(wert, "termin_uhrzeit"));
    a.begleitung = ErgoAnfrage::_jaNein(ergoFeld(wert, "begleitung")).value_or(false);
    return a;
}

ErgoAnfrage ErgoAnfrage::ausJson(const Json& aufgabe)
{
    ErgoAnfrage e;
    e.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    e.arzt = ergoArztName(ergoFeld(aufgabe, "arzt"));

    const Json& antwortenFeld = ergoFeld(aufgabe, "antworten");
    const Json& antworten = antwortenFeld.is_object() ? antwortenFeld : aufgabe;
    e.suchen = _jaNein(ergoFeld(antworten, "suchen"));
    e.begleitung = _jaNein(ergoFeld(antworten, "begleitung"));
    e.begleitungArt = _auswahl(ergoFeld(antworten, "begleitung_art"), {"dolmetschen", "weg"});
    e.tageszeiten = _auswahl(ergoFeld(antworten, "tageszeiten"), {"vormittags", "nachmittags", "abends"});

    if (const Json& dz = ergoFeld(aufgabe, "dienstzeit"); dz.is_array())
        for (const Json& f : dz)
            if (f.is_object())
                if (auto fenster = Dienstfenster::ausJson(f))
                    e.dienstzeit << *fenster;
    e.fristBis = aufgabeDatum(aufgabe, "frist_bis");
    e.fristTage = _ganz(aufgabe, "frist_tage");
    e.fristAktiv = _jaNein(ergoFeld(aufgabe, "frist_aktiv"));
    e.zaehler = ErgoZaehler::ausJson(ergoFeld(aufgabe, "zaehler"));
    if (const Json& px = ergoFeld(aufgabe, "praxen"); px.is_array())
        for (const Json& p : px)
            if (auto praxis = ErgoPraxis::ausJson(p))
                e.praxen << *praxis;
    e.abschluss = ErgoAbschluss::ausJson(ergoFeld(aufgabe, "abschluss"));
    if (const Json& fuer = ergoFeld(aufgabe, "fuer"); fuer.is_object())
        e.fuerName = _text(fuer, "name");
    e.termin = ErgoTermin::ausJson(ergoFeld(aufgabe, "termin"));
    e.voKopie = ErgoVoKopie::ausJson(ergoFeld(aufgabe, "vo_kopie"));
    return e;
}

std::optional<QString> ErgoAnfrage::frage() const
{
    if (schritt == QLatin1String("v"))
        return schritt;
    if (termin)
        return termin->frage();
    if (schritt == QLatin1String("start") || schritt.isEmpty())
        return QStringLiteral("f1");
    if (aufgabeCodeIn(schritt, {"f1", "v", "f2", "f3a", "f3b"}))
        return schritt;
    return std::nullopt;
}

QList<ErgoPraxis> ErgoAnfrage::praxenMitAbschluss() const
{
    if (!abschluss)
        return praxen;
    for (const ErgoPraxis& p : praxen)
        if (p.status == QLatin1String("nimmt"))
            return praxen;
    ErgoPraxis oben;
    oben.id = abschluss->praxisId;
    oben.name = abschluss->praxisName;
    oben.status = QStringLiteral("nimmt");
    oben.ort = abschluss->ort;
    oben.terminDatum = abschluss->terminDatum;
    oben.terminUhrzeit = abschluss->terminUhrzeit;
    oben.begleitung = abschluss->begleitung;
    QList<ErgoPraxis> liste{oben};
    liste += praxen;
    return liste;
}

std::optional<qint64> ErgoAnfrage::tageNoch(const QDate& heute) const
{
    // Calendar days: neither the hour nor a clock change counts.
    if (fristBis)
        return heute.daysTo(*fristBis);
    return fristTage;
}

} // namespace norvana
