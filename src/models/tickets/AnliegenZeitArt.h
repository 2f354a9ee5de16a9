#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// When the member wants the help.
enum class AnliegenZeitArt { sofort, egal, vormittag, nachmittag, fenster };

// The wire text (trimmed) gives its kind; none otherwise.
std::optional<AnliegenZeitArt> anliegenZeitArtVon(const Json& wert);
QString anliegenZeitArtText(AnliegenZeitArt art);

} // namespace norvana
