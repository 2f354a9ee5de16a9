#pragma once

#include "services/platform/Textgroesse.h"

namespace norvana::test {

// The system's text size as a test sets it.
class FakeTextgroesse final : public Textgroesse
{
    Q_OBJECT
public:
    void beobachten() override { ++beobachtet; }
    // Plays the system: the member changed the text size (or it was read).
    void setze(double wert) { melden(wert); }

    int beobachtet = 0;
};

} // namespace norvana::test
