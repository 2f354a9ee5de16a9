#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

class ApiService;

// The board's open power-of-attorney request ("offen"), when the member still has to act on it.
QCoro::Task<std::optional<KkVollmachtAnfrage>> kkVollmachtOffenLaden(ApiService* api);

} // namespace norvana
