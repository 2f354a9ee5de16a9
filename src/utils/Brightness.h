#pragma once

namespace norvana {

// Brightness of a theme.
enum class Brightness { light, dark };

} // namespace norvana
