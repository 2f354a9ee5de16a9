#pragma once

#include <QEasingCurve>
#include <QObject>
#include <algorithm>
#include <functional>

namespace norvana {

class Zeitgeber;

// A progress from 0 to 1 over a duration on the program clock (so a test's
// fake clock drives it), eased, reported to a step function about 60 times a
// second. Switched off (tests, reduced motion) every animation jumps to its end.
class Animation : public QObject
{
    Q_OBJECT
public:
    Animation(QObject* parent, int dauerMs, QEasingCurve kurve = QEasingCurve::OutCubic);

    void setSchritt(std::function<void(double)> schritt) { m_schritt = std::move(schritt); }
    // Waits this long before the first step.
    void setVerzoegerung(int ms) { m_verzoegerung = ms; }
    // Milliseconds between steps (16 unless set): a slow change needs fewer frames.
    void setTakt(int ms) { m_taktMs = std::max(1, ms); }
    void start();
    // Stops where it is; fertig is not emitted.
    void stop();
    // Jumps to the end at once.
    void beenden();
    bool laeuft() const { return m_laeuft; }

    static void setAktiv(bool aktiv);
    static bool aktiv();

    // Runs fn(t) for an animation owned by ziel; done() at the end. The
    // animation deletes itself when it ends or when ziel goes away.
    static Animation* starten(QObject* ziel, int dauerMs, QEasingCurve kurve, std::function<void(double)> fn,
                              std::function<void()> done = {}, int verzoegerungMs = 0);

signals:
    void fertig();

private:
    void tick();

    int m_dauer;
    int m_verzoegerung = 0;
    int m_taktMs = 16;
    QEasingCurve m_kurve;
    std::function<void(double)> m_schritt;
    Zeitgeber* m_takt;
    qint64 m_start = 0;
    bool m_laeuft = false;
};

} // namespace norvana
