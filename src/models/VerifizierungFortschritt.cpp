#include "models/VerifizierungFortschritt.h"

#include <map>

namespace norvana {

VerifizierungFortschritt VerifizierungFortschritt::ausAntwort(const Json& daten)
{
    std::map<int, bool> stufen;
    if (const Json* liste = json::feld(daten, "stufen"); liste && liste->is_array()) {
        for (const Json& e : *liste) {
            const std::optional<qint64> nr = json::ganzzahl(e, "stufe");
            if (!nr || *nr < 1 || *nr > 5)
                continue;
            stufen[int(*nr)] = json::text(e, "status") == QLatin1String("geprueft");
        }
    }
    VerifizierungFortschritt f;
    f.gesamt = int(stufen.size());
    for (const auto& [nr, fertig] : stufen) {
        if (fertig)
            ++f.erledigt;
        else if (!f.naechsteStufe)
            f.naechsteStufe = nr;
    }
    return f;
}

} // namespace norvana
