#include "services/calls/AnrufRueckweg.h"

namespace norvana {

std::function<void()> AnrufRueckweg::schirmOeffnen;

} // namespace norvana
