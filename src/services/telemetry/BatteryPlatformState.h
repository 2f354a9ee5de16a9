#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <optional>

namespace norvana {

// The battery extras some platforms report. The desktop reports none of
// them, so every segment field built from them stays absent there.
struct BatteryPlatformState
{
    std::optional<qint64> chargeUah;
    std::optional<bool> powerSaveMode;
    std::optional<int> standbyBucket;
    std::optional<bool> dozeExempt;
    std::optional<int> thermalStatus;

    static QCoro::Task<BatteryPlatformState> read();
};

} // namespace norvana
