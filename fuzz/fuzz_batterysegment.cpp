// Stored battery segments: the telemetry queue is read back at every start.
#include "FuzzEingabe.h"

#include "services/telemetry/BatteryUsageSegment.h"

#include <exception>

using namespace norvana;

extern "C" int fuzz_batterysegment(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    (void)BatteryUsageSegment::_parseUtc(QString::fromUtf8(fuzz::bytes(data, size)));
    const auto j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    try {
        const BatteryUsageSegment s = BatteryUsageSegment::ausJson(*j);
        (void)s.isReliable();
        (void)s.drainPerHour();
        const BatteryUsageSegment wieder = BatteryUsageSegment::ausJson(s.toJson());
        (void)json::schreiben(wieder.toJson());
    } catch (const std::exception&) {
    }
    return 0;
}
