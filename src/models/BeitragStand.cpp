#include "models/BeitragStand.h"

namespace norvana {

std::optional<BeitragStand> BeitragStand::ausJson(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true || json::wahrheit(antwort, "verfuegbar") != true)
        return std::nullopt;
    BeitragStand s;
    s.offenBetrag = json::zahl(antwort, "offen_betrag").value_or(0);
    s.befreitMonate = json::ganzzahl(antwort, "befreit_monate").value_or(0);
    const std::optional<QString> monat = json::text(antwort, "monat_jetzt");
    for (const char* w : {"bezahlt", "befreit", "pruefen", "offen"})
        if (monat == QLatin1String(w))
            s.monatJetzt = monat;
    const qint64 tag = json::ganzzahl(antwort, "zahlungstag").value_or(1);
    s.zahlungstag = tag >= 1 && tag <= 28 ? int(tag) : 1;
    s.zahlungstagAenderbar = json::wahrheit(antwort, "zahlungstag_aenderbar").value_or(false);
    if (const Json* monate = json::feld(antwort, "offen_monate"); monate && monate->is_array())
        for (const Json& m : *monate)
            s.offenMonate << (m.is_string() ? json::q(m.get<std::string>()) : json::q(m.dump()));
    s.bezahltBis = json::text(antwort, "bezahlt_bis");
    s.befreitBis = json::text(antwort, "befreit_bis");
    s.befreitUnbefristet = json::wahrheit(antwort, "befreit_unbefristet") == true;
    return s;
}

} // namespace norvana
