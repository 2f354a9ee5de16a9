#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace norvana {

class Zeitgeber;

// The one clock of the program. Everything that depends on time reads it, so
// that tests can replace it with a clock they drive by hand.
class Uhr
{
public:
    virtual ~Uhr() = default;

    // Local wall-clock time.
    virtual QDateTime jetztZeit() const = 0;
    // Monotonic milliseconds, for stopwatches and timer deadlines.
    virtual qint64 monotonMs() const = 0;

    // Timer back end: a Zeitgeber asks its clock to run it.
    virtual void timerStarten(Zeitgeber* timer, qint64 ms) = 0;
    virtual void timerStoppen(Zeitgeber* timer) = 0;

    static Uhr& instanz();
    // Replaces the clock (tests); nullptr restores the system clock.
    static void setzen(Uhr* uhr);

    static QDateTime jetzt() { return instanz().jetztZeit(); }
    static qint64 msSeitEpoch() { return instanz().jetztZeit().toMSecsSinceEpoch(); }
    static qint64 monoton() { return instanz().monotonMs(); }
};

// Measures elapsed time on the current clock.
class Stoppuhr
{
public:
    Stoppuhr() : m_start(Uhr::monoton()) {}
    qint64 ms() const { return Uhr::monoton() - m_start; }
    void neu() { m_start = Uhr::monoton(); }

private:
    qint64 m_start;
};

} // namespace norvana
