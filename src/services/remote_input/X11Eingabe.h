#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <optional>
#include <utility>
#include <vector>

namespace norvana {

// What the X11 injector sends through XTest, worked out without a display.
namespace x11eingabe {

constexpr quint32 keysymShiftL = 0xffe1;

// Fractions of the shared screen to a pixel of the root window.
QPoint punkt(double x, double y, const QRect& bereich);
// 0 left, 1 middle, 2 right, anything else left: the X button number.
int knopf(int button);
// Wheel buttons and how often each is clicked, vertical first.
std::vector<std::pair<int, int>> rad(double dx, double dy);
// HID usage (keyboard page) to keysym; built once on first use.
const QHash<int, quint32>& hidToKeysym();
// The key's keysym when the usage page is the keyboard's and the usage is known.
std::optional<quint32> tastenKeysym(int hid);
// The keysym that types one character (a whole code point).
quint32 zeichenKeysym(char32_t zeichen);

} // namespace x11eingabe
} // namespace norvana
