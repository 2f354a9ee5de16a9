#include "services/termine/AlleinFrageBeantwortet.h"

namespace norvana {

BeobachtbareZahl& alleinFrageBeantwortet()
{
    static BeobachtbareZahl zaehler;
    return zaehler;
}

} // namespace norvana
