#include "utils/chat/ChatMessageMerge.h"

#include <map>

namespace norvana {

QList<Json> chatNachrichtenZusammenfuehren(const QList<Json>& angezeigt, const QList<Json>& geladen)
{
    if (angezeigt.isEmpty())
        return geladen;
    // nlohmann compares by kind and value, so 5 and "5" are different keys.
    std::map<Json, qsizetype> index;
    for (qsizetype i = 0; i < angezeigt.size(); ++i) {
        const Json& zeile = angezeigt[i];
        if (zeile.is_object() && zeile.contains("id"))
            index[zeile["id"]] = i;
    }
    QList<Json> ergebnis;
    ergebnis.reserve(geladen.size());
    for (const Json& neu : geladen) {
        auto treffer = neu.is_object() && neu.contains("id") ? index.find(neu["id"]) : index.end();
        if (treffer == index.end()) {
            ergebnis.append(neu);
            continue;
        }
        Json alt = angezeigt[treffer->second];
        for (auto it = neu.begin(); it != neu.end(); ++it)
            alt[it.key()] = it.value();
        ergebnis.append(std::move(alt));
    }
    return ergebnis;
}

} // namespace norvana
