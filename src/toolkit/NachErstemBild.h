#pragma once

#include <QCoroTask>
#include <chrono>
#include <functional>

class QWidget;

namespace norvana {

// Runs tun once, after the widget's first frame has reached the screen and after what
// that frame's painting queued: for work the first screen does not wait for.
void nachErstemBild(QWidget* widget, std::function<void()> tun);

// Completes after the first frame a top-level window paints from now on has reached the screen
// (and what its painting queued), or once hoechstens has passed on the program's clock without
// one: a window that never paints (started minimised, say) must not hold the work back for good.
QCoro::Task<> erstesFensterbild(std::chrono::milliseconds hoechstens);

} // namespace norvana
