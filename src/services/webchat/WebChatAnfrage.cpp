#include "services/webchat/WebChatAnfrage.h"

namespace norvana {

std::optional<WebChatAnfrage> WebChatAnfrage::ausAntwort(const Json& body)
{
    const Json* anfrage = json::feld(body, "anfrage");
    if (!anfrage || !anfrage->is_object())
        return std::nullopt;
    const std::optional<qint64> id = json::ganzzahlOderText(*anfrage, "id");
    if (!id || *id <= 0)
        return std::nullopt;
    const Json* zahlen = json::feld(*anfrage, "zahlen");
    if (!zahlen || !zahlen->is_array() || zahlen->size() != 3)
        return std::nullopt;
    WebChatAnfrage a;
    a.id = *id;
    for (const Json& eintrag : *zahlen) {
        const std::optional<qint64> z = json::ganzzahlOderText(eintrag);
        if (!z || *z < 0 || *z > 999 || a.zahlen.contains(static_cast<int>(*z)))
            return std::nullopt;
        a.zahlen.append(static_cast<int>(*z));
    }
    return a;
}

} // namespace norvana
