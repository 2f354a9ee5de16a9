#include "models/anfrage/AnfrageAntwort.h"

namespace norvana {

std::optional<AnfrageAntwort> AnfrageAntwort::ausJson(const Json& antwort, Anfrageart art)
{
    if (!antwort.is_object())
        return std::nullopt;
    AnfrageAntwort a;
    const Json* erfolg = json::feld(antwort, "success");
    if (!(erfolg && erfolg->is_boolean() && !erfolg->get<bool>())) {
        a.stand = Stand::angenommen;
    } else {
        const Json* f = json::feld(antwort, "fehler");
        const bool veraltet = f && f->is_string()
                              && (f->get_ref<const std::string&>() == "schon_beantwortet"
                                  || f->get_ref<const std::string&>() == "anderer_schritt");
        a.stand = veraltet ? Stand::veraltet : Stand::abgelehnt;
    }
    if (const Json* aufgabe = json::feld(antwort, "aufgabe"))
        a.aufgabe = anfrageAufgabe(art, *aufgabe);
    return a;
}

} // namespace norvana
