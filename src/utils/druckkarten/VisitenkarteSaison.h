#pragma once

#include "utils/druckkarten/NamensschildSaison.h"

#include <QString>

namespace norvana {

// The business card's seasonal background (viewBox 0 0 850 550, stretched).
// nurBoden keeps only the gradient and the ground band, lowered by 26 units:
// the quiet version of the card's back.
QString vkSaisonGrundSvg(NsSaison saison, bool nurBoden);

} // namespace norvana
