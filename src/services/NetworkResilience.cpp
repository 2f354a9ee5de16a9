#include "services/NetworkResilience.h"

namespace norvana {

QCoro::Task<> NetworkResilience::start()
{
    co_return; // filled in with the request wrapper
}

} // namespace norvana
