#include "models/termine/MeineTermine.h"
#include "utils/Zahlbereich.h"

#include <exception>

namespace norvana {

std::optional<MeineTermine> MeineTermine::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    MeineTermine l;
    if (const std::optional<qint64> offen = json::ganzzahlOderText(antwort, "pending_count"))
        l.offen = zahlbereich::passend<int>(*offen).value_or(0);
    const Json* liste = json::feld(antwort, "termine");
    if (!liste || liste->is_null())
        return l;
    if (!liste->is_array())
        return std::nullopt;
    for (const Json& eintrag : *liste) {
        if (!eintrag.is_object()) {
            ++l.unlesbar;
            continue;
        }
        try {
            l.termine.append(Termin::ausJson(eintrag));
        } catch (const std::exception&) {
            ++l.unlesbar;
        }
    }
    return l;
}

} // namespace norvana
