#pragma once

#include <QString>
#include <memory>

// The media layer (GStreamer calls, Qt Multimedia's tones and camera) is the module
// norvana_medien: about 35 libraries that the program loads only when a call, a tone
// or the camera is first needed, not at start-up. These make its parts inside the
// module; the platform's standard() functions reach them through Zusatzmodul.

namespace norvana {

class Kamera;
class RtcSchicht;
class Toene;

namespace medien {

std::unique_ptr<RtcSchicht> rtcSchicht();
// Both nullptr when built without Qt Multimedia.
std::unique_ptr<Toene> toene();
std::unique_ptr<Kamera> kamera();

// Stand-ins when the module cannot be loaded (or the build has no Qt Multimedia).
std::unique_ptr<RtcSchicht> ohneRtc(const QString& grund);
std::unique_ptr<Toene> stummeToene();
std::unique_ptr<Kamera> ohneKamera();

} // namespace medien
} // namespace norvana
