#include "services/account/AustrittText.h"

#include "l10n/AppLocalizations.h"
#include "models/account/AustrittAntwort.h"

namespace norvana {

QString austrittErgebnisText(const AppLocalizations& t, const AustrittAntwort& a)
{
    const QString ergebnis = a.ergebnis.value_or(QString());
    if (a.erfolg) {
        if (ergebnis == QLatin1String("kuendigung_vorgemerkt"))
            return t.austrittErgebnisKuendigung(AustrittStand::datum(a.zum));
        if (ergebnis == QLatin1String("widerruf_wirksam"))
            return t.austrittErgebnisWiderruf();
        if (ergebnis == QLatin1String("bereits_vorgemerkt"))
            return t.austrittErgebnisSchonGekuendigt(AustrittStand::datum(a.zum));
        if (a.grund == QLatin1String("zurueckgenommen"))
            return t.austrittErgebnisZurueckgenommen();
    }
    // Recognised whatever "success" says.
    if (ergebnis == QLatin1String("widerruf_zu_spaet"))
        return t.austrittErgebnisZuSpaet(AustrittStand::datum(a.widerrufBis));
    return t.austrittFehler();
}

} // namespace norvana
