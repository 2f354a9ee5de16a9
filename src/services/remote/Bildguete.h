#pragma once

#include "services/platform/rtc/RtcTypen.h"

#include <QString>
#include <optional>

namespace norvana {

// One picture-quality preset of the shared screen. There are exactly three;
// they are constants, so a preset is known by its address.
class Bildguete
{
public:
    Bildguete(const Bildguete&) = delete;
    Bildguete& operator=(const Bildguete&) = delete;

    // 2500 kbit/s, 30 fps, keeps the resolution and runs the regulator.
    static const Bildguete& automatik();
    // 2000 kbit/s, 30 fps, keeps the frame rate.
    static const Bildguete& fluessig();
    // 4000 kbit/s, 15 fps, keeps the resolution.
    static const Bildguete& scharf();

    // The preset of that exact name; none or an unknown name gives automatik.
    static const Bildguete& vonName(const std::optional<QString>& name);

    const QString name;
    const int kbps;
    const int fps;
    const double skalierung;
    const Abbauvorzug degradation;

    bool istAutomatik() const { return this == &automatik(); }

private:
    Bildguete(QString name, int kbps, int fps, Abbauvorzug degradation)
        : name(std::move(name)), kbps(kbps), fps(fps), skalierung(1.0), degradation(degradation)
    {
    }
};

} // namespace norvana
