#include "models/WetterAntwort.h"

namespace norvana {

WetterAntwort WetterAntwort::ausJson(const Json& antwort)
{
    WetterAntwort w;
    w.ort = json::text(antwort, "ort").value_or(QString());
    if (json::wahrheit(antwort, "success") == true && json::wahrheit(antwort, "verfuegbar") == true) {
        w.lage = antwort;
        return w;
    }
    const QString grund = json::text(antwort, "grund").value_or(QString());
    if (grund == QLatin1String("kein_wohnort"))
        w.grund = WetterGrund::keinWohnort;
    else if (grund == QLatin1String("ort_unbekannt"))
        w.grund = WetterGrund::ortUnbekannt;
    return w;
}

WetterAntwort WetterAntwort::ohneWetter(WetterGrund grund)
{
    WetterAntwort w;
    w.grund = grund;
    return w;
}

} // namespace norvana
