#pragma once

namespace norvana {

// The call-quality level from one interval of inbound audio: packets received
// and lost since the last report, jitter in milliseconds. 0 = too few packets
// to say, 1 to 3 from worst to best.
int anrufGueteStufe(int empfangen, int verloren, double jitterMs);

} // namespace norvana
