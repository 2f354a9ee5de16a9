#include "services/platform/Speicherrueckgabe.h"

#include <malloc.h>

namespace norvana {

namespace {

class GlibcSpeicherrueckgabe final : public Speicherrueckgabe
{
public:
    // glibc trims only the top of its main heap by itself; this gives back the free pages inside
    // every arena too, the workers' included.
    bool zurueckgeben() override { return malloc_trim(0) == 1; }
};

} // namespace

std::unique_ptr<Speicherrueckgabe> Speicherrueckgabe::standard()
{
    return std::make_unique<GlibcSpeicherrueckgabe>();
}

} // namespace norvana
