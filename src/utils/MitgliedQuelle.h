#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace norvana {

// Who is signed in, asked at each use: the session answers while it exists,
// none afterwards. Services that run for a session keep no copy of the number.
using MitgliedQuelle = std::function<std::optional<QString>()>;

} // namespace norvana
