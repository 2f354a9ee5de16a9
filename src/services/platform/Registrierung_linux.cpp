#include "services/platform/Registrierung.h"
#include "services/platform/SpeicherRegistrierung.h"

namespace norvana {

std::unique_ptr<Registrierung> Registrierung::standard()
{
    // No registry here: values live as long as the process.
    return std::make_unique<SpeicherRegistrierung>();
}

} // namespace norvana
