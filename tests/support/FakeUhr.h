#pragma once

#include "utils/Uhr.h"

#include <QPointer>
#include <QStringList>
#include <vector>

namespace norvana::test {

// A clock that only moves when the test says so. Installs itself for its lifetime.
class FakeUhr final : public Uhr
{
public:
    explicit FakeUhr(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ~FakeUhr() override;

    QDateTime jetztZeit() const override { return m_jetzt; }
    qint64 monotonMs() const override { return m_mono; }
    void timerStarten(Zeitgeber* timer, qint64 ms) override;
    void timerStoppen(Zeitgeber* timer) override;

    // Moves time forward, firing every timer that falls due in order.
    void vorspulen(qint64 ms);
    // Sets the wall clock without firing anything (a jump of the system time).
    void setzeZeit(const QDateTime& zeit) { m_jetzt = zeit; }
    int aktiveTimer() const;
    // The running repeating timers that fire more often than every ms, each named by its owner's
    // class and key ("Fortschrittsring/checkin-karte-laedt").
    QStringList schnelleTimer(qint64 ms) const;

private:
    struct Eintrag {
        QPointer<Zeitgeber> timer;
        qint64 faellig;
        quint64 folge;
    };
    QDateTime m_jetzt;
    qint64 m_mono = 0;
    quint64 m_folge = 0;
    std::vector<Eintrag> m_timer;
    Uhr* m_vorher = nullptr;
};

} // namespace norvana::test
