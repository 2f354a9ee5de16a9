#include "models/termine/TerminErinnerung.h"
#include "models/termine/TerminWerte.h"

#include <algorithm>

namespace norvana {

namespace tw = terminwert;

QList<TerminErinnerung> TerminErinnerung::liste(const Json& wert)
{
    QList<TerminErinnerung> ergebnis;
    if (!wert.is_array())
        return ergebnis;
    for (const Json& e : wert) {
        if (!e.is_object())
            continue;
        const QString stufe = tw::textForm(tw::gegeben(e, "stufe"));
        if (stufe != QLatin1String("vortag") && stufe != QLatin1String("morgen") && stufe != QLatin1String("vorher"))
            continue;
        const std::optional<QDateTime> am = tw::zeit(tw::gegeben(e, "gesendet_am"));
        const Json* wege = tw::gegeben(e, "wege");
        if (!am || !wege || !wege->is_array())
            continue;
        QStringList kanaele;
        for (const Json& w : *wege) {
            const QString k = tw::textForm(&w);
            if (k == QLatin1String("chat") || k == QLatin1String("sms") || k == QLatin1String("mail"))
                kanaele.append(k);
        }
        if (kanaele.isEmpty())
            continue;
        ergebnis.append(TerminErinnerung{stufe, *am, kanaele});
    }
    std::stable_sort(ergebnis.begin(), ergebnis.end(),
                     [](const TerminErinnerung& a, const TerminErinnerung& b) { return a.gesendetAm < b.gesendetAm; });
    return ergebnis;
}

} // namespace norvana
