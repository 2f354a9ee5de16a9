#include "services/platform/Speicherrueckgabe.h"

namespace norvana {

namespace {

// The process heap gives back whole free segments by itself.
class KeineSpeicherrueckgabe final : public Speicherrueckgabe
{
public:
    bool zurueckgeben() override { return false; }
};

} // namespace

std::unique_ptr<Speicherrueckgabe> Speicherrueckgabe::standard()
{
    return std::make_unique<KeineSpeicherrueckgabe>();
}

} // namespace norvana
