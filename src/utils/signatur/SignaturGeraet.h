#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace norvana {

// The device name sent with a signature: computer name and system text,
// trimmed, the non-empty ones joined by " · ", cut to 120 UTF-16 units; none
// when both are empty.
std::optional<QString> geraetUndSystem(const QString& computerName, const QString& systemText);

// Local time in ISO 8601 without zone: milliseconds always, microseconds
// only when they are not zero ("2026-12-14T09:05:07.250").
QString signaturZeitText(std::chrono::system_clock::time_point zeit);

} // namespace norvana
