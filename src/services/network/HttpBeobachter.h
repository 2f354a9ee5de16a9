#pragma once

#include "services/network/NetworkSource.h"

#include <exception>

namespace norvana {

// Hears of every request sent, also one the open breaker refuses (the
// network-use telemetry counts them).
class AnfrageBeobachter
{
public:
    virtual ~AnfrageBeobachter() = default;
    virtual void anfrageGesendet(NetworkSource quelle) = 0;
};

// Hears of a request that failed before an answer came and that the caller
// did not give up itself; it judges whether the connection is in doubt.
class VerbindungsBeobachter
{
public:
    virtual ~VerbindungsBeobachter() = default;
    virtual void anfrageGescheitert(std::exception_ptr fehler) = 0;
};

} // namespace norvana
