#pragma once

#include <QObject>
#include <QCoroTask>
#include <functional>

class QTimer;

namespace norvana {

class Uhr;

// A timer that runs on the program's clock: a QTimer on the system clock,
// driven by hand under a test clock.
class Zeitgeber : public QObject
{
    Q_OBJECT
public:
    explicit Zeitgeber(QObject* parent = nullptr);
    ~Zeitgeber() override;

    void setEinmalig(bool einmalig) { m_einmalig = einmalig; }
    bool einmalig() const { return m_einmalig; }
    void setIntervall(qint64 ms) { m_intervall = ms; }
    qint64 intervall() const { return m_intervall; }

    void start(qint64 ms);
    void start() { start(m_intervall); }
    void stop();
    bool isActive() const { return m_aktiv; }

    // Runs fn once after ms while context lives.
    static void einmal(QObject* context, qint64 ms, std::function<void()> fn);
    // Completes after ms on the program's clock.
    static QCoro::Task<> warten(qint64 ms);

    // Called by the clock when the timer is due.
    void ausloesen();
    // Called by a clock that goes away while the timer still runs on it:
    // the timer stops and no longer reaches back to it.
    void uhrVergessen();
    // Used by the system clock.
    QTimer* qtTimer();

signals:
    void timeout();

private:
    bool m_einmalig = false;
    bool m_aktiv = false;
    qint64 m_intervall = 0;
    Uhr* m_uhr = nullptr;
    QTimer* m_qt = nullptr;
};

} // namespace norvana
