#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace norvana::test {

// Drives a window by keys alone, as a member without a mouse does, beside the
// accessibility walk (Bedienbarkeit.h): Tab from stop to stop, and at each
// stop the focused control can be seen, has a name a screen reader reads, and
// shows a focus indicator (its picture with the focus differs from the one
// without). One line per fault.
struct Tastaturweg
{
    // Where the walk went, in order (each stop once).
    QList<QPointer<QWidget>> stopps;
    QStringList fehler;
    explicit operator bool() const { return fehler.isEmpty(); }
};

// Presses Tab (rueckwaerts: Shift+Tab) until the focus comes back to where it
// started, at most hoechstens times; the focus ends where it started.
Tastaturweg tastaturWeg(QWidget* fenster, int hoechstens = 80, bool rueckwaerts = false);

// Presses Tab until a control of that key (objectName) has the focus; false
// when the walk comes round without it. The focus then shows its ring.
bool tabBis(QWidget* fenster, const QString& schluessel, int hoechstens = 80);

// The checks of one stop, for the focused widget now.
QStringList fokusFehler(QWidget* fenster);

// The ring of the focused control w, measured: the pixels the focus changes
// (against the same place with the ring hidden) stand out at least 3:1 from
// what was there, along a line at least as long as the control's outline (for
// a list, its current row's; for a control with a property "fokusringTeil",
// that part's). Empty when it holds.
QStringList ringFehler(QWidget* w);

// The whole walk of one route (a screen or dialog on a navigator) as a member does
// it by keys: the focus starts on the route (in its first field when it has
// fields), Tab comes round to where it started (no trap) through every stop of
// the route in reading order by place (line by line from the top, each line in
// the language's direction, each container's stops together), each stop seen
// with its ring and its name, and Shift+Tab comes round too. One line per fault.
// ohneErstesFeld: the first field's focus is not checked.
QStringList rundgangFehler(QWidget* route, int hoechstens = 120, bool ohneErstesFeld = false);

// The route as it opens, before any key: the focus is on one of its controls (when it
// has any) and shows at once, and it is not the route's way back or close while the
// route has other controls. One line per fault.
QStringList oeffnungsFehler(QWidget* route);

// Escape on the focused control leaves route: it is gone, hidden, or no longer
// its navigator's top route (within a few seconds: a way back may ask the server).
bool escapeVerlaesst(QWidget* route);

// For QVERIFY: a walk without faults; the faults go to the test's log.
bool perTastaturBedienbar(QWidget* fenster, int hoechstens = 80);

// The same for a screen test's window as it stands: makes the window active,
// puts the focus on its first stop when none of its controls has it, walks.
bool einmalPerTastatur(QWidget* fenster, int hoechstens = 80);

} // namespace norvana::test
