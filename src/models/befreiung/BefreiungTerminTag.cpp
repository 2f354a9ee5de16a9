#include "models/befreiung/BefreiungTerminTag.h"

#include "models/befreiung/BefreiungAntrag.h"

namespace norvana {

std::optional<QList<BefreiungTerminTag>> BefreiungTerminTag::ausAntwort(const Json& antwort)
{
    if (!antwort.is_object() || json::wahrheit(antwort, "success") == false)
        return std::nullopt;
    const Json* tage = json::feld(antwort, "tage");
    if (!tage || !tage->is_array())
        return std::nullopt;
    QList<BefreiungTerminTag> liste;
    for (const Json& e : *tage) {
        if (!e.is_object())
            continue;
        const Json* datum = json::feld(e, "datum");
        const std::optional<QDate> d = datum ? befreiungDatum(*datum) : std::nullopt;
        if (!d)
            continue;
        BefreiungTerminTag tag;
        tag.datum = *d;
        if (const Json* zeiten = json::feld(e, "zeiten"); zeiten && zeiten->is_array())
            for (const Json& z : *zeiten)
                tag.zeiten << (z.is_string() ? json::q(z.get<std::string>()) : json::q(z.dump()));
        liste << tag;
    }
    return liste;
}

} // namespace norvana
