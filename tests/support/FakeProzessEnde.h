#pragma once

#include "services/platform/ProzessEnde.h"

#include <QList>

namespace norvana::test {

// Records the exit codes instead of leaving the event loop.
class FakeProzessEnde final : public ProzessEnde
{
public:
    void beenden(int exitCode) override { codes << exitCode; }
    QList<int> codes;
};

} // namespace norvana::test
