#include "models/werkzeuge/RechnerVerlauf.h"

namespace norvana {

std::optional<RechnerEintrag> RechnerEintrag::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const std::optional<qint64> id = json::ganzzahl(j, "id");
    if (!id)
        return std::nullopt;
    return RechnerEintrag{*id, json::alsText(j, "ausdruck").value_or(QString()),
                          json::alsText(j, "ergebnis").value_or(QString())};
}

RechnerVerlaufAntwort RechnerVerlaufAntwort::ausJson(const Json& j)
{
    RechnerVerlaufAntwort a;
    a.erfolg = json::wahrheit(j, "success").value_or(false);
    if (const std::optional<QString> m = json::alsText(j, "message"))
        a.meldung = *m;
    if (const Json* liste = json::feld(j, "eintraege"); liste && liste->is_array())
        for (const Json& e : *liste)
            if (std::optional<RechnerEintrag> eintrag = RechnerEintrag::ausJson(e))
                a.eintraege.append(std::move(*eintrag));
    return a;
}

} // namespace norvana
