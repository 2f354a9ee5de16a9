#include "models/account/Verwarnungen.h"

#include "models/account/MitgliedProfil.h"

namespace norvana {

std::optional<Verwarnungen> Verwarnungen::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    Verwarnungen v;
    v.erfolg = json::wahrheit(antwort, "success") == true;
    v.meldung = json::text(antwort, "message");
    if (!v.erfolg)
        return v;
    const Json* daten = json::feld(antwort, "data");
    const Json& q = daten && daten->is_object() ? *daten : antwort;
    if (const Json* liste = json::feld(q, "warnings"); liste && liste->is_array()) {
        for (const Json& w : *liste) {
            if (!w.is_object())
                return std::nullopt;
            Verwarnung e;
            e.typ = MitgliedProfil::textForm(w, "typ").value_or(QString());
            e.datum = MitgliedProfil::textForm(w, "datum");
            e.grund = MitgliedProfil::textForm(w, "grund").value_or(QString());
            e.beschreibung = MitgliedProfil::textForm(w, "beschreibung").value_or(QString());
            e.createdByName = MitgliedProfil::textForm(w, "created_by_name").value_or(QString());
            v.warnings.append(e);
        }
    }
    if (const Json* stats = json::feld(q, "stats"); stats && stats->is_object()) {
        v.total = json::ganzzahl(*stats, "total").value_or(0);
        v.ermahnung = json::ganzzahl(*stats, "ermahnung").value_or(0);
        v.abmahnung = json::ganzzahl(*stats, "abmahnung").value_or(0);
        v.letzte = json::ganzzahl(*stats, "letzte_abmahnung").value_or(0);
    }
    return v;
}

} // namespace norvana
