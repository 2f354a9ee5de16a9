// Input fields: line and text editors, drop-downs, spin boxes.
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilTeil.h"

namespace norvana {

namespace {

class FelderTeil final : public StilTeil
{
};

} // namespace

const StilTeil& stilTeilFelder()
{
    static const FelderTeil teil;
    return teil;
}

} // namespace norvana
