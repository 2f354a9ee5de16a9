#include "services/calls/AnrufRueckweg.h"

namespace norvana {

std::unique_ptr<AnrufRueckweg> AnrufRueckweg::standard()
{
    return std::make_unique<AnrufRueckweg>();
}

} // namespace norvana
