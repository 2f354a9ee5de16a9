#pragma once

#include <QString>
#include <optional>

namespace norvana {

// Where an unfinished registration of this device leads.
enum class AntragZiel { nichts, statusseite, formular };

// By the account status: under review (with a user id) -> the status page; new
// with reviewed stages, not verified or no status -> the form; else nothing.
AntragZiel antragZiel(bool stufenGeprueft, const std::optional<QString>& status, std::optional<qint64> userId);

} // namespace norvana
