#include "services/platform/MedienModul.h"
#include "services/platform/rtc/GstSchicht.h"

namespace norvana {

std::unique_ptr<RtcSchicht> medien::rtcSchicht()
{
    return std::make_unique<gst::GstSchicht>();
}

} // namespace norvana
