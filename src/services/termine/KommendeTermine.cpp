#include "services/termine/KommendeTermine.h"

#include "services/termine/TerminService.h"

namespace norvana {

QCoro::Task<std::optional<QList<Termin>>> kommendeTermine(TerminService& dienst)
{
    Json antwort;
    try {
        auto holen = dienst.getMyTermine();
        antwort = co_await holen;
    } catch (...) {
        co_return std::nullopt;
    }
    if (json::wahrheit(antwort, "success") != true)
        co_return std::nullopt;
    QList<Termin> termine;
    const Json* liste = json::feld(antwort, "termine");
    if (liste && liste->is_array()) {
        for (const Json& eintrag : *liste) {
            try {
                termine.append(Termin::ausJson(eintrag));
            } catch (...) {
                // One broken entry does not hide the others.
            }
        }
    }
    co_return termine;
}

} // namespace norvana
