#include "models/account/MitgliedProfil.h"

namespace norvana {

std::optional<QString> MitgliedProfil::textForm(const Json& wert, const char* key)
{
    const Json* f = json::feld(wert, key);
    if (!f)
        return std::nullopt;
    if (f->is_boolean())
        return f->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return json::alsText(wert, key);
}

std::optional<MitgliedProfil> MitgliedProfil::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    MitgliedProfil p;
    p.erfolg = json::wahrheit(antwort, "success") == true;
    p.meldung = json::text(antwort, "message");
    p.status = textForm(antwort, "status");
    p.mitgliedernummer = textForm(antwort, "mitgliedernummer");
    p.name = textForm(antwort, "name");
    p.role = textForm(antwort, "role");
    p.mitgliedsart = textForm(antwort, "mitgliedsart");
    p.zahlungsmethode = textForm(antwort, "zahlungsmethode");
    p.createdAt = textForm(antwort, "created_at");
    p.mitgliedschaftDatum = textForm(antwort, "mitgliedschaft_datum");
    p.istGruender = json::wahrheit(antwort, "ist_gruender") == true;
    return p;
}

} // namespace norvana
