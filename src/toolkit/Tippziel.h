#pragma once

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace norvana {

// Press and release of a clickable surface: a click counts only when the
// left button is let go inside it; Enter, Return and Space click as well.
struct Tippziel
{
    bool klickbar = false;
    bool gedrueckt = false;

    // Each answers whether the event was taken; the widget passes the rest on.
    bool druecken(QWidget* w, const QMouseEvent* e);
    bool loslassen(QWidget* w, const QMouseEvent* e, bool& klick);
    bool taste(const QKeyEvent* e) const;
};

} // namespace norvana
