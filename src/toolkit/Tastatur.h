#pragma once

#include <QList>

class QAbstractButton;
class QPoint;
class QWidget;

namespace norvana {

// The program's keys in one place, set up once with the style: it tells the
// focus ring whether the member works with the keys, lets Enter act on a
// focused button as Space does, and keeps controls that cannot be seen out of
// the tab order. Escape on a route closes it through the control marked as
// its way back (Navigator).
class Tastatur
{
public:
    static void einrichten();

    // Marks b as the way back of the route it is on: Escape there clicks it.
    static void alsWegZurueck(QAbstractButton* b);
    static bool istWegZurueck(const QWidget* w);
    // The visible, enabled way back inside route, or none.
    static QAbstractButton* wegZurueck(const QWidget* route);

    // Marks w as where the member starts on its route: it takes the focus
    // when the route shows (else the route's first input does).
    static void alsErsterFokus(QWidget* w);
    static QWidget* ersterFokus(const QWidget* route);
    // Whether route marks a first focus, shown and enabled or not (yet).
    static bool ersterFokusVorgesehen(const QWidget* route);

    // Whether Tab may stop at w: shown, enabled, of some size and not faded
    // out, taking the focus itself.
    static bool erreichbar(const QWidget* w);

    // Marks behaelter's buttons as a group of like choices (flags, places): one
    // stop of the Tab cycle (the focused, else the chosen, else the first), the
    // arrow keys go from choice to choice in the order of the screen.
    static void alsGruppe(QWidget* behaelter);

    // Marks w as standing above the routes (a banner, a floating card, the
    // snack bars): while it shows, its controls are stops of the top route's
    // Tab cycle, where its place on the screen puts them.
    static void alsUeberlage(QWidget* w);
    // The overlay that holds w, or none.
    static QWidget* ueberlageVon(const QWidget* w);
    // The shown overlays in fenster, in the order they were marked.
    static QList<QWidget*> ueberlagen(const QWidget* fenster);

    // The stops inside bereich in reading order: line by line from the top,
    // within a line in the language's direction, each container's stops
    // together (the order controls were built in does not count). auch joins
    // the order even when it is no stop (a control that is going).
    static QList<QWidget*> lesefolge(const QWidget* bereich, const QWidget* auch = nullptr);
    // The first stop after ort (in bereich's coordinates) in reading order, or none.
    static QWidget* nachfolger(const QWidget* bereich, QPoint ort);
    // Puts the focus where the member starts in bereich: the control marked as
    // its first focus, else its first input in reading order. False when
    // bereich has neither.
    static bool fokusBeginnen(QWidget* bereich);
    // Where the focus goes as bereich opens (a route, a page that takes another's
    // place), so that it shows from the start: where fokusBeginnen puts it, else
    // on the first stop in reading order that is not the way back. False when
    // bereich has no such stop.
    static bool fokusOeffnen(QWidget* bereich);
};

} // namespace norvana
