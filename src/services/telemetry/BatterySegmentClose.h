#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace norvana {

// Why a battery segment was closed.
enum class BatterySegmentClose { charging, stopped, rollover, gap };

// The name that travels in JSON ("charging", "stopped", "rollover", "gap").
QString batterySegmentCloseName(BatterySegmentClose grund);
// The reason of that name; nullopt for any other text.
std::optional<BatterySegmentClose> batterySegmentCloseFromName(QStringView name);

} // namespace norvana
