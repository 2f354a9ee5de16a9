#include "models/tickets/AnliegenWer.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

AnliegenWer anliegenWerVon(const Json& wert)
{
    const QString t = anliegen::textForm(wert);
    if (t == QLatin1String("wir"))
        return AnliegenWer::wir;
    if (t == QLatin1String("mitglied"))
        return AnliegenWer::mitglied;
    if (t == QLatin1String("stelle"))
        return AnliegenWer::stelle;
    if (t == QLatin1String("fertig"))
        return AnliegenWer::fertig;
    return AnliegenWer::unbekannt;
}

} // namespace norvana
