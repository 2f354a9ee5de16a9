#pragma once

#include "services/network/NetworkErrorCategory.h"

#include <exception>

namespace norvana {

// Sorts errors of requests for the circuit breaker, the offline watcher and
// the security events. Works on any error: TransportFehler by its kind,
// ZeitUeberschreitung as a time-out, everything by its lower-cased text.
class NetworkErrorClassifier
{
public:
    static bool isSystemic(std::exception_ptr error);
    static bool isTransient(std::exception_ptr error);
    static NetworkErrorCategory categorize(std::exception_ptr error);

    static bool isSystemic(const std::exception& error);
    static bool isTransient(const std::exception& error);
    static NetworkErrorCategory categorize(const std::exception& error);

    // The caller's own time limit ended the attempt (TransportFehler::Art::aufgegeben):
    // neither a success nor a failure of the connection.
    static bool istAufgegeben(std::exception_ptr error);
};

} // namespace norvana
