#pragma once

#include "services/network/TransportFehler.h"

#include <exception>
#include <optional>

namespace norvana::test {

// The transport failure an awaited request ended with, if that is how it ended.
inline std::optional<TransportFehler> transport(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const TransportFehler& f) {
        return f;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace norvana::test
