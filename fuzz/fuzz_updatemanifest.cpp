// The update manifest: its body through `updateManifestLesen` (every key checked against its type,
// the installer's optional "size" only as a positive whole number).
#include "FuzzEingabe.h"

#include "services/update/UpdateManifest.h"

#include <cstdlib>
#include <exception>

using namespace norvana;

extern "C" int fuzz_updatemanifest(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    try {
        const UpdateManifest m = updateManifestLesen(fuzz::bytes(data, size));
        if (m.info.groesse && *m.info.groesse < 1)
            std::abort();
        (void)m.info.version.size();
    } catch (const std::exception&) {
    }
    return 0;
}
