#include "models/anfrage/AnfrageAntwort.h"

#include "models/aufgaben/AufgabeWerte.h"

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
        a.fehler = _text(antwort, "fehler");
        const bool veraltet = a.fehler && aufgabeCodeIn(*a.fehler, {"schon_beantwortet", "anderer_schritt"});
        a.stand = veraltet ? Stand::veraltet : Stand::abgelehnt;
    }
    a.mb = _ganz(antwort, "mb");
    if (const Json* aufgabe = json::feld(antwort, "aufgabe"))
        a.aufgabe = anfrageAufgabe(art, *aufgabe);
    return a;
}

} // namespace norvana
