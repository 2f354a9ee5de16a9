#pragma once

#include "toolkit/SnackBar.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace norvana {

class Zeitgeber;

// Shows snack bars one at a time over the current route of its navigator;
// later ones wait in order. Each stays for its own time on the program clock
// (or until its action is tapped); swiping a bar down or its close button
// dismisses it. A bar with an action stays until then.
//   SnackBarHost::zeigen(this, {.text = tr("Gespeichert"), .dauerMs = 3000});
class SnackBarHost : public QWidget
{
    Q_OBJECT
public:
    explicit SnackBarHost(QWidget* navigator);
    ~SnackBarHost() override;

    void zeigen(SnackBar bar);
    // Takes the shown bar away at once; the next one follows.
    void aktuelleEntfernen();
    // Lets the shown bar leave (fading); the next one follows.
    void aktuelleAusblenden();
    // Takes the shown bar and every waiting one away.
    void alleEntfernen();
    // Shows this bar at once, ahead of the waiting ones; the shown one goes.
    void vorziehen(SnackBar bar);

    QWidget* aktuelle() const { return m_anzeige; }
    QString aktuellerText() const;
    int wartend() const { return int(m_schlange.size()); }

    // Distance of the bars from the bottom edge (the navigator keeps them above a sheet).
    void setUntenAbstand(int px);
    void positionieren();

    // The host of the navigator that holds kontext (or the global one's); none without a navigator.
    static SnackBarHost* von(const QWidget* kontext);
    // The root navigator names its host here, so that the host needs no navigator to find it.
    static void setGlobal(SnackBarHost* host);
    // Shows a bar where kontext is; false when there is no place for it.
    static bool zeigen(const QWidget* kontext, SnackBar bar);

signals:
    void gezeigt(const QString& text);
    void verschwunden(const QString& text);

private:
    void naechste();
    void weg(bool animiert);

    QList<SnackBar> m_schlange;
    QPointer<QWidget> m_anzeige;
    SnackBar m_aktuell;
    Zeitgeber* m_timer;
    int m_unten = 0;
};

} // namespace norvana
