#include "models/account/PersoenlicheDaten.h"

namespace norvana {

namespace {

bool lesen(const Json& antwort, const char* key, QString& ziel)
{
    const Json* wert = json::feld(antwort, key);
    if (!wert || wert->is_null()) {
        ziel.clear();
        return true;
    }
    const std::optional<QString> text = json::alsText(antwort, key);
    if (!text)
        return false;
    ziel = *text;
    return true;
}

} // namespace

std::optional<PersoenlicheDaten> PersoenlicheDaten::ausJson(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    PersoenlicheDaten d;
    const bool gut = lesen(antwort, "vorname", d.vorname) && lesen(antwort, "nachname", d.nachname)
                     && lesen(antwort, "strasse", d.strasse) && lesen(antwort, "hausnummer", d.hausnummer)
                     && lesen(antwort, "plz", d.plz) && lesen(antwort, "ort", d.ort)
                     && lesen(antwort, "telefon_mobil", d.telefonMobil) && lesen(antwort, "telefon_fix", d.telefonFix);
    if (!gut)
        return std::nullopt;
    return d;
}

} // namespace norvana
