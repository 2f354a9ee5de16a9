#include "services/calls/KlingelAudio.h"

namespace norvana {

QCoro::Task<> KlingelAudio::ensureInitialized()
{
    co_return; // filled in with the ring tones
}

} // namespace norvana
