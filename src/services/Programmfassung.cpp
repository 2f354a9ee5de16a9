#include "services/Programmfassung.h"

namespace norvana {

std::unique_ptr<Programmfassung> Programmfassung::standard()
{
    return std::make_unique<Programmfassung>();
}

} // namespace norvana
