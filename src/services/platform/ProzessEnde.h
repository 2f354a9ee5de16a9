#pragma once

#include <memory>

namespace norvana {

// Ends the own process: leaves the event loop with an exit code.
class ProzessEnde
{
public:
    virtual ~ProzessEnde() = default;
    virtual void beenden(int exitCode) = 0;

    static std::unique_ptr<ProzessEnde> standard();
};

} // namespace norvana
