#include "models/tickets/AnliegenBegleitung.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

std::optional<AnliegenBegleitung> anliegenBegleitungVon(const Json& wert)
{
    const QString t = anliegen::text(wert);
    if (t == QLatin1String("allein"))
        return AnliegenBegleitung::allein;
    if (t == QLatin1String("mit_uns"))
        return AnliegenBegleitung::mitUns;
    return std::nullopt;
}

QString anliegenBegleitungText(AnliegenBegleitung begleitung)
{
    return begleitung == AnliegenBegleitung::mitUns ? QStringLiteral("mit_uns") : QStringLiteral("allein");
}

} // namespace norvana
