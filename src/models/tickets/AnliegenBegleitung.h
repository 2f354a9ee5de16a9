#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// Whether the member goes alone or with the association.
enum class AnliegenBegleitung { allein, mitUns };

// "allein" or "mit_uns" (trimmed); none otherwise.
std::optional<AnliegenBegleitung> anliegenBegleitungVon(const Json& wert);
QString anliegenBegleitungText(AnliegenBegleitung begleitung);

} // namespace norvana
