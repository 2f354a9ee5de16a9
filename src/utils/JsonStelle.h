#pragma once

#include "utils/Json.h"

namespace norvana::json {

// As parsen; on failure fehlerStelle is the byte where reading stopped (0: nested too deep).
// Apart from Json.h so that the header everyone includes stays as it is.
std::optional<Json> parsen(const QByteArray& bytes, std::size_t& fehlerStelle);

} // namespace norvana::json
