#include "services/aufgaben/FotoFehler.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiAufgaben.h"

namespace norvana {

QString fotoFehlerText(const AppLocalizations& t, bool zuGross)
{
    return zuGross ? t.aufgFotoZuGross(int(ApiAufgaben::fotoGrenze / (1024 * 1024))) : t.aufgFotoFehler();
}

} // namespace norvana
