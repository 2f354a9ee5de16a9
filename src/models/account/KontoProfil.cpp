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
    if (const std::optional<qint64> jahr = json::ganzzahl(antwort, "beitrag_jahr"))
        p.beitragJahr = int(*jahr);
    if (const std::optional<qint64> tag = json::ganzzahlOderText(antwort, "zahlungstag"))
        p.zahlungstag = int(*tag);
    if (const Json* methode = json::feld(antwort, "zahlungsmethode"); methode && !methode->is_null())
        p.zahlungsmethode = methode->is_string() ? json::q(methode->get<std::string>()) : json::q(methode->dump());
    return p;
}

} // namespace norvana
