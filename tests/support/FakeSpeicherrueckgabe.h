#pragma once

#include "services/platform/Speicherrueckgabe.h"

namespace norvana::test {

// Counts the calls instead of trimming the test's heap.
class FakeSpeicherrueckgabe final : public Speicherrueckgabe
{
public:
    bool zurueckgeben() override
    {
        ++aufrufe;
        return true;
    }
    int aufrufe = 0;
};

} // namespace norvana::test
