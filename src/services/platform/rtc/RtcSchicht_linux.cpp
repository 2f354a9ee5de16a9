#include "services/platform/rtc/GstSchicht.h"

namespace norvana {

std::unique_ptr<RtcSchicht> RtcSchicht::standard()
{
    return std::make_unique<gst::GstSchicht>();
}

} // namespace norvana
