#pragma once

#include "services/network/CircuitState.h"
#include "services/network/NetworkErrorCategory.h"

#include <QDateTime>
#include <exception>
#include <optional>

namespace norvana {

// One change of the breaker's state.
struct CircuitBreakerEvent
{
    CircuitState state = CircuitState::closed;
    // The error that tripped the breaker; only in open events.
    std::exception_ptr error;
    // NetworkErrorClassifier::categorize of error; set exactly when error is.
    std::optional<NetworkErrorCategory> category;
    QDateTime timestamp;
};

} // namespace norvana
