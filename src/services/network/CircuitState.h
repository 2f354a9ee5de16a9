#pragma once

#include <QString>

namespace norvana {

enum class CircuitState { closed, open, halfOpen };

// "closed", "open", "halfOpen"
QString circuitStateName(CircuitState state);

} // namespace norvana
