#include "models/account/KontoProfil.h"

namespace norvana {

namespace {

QString textForm(const Json* wert)
{
    if (!wert)
        return {};
    if (wert->is_string())
        return json::q(wert->get<std::string>());
    if (wert->is_number() || wert->is_boolean())
        return json::q(wert->dump());
    return {};
}

} // namespace

std::optional<KontoProfil> KontoProfil::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    const auto text = [&antwort](const char* key) { return textForm(json::feld(antwort, key)); };
    KontoProfil p;
    p.vorname = text("vorname");
    p.vorname2 = text("vorname2");
    p.nachname = text("nachname");
    p.name = json::alsText(antwort, "name");
    if (const Json* sprachen = json::feld(antwort, "languages"); sprachen && sprachen->is_array())
        for (const Json& s : *sprachen)
            p.sprachen << textForm(&s);
    p.muttersprache = text("muttersprache");
    p.beitragBezahlt = json::wahrheit(antwort, "beitrag_bezahlt").value_or(false);
    // A year the calendar cannot hold is none, not wrapped into one.
    p.beitragJahr = json::ganzzahlIn(json::ganzzahl(antwort, "beitrag_jahr"), 1, 9999);
    p.zahlungstag = json::ganzzahlIn(json::ganzzahlOderText(antwort, "zahlungstag"));
    if (const Json* methode = json::feld(antwort, "zahlungsmethode"); methode && !methode->is_null())
        p.zahlungsmethode = methode->is_string() ? json::q(methode->get<std::string>()) : json::q(methode->dump());
    return p;
}

} // namespace norvana
