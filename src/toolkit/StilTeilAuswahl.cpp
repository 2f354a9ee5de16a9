// Chips, segmented buttons, check boxes and radio buttons, tool tips.
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilTeil.h"

namespace norvana {

namespace {

class AuswahlTeil final : public StilTeil
{
};

} // namespace

const StilTeil& stilTeilAuswahl()
{
    static const AuswahlTeil teil;
    return teil;
}

} // namespace norvana
