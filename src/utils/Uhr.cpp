#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QElapsedTimer>
#include <QTimer>
#include <limits>

namespace norvana {

namespace {

class SystemUhr final : public Uhr
{
public:
    SystemUhr() { m_mono.start(); }
    QDateTime jetztZeit() const override { return QDateTime::currentDateTime(); }
    qint64 monotonMs() const override { return m_mono.elapsed(); }
    void timerStarten(Zeitgeber* timer, qint64 ms) override
    {
        QTimer* t = timer->qtTimer();
        t->setSingleShot(timer->einmalig());
        t->start(static_cast<int>(qBound<qint64>(0, ms, qint64(std::numeric_limits<int>::max()))));
    }
    void timerStoppen(Zeitgeber* timer) override { timer->qtTimer()->stop(); }

private:
    QElapsedTimer m_mono;
};

SystemUhr& systemUhr()
{
    static SystemUhr uhr;
    return uhr;
}

Uhr* g_uhr = nullptr;

} // namespace

Uhr& Uhr::instanz()
{
    return g_uhr ? *g_uhr : systemUhr();
}

void Uhr::setzen(Uhr* uhr)
{
    g_uhr = uhr;
}

} // namespace norvana
