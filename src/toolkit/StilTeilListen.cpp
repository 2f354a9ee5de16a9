// Lists, tables and their headers, tabs, menus, sliders, progress bars.
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilTeil.h"

namespace norvana {

namespace {

class ListenTeil final : public StilTeil
{
};

} // namespace

const StilTeil& stilTeilListen()
{
    static const ListenTeil teil;
    return teil;
}

} // namespace norvana
