#include "models/termine/WetterAntwort.h"

namespace norvana {

WetterAntwort WetterAntwort::ausJson(const Json& antwort)
{
    WetterAntwort w;
    if (json::wahrheit(antwort, "success") == true && json::wahrheit(antwort, "verfuegbar") == true) {
        if (std::optional<WetterLage> lage = WetterLage::ausJson(antwort)) {
            w.ort = lage->ort;
            w.lage = std::move(lage);
            return w;
        }
    }
    const std::optional<QString> grund = json::text(antwort, "grund");
    if (grund == QLatin1String("kein_wohnort"))
        w.grund = WetterGrund::keinWohnort;
    else if (grund == QLatin1String("ort_unbekannt"))
        w.grund = WetterGrund::ortUnbekannt;
    else
        w.grund = WetterGrund::abruf;
    w.ort = json::alsText(antwort, "ort");
    if (!w.ort) {
        // Text form of any other non-null value.
        if (const Json* o = json::feld(antwort, "ort"); o && !o->is_null())
            w.ort = json::q(o->dump());
    }
    return w;
}

WetterAntwort WetterAntwort::ohneWetter(WetterGrund grund)
{
    WetterAntwort w;
    w.grund = grund;
    return w;
}

} // namespace norvana
