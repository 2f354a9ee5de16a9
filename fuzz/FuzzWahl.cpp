// One program for every target: libFuzzer links once instead of once per target. The target is
// the program's name (build-fuzz/fuzz/fuzz_json is a link to it) or NORVANA_FUZZ_ZIEL.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using Eingabe = int (*)(const uint8_t*, size_t);

// FuzzZiele.inc (written by CMake from NORVANA_FUZZ_TARGETS) holds NORVANA_FUZZ_ZIEL(name) per target.
#define NORVANA_FUZZ_ZIEL(name) extern "C" int name(const uint8_t* data, size_t size);
#include "FuzzZiele.inc"
#undef NORVANA_FUZZ_ZIEL

namespace {

struct Ziel
{
    const char* name;
    Eingabe eingabe;
};

constexpr Ziel ziele[] = {
#define NORVANA_FUZZ_ZIEL(name) {#name, &name},
#include "FuzzZiele.inc"
#undef NORVANA_FUZZ_ZIEL
};

Eingabe gewaehlt = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* name = std::getenv("NORVANA_FUZZ_ZIEL");
    if (!name || !*name) {
        name = *argc > 0 ? (*argv)[0] : "";
        if (const char* schraegstrich = std::strrchr(name, '/'))
            name = schraegstrich + 1;
    }
    for (const Ziel& ziel : ziele) {
        if (std::strcmp(ziel.name, name) == 0) {
            gewaehlt = ziel.eingabe;
            // In the log first, so that a crash report below it names its target.
            std::fprintf(stderr, "fuzz target: %s\n", ziel.name);
            return 0;
        }
    }
    std::fprintf(stderr, "no fuzz target \"%s\"; start it as one of:", name);
    for (const Ziel& ziel : ziele)
        std::fprintf(stderr, " %s", ziel.name);
    std::fprintf(stderr, " (a link to this program, or NORVANA_FUZZ_ZIEL=name)\n");
    std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return gewaehlt(data, size);
}
