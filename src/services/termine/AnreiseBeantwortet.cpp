#include "services/termine/AnreiseBeantwortet.h"

namespace norvana {

BeobachtbareZahl& anreiseBeantwortet()
{
    static BeobachtbareZahl zaehler;
    return zaehler;
}

} // namespace norvana
