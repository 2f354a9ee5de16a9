#pragma once

#include <functional>

class QWidget;

namespace norvana {

// Runs tun once, after the widget's first frame has reached the screen and after what
// that frame's painting queued: for work the first screen does not wait for.
void nachErstemBild(QWidget* widget, std::function<void()> tun);

} // namespace norvana
