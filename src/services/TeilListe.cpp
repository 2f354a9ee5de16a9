#include "services/TeilListe.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/platform/Dateibesitz.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/TempReste.h"

namespace norvana {

std::shared_ptr<TeilVermerk> TeilListe::standard()
{
    return std::make_shared<TeilListe>();
}

void TeilListe::begonnen(const QString& pfad)
{
    Einstellungen& e = Plattform::hole<Einstellungen>();
    QStringList liste = schluessel::teilDateien.lesen(e);
    if (liste.contains(pfad))
        return;
    liste << pfad;
    schluessel::teilDateien.schreiben(e, liste);
}

void TeilListe::beendet(const QString& pfad)
{
    Einstellungen& e = Plattform::hole<Einstellungen>();
    QStringList liste = schluessel::teilDateien.lesen(e);
    if (liste.removeAll(pfad) == 0)
        return;
    if (liste.isEmpty())
        schluessel::teilDateien.entfernen(e);
    else
        schluessel::teilDateien.schreiben(e, liste);
}

int TeilListe::aufraeumen(Einstellungen& einstellungen, const QDateTime& aelterAls)
{
    const QStringList liste = schluessel::teilDateien.lesen(einstellungen);
    if (liste.isEmpty())
        return 0;
    const TempReste::TeilErgebnis ergebnis = TempReste::teileAufraeumen(liste, aelterAls, eigenerDateibesitzer());
    QStringList rest = liste;
    for (const QString& pfad : ergebnis.erledigt)
        rest.removeAll(pfad);
    if (rest.isEmpty())
        schluessel::teilDateien.entfernen(einstellungen);
    else if (rest != liste)
        schluessel::teilDateien.schreiben(einstellungen, rest);
    Dienste::hole<LoggerService>().info(
        QStringLiteral("ABLAGE"),
        QStringLiteral("Unfinished saves of an earlier run removed: %1").arg(ergebnis.entfernt));
    return ergebnis.entfernt;
}

} // namespace norvana
