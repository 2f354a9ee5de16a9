#include "models/aufgaben/AufgabeRueckmeldung.h"

#include "models/aufgaben/AufgabeWerte.h"

namespace norvana {

std::optional<AufgabeRueckmeldung> AufgabeRueckmeldung::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    AufgabeRueckmeldung r;
    r.erfolg = json::wahrheit(antwort, "success") == true;
    r.erfolgLocker = _wahr(antwort, "success");
    if (const Json* a = json::feld(antwort, "aufgabe"))
        r.aufgabe = MitgliedAufgabe::ausJson(*a);
    if (const Json* a = json::feld(antwort, "au_aufgabe"))
        r.auAufgabe = MitgliedAufgabe::ausJson(*a);
    r.fehler = _text(antwort, "fehler");
    r.feld = _text(antwort, "feld");
    for (const char* k : {"fehler", "error"})
        if (const Json* f = json::feld(antwort, k); f && *f == "schon_beantwortet")
            r.schonBeantwortet = true;
    return r;
}

AufgabeEingaben& AufgabeEingaben::text(const char* key, const QString& wert)
{
    m_felder[key] = json::s(wert);
    return *this;
}

std::optional<QString> AufgabeEingaben::textVon(const char* key) const
{
    const Json* f = json::feld(m_felder, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return json::q(f->get<std::string>());
}

AufgabeEingaben& AufgabeEingaben::zahl(const char* key, qint64 wert)
{
    m_felder[key] = wert;
    return *this;
}

AufgabeEingaben& AufgabeEingaben::wahrheit(const char* key, bool wert)
{
    m_felder[key] = wert;
    return *this;
}

AufgabeEingaben& AufgabeEingaben::leer(const char* key)
{
    m_felder[key] = nullptr;
    return *this;
}

AufgabeEingaben& AufgabeEingaben::objekt(const char* key, const AufgabeEingaben& wert)
{
    m_felder[key] = wert.m_felder;
    return *this;
}

AufgabeEingaben& AufgabeEingaben::textListe(const QString& key, const QStringList& werte)
{
    Json liste = Json::array();
    for (const QString& w : werte)
        liste.push_back(json::s(w));
    m_felder[key.toStdString()] = std::move(liste);
    return *this;
}

FirmenSuche FirmenSuche::ausJson(const Json& antwort)
{
    FirmenSuche s;
    s.erfolg = _wahr(antwort, "success");
    s.firmen = KatalogFirma::ausAntwort(antwort);
    return s;
}

} // namespace norvana
