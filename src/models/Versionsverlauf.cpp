#include "models/Versionsverlauf.h"
#include "utils/Fehler.h"

namespace norvana {

std::optional<Version> Version::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto version = json::text(j, "version");
    const auto build = json::ganzzahl(j, "build_number");
    const auto datum = json::text(j, "release_date");
    const auto titel = json::text(j, "title");
    const Json* changes = json::feld(j, "changes");
    if (!version || !build || !datum || !titel || !changes || !changes->is_array())
        return std::nullopt;
    Version v;
    v.version = *version;
    v.buildNumber = *build;
    v.releaseDate = *datum;
    v.title = *titel;
    for (const Json& g : *changes) {
        const auto kategorie = json::text(g, "category");
        const Json* items = json::feld(g, "items");
        if (!kategorie || !items || !items->is_array())
            return std::nullopt;
        Gruppe gruppe{*kategorie, {}};
        for (const Json& item : *items) {
            const auto t = json::text(item);
            if (!t)
                return std::nullopt;
            gruppe.punkte << *t;
        }
        v.changes << gruppe;
    }
    return v;
}

Versionsverlauf Versionsverlauf::lesen(const Json& antwort)
{
    Versionsverlauf v;
    const Json* liste = antwort.is_object() ? json::feld(antwort, "versions") : nullptr;
    if (!liste) {
        v.fehler = json::text(antwort, "error");
        return v;
    }
    if (!liste->is_array())
        throw Fehler(QStringLiteral("\"versions\" is not a list"));
    const Json* datum = json::feld(antwort, "last_updated");
    if (datum && !datum->is_null()) {
        if (!datum->is_string())
            throw Fehler(QStringLiteral("\"last_updated\" is not a text"));
        v.stand = json::q(datum->get<std::string>());
    }
    std::vector<Version> versionen;
    for (const Json& e : *liste) {
        std::optional<Version> version = Version::ausJson(e);
        if (&e == &liste->front())
            v.neuesteGelesen = version.has_value();
        if (version)
            versionen.push_back(std::move(*version));
    }
    v.versionen = std::move(versionen);
    return v;
}

std::optional<Versionsverlauf> Versionsverlauf::ausJson(const Json& antwort)
{
    try {
        return lesen(antwort);
    } catch (const Fehler&) {
        return std::nullopt;
    }
}

} // namespace norvana
