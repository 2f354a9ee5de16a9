#include "models/tickets/AnliegenZeitArt.h"
#include "models/tickets/AnliegenWerte.h"

#include <array>

namespace norvana {

namespace {
constexpr std::array<std::pair<AnliegenZeitArt, const char*>, 5> kArten{{
    {AnliegenZeitArt::sofort, "sofort"},
    {AnliegenZeitArt::egal, "egal"},
    {AnliegenZeitArt::vormittag, "vormittag"},
    {AnliegenZeitArt::nachmittag, "nachmittag"},
    {AnliegenZeitArt::fenster, "fenster"},
}};
} // namespace

std::optional<AnliegenZeitArt> anliegenZeitArtVon(const Json& wert)
{
    const QString t = anliegen::text(wert);
    for (const auto& [art, name] : kArten)
        if (t == QLatin1String(name))
            return art;
    return std::nullopt;
}

QString anliegenZeitArtText(AnliegenZeitArt art)
{
    for (const auto& [a, name] : kArten)
        if (a == art)
            return QString::fromLatin1(name);
    return {};
}

} // namespace norvana
