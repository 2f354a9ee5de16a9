#include "models/account/GeraeteAntwort.h"

namespace norvana {

namespace {

template <typename T>
std::vector<T> eintraege(const Json& liste)
{
    std::vector<T> alle;
    if (!liste.is_array())
        return alle;
    alle.reserve(liste.size());
    for (const Json& e : liste)
        alle.push_back(T::ausJson(e).value_or(T{}));
    return alle;
}

} // namespace

std::vector<Sitzung> GeraeteAntwort::sitzungenAus(const Json& liste)
{
    return eintraege<Sitzung>(liste);
}

std::vector<Geraet> GeraeteAntwort::geraeteAus(const Json& liste)
{
    return eintraege<Geraet>(liste);
}

std::optional<GeraeteAntwort> GeraeteAntwort::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    GeraeteAntwort a;
    if (const Json* erfolg = json::feld(antwort, "success")) {
        if (!erfolg->is_boolean())
            return std::nullopt;
        a.erfolg = erfolg->get<bool>();
    }
    if (const Json* f = json::feld(antwort, "sessions"))
        a.sitzungen = sitzungenAus(*f);
    if (const Json* f = json::feld(antwort, "devices"))
        a.geraete = geraeteAus(*f);
    a.sitzungenGesamt = json::ganzzahlOderText(antwort, "total_sessions").value_or(0);
    a.meldung = json::alsText(antwort, "message");
    return a;
}

} // namespace norvana
