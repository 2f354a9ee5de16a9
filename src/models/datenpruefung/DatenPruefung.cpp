#include "models/datenpruefung/DatenPruefung.h"

#include "utils/verifizierung/LeseRegeln.h"

namespace norvana {

namespace {

QString textOder(const Json& j, const char* key, const QString& vorgabe = {})
{
    return lesen::text(j, key).value_or(vorgabe);
}

// A string unchanged, another value as its text form, "" for absent and null.
QString roh(const Json& j, const char* key)
{
    const Json* w = json::feld(j, key);
    return w ? lesen::textForm(*w) : QString();
}

template <typename T>
QList<T> listeAus(const Json* j)
{
    QList<T> aus;
    if (!j || !j->is_array())
        return aus;
    for (const Json& eintrag : *j) {
        if (!eintrag.is_object())
            continue;
        if (std::optional<T> r = T::ausJson(eintrag))
            aus << std::move(*r);
    }
    return aus;
}

} // namespace

std::optional<DatenPruefungWahl> DatenPruefungWahl::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    std::optional<QString> wert = lesen::text(j, "wert");
    std::optional<QString> text = lesen::text(j, "text");
    if (!wert || !text)
        return std::nullopt;
    return DatenPruefungWahl{*wert, *text, lesen::flag(j, "haeufig")};
}

QList<DatenPruefungWahl> DatenPruefungWahl::liste(const Json* j)
{
    return listeAus<DatenPruefungWahl>(j);
}

std::optional<DatenPruefungFeld> DatenPruefungFeld::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    std::optional<QString> name = lesen::text(j, "name");
    if (!name)
        return std::nullopt;
    DatenPruefungFeld f;
    f.name = *name;
    f.etikett = textOder(j, "etikett");
    f.wert = roh(j, "wert");
    f.max = lesen::zahlOderNull(j, "max");
    const Json* typ = json::feld(j, "typ");
    f.istPlz = typ && typ->is_string() && typ->get<std::string>() == "plz";
    return f;
}

QList<DatenPruefungFeld> DatenPruefungFeld::liste(const Json* j)
{
    return listeAus<DatenPruefungFeld>(j);
}

std::optional<DatenPruefungEingabe> DatenPruefungEingabe::ausJson(const Json* j)
{
    if (!j || !j->is_object())
        return std::nullopt;
    std::optional<QString> typ = lesen::text(*j, "typ");
    if (!typ)
        return std::nullopt;
    DatenPruefungEingabe e;
    e.typ = *typ;
    e.etikett = textOder(*j, "etikett");
    e.wert = roh(*j, "wert");
    e.hinweis = lesen::text(*j, "hinweis");
    e.legende = lesen::text(*j, "legende");
    e.max = lesen::zahlOderNull(*j, "max");
    e.muster = lesen::text(*j, "muster");
    e.optionen = DatenPruefungWahl::liste(json::feld(*j, "optionen"));
    e.liste = lesen::text(*j, "liste");
    e.suchen = lesen::text(*j, "suchen");
    e.keineTreffer = lesen::text(*j, "keine_treffer");
    e.felder = DatenPruefungFeld::liste(json::feld(*j, "felder"));
    return e;
}

std::optional<DatenPruefungCode> DatenPruefungCode::ausJson(const Json* j)
{
    if (!j || !j->is_object() || !lesen::text(*j, "kanal"))
        return std::nullopt;
    DatenPruefungCode c;
    c.ziel = textOder(*j, "ziel");
    c.text = textOder(*j, "text");
    c.etikett = textOder(*j, "etikett");
    c.knopf = textOder(*j, "knopf");
    c.erneut = textOder(*j, "erneut");
    c.andere = textOder(*j, "andere");
    c.wartenSekunden = lesen::zahl(*j, "warten_sekunden");
    // Unlike every other flag: only an explicit false takes the entry away.
    const Json* eingabe = json::feld(*j, "eingabe");
    c.eingabe = !(eingabe && eingabe->is_boolean() && !eingabe->get<bool>());
    c.meldung = lesen::text(*j, "meldung");
    return c;
}

std::optional<QString> DatenPruefungSchritt::kasten() const
{
    if (!wertZeilen.isEmpty())
        return wertZeilen.join(QLatin1Char('\n'));
    return wert;
}

std::optional<DatenPruefungSchritt> DatenPruefungSchritt::ausJson(const Json* j)
{
    if (!j || !j->is_object())
        return std::nullopt;
    std::optional<QString> id = lesen::text(*j, "id");
    if (!id)
        return std::nullopt;
    DatenPruefungSchritt s;
    s.id = *id;
    s.nr = lesen::zahl(*j, "nr");
    s.von = lesen::zahl(*j, "von");
    s.fortschritt = textOder(*j, "fortschritt");
    s.modus = textOder(*j, "modus", QStringLiteral("frage"));
    s.frage = textOder(*j, "frage");
    s.unter = lesen::text(*j, "unter");
    s.wert = lesen::text(*j, "wert");
    if (const Json* zeilen = json::feld(*j, "wert_zeilen"); zeilen && zeilen->is_array())
        for (const Json& z : *zeilen)
            if (std::optional<QString> t = lesen::text(&z))
                s.wertZeilen << *t;
    s.ja = lesen::text(*j, "ja");
    s.nein = lesen::text(*j, "nein");
    s.eingabe = DatenPruefungEingabe::ausJson(json::feld(*j, "eingabe"));
    s.code = DatenPruefungCode::ausJson(json::feld(*j, "code"));
    s.zurueckMoeglich = lesen::flag(*j, "zurueck_moeglich");
    return s;
}

std::optional<DatenPruefungAenderung> DatenPruefungAenderung::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    std::optional<QString> feld = lesen::text(j, "feld");
    if (!feld)
        return std::nullopt;
    return DatenPruefungAenderung{*feld, roh(j, "alt"), roh(j, "neu")};
}

QList<DatenPruefungAenderung> DatenPruefungAenderung::liste(const Json* j)
{
    return listeAus<DatenPruefungAenderung>(j);
}

std::optional<DatenPruefungFertig> DatenPruefungFertig::ausJson(const Json* j)
{
    if (!j || !j->is_object())
        return std::nullopt;
    DatenPruefungFertig f;
    f.titel = textOder(*j, "titel");
    f.text = textOder(*j, "text");
    f.listeTitel = lesen::text(*j, "liste_titel");
    f.aenderungen = DatenPruefungAenderung::liste(json::feld(*j, "aenderungen"));
    f.linkZu = lesen::text(*j, "link_zu");
    f.schliessen = textOder(*j, "schliessen");
    return f;
}

std::optional<QString> DatenPruefungAnfrage::text(const QString& key) const
{
    const auto it = texte.constFind(key);
    if (it == texte.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<DatenPruefungAnfrage> DatenPruefungAnfrage::ausJson(const Json* j)
{
    if (!j || !j->is_object())
        return std::nullopt;
    const qint64 id = lesen::zahl(*j, "id");
    if (id <= 0)
        return std::nullopt;
    DatenPruefungAnfrage a;
    a.id = id;
    const Json* richtung = json::feld(*j, "richtung");
    a.rtl = richtung && richtung->is_string() && richtung->get<std::string>() == "rtl";
    a.begonnen = lesen::flag(*j, "begonnen");
    a.status = lesen::text(*j, "status");
    a.sprache = lesen::text(*j, "sprache");
    a.texte = lesen::texte(*j, "texte");
    a.schritt = DatenPruefungSchritt::ausJson(json::feld(*j, "schritt"));
    a.fertig = DatenPruefungFertig::ausJson(json::feld(*j, "fertig"));
    return a;
}

DatenPruefungErgebnis DatenPruefungErgebnis::ausAntwort(int status, const Json& daten)
{
    DatenPruefungErgebnis e;
    e.ok = status == 200 && lesen::flag(daten, "success");
    e.mitAnfrage = daten.is_object() && daten.contains("anfrage");
    e.anfrage = DatenPruefungAnfrage::ausJson(json::feld(daten, "anfrage"));
    e.fehler = lesen::text(daten, "fehler");
    e.meldung = lesen::text(daten, "meldung");
    e.versucheUebrig = lesen::zahlOderNull(daten, "versuche_uebrig");
    e.wartenSekunden = lesen::zahlOderNull(daten, "warten_sekunden");
    return e;
}

DatenPruefungOffen DatenPruefungOffen::ausAntwort(int status, const Json& daten)
{
    if (status != 200 || !lesen::flag(daten, "success"))
        return {};
    const Json* anfrage = json::feld(daten, "anfrage");
    return {DatenPruefungAnfrage::ausJson(anfrage), anfrage && anfrage->is_null()};
}

} // namespace norvana
