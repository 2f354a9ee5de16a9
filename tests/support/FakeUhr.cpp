#include "FakeUhr.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <algorithm>

namespace norvana::test {

namespace {
void abarbeiten()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

FakeUhr::FakeUhr(QDateTime start) : m_jetzt(std::move(start))
{
    m_vorher = &Uhr::instanz();
    Uhr::setzen(this);
}

FakeUhr::~FakeUhr()
{
    // A request of the test can still hold a timer on this clock.
    for (auto& e : m_timer)
        if (e.timer)
            e.timer->uhrVergessen();
    Uhr::setzen(nullptr);
}

void FakeUhr::timerStarten(Zeitgeber* timer, qint64 ms)
{
    timerStoppen(timer);
    m_timer.push_back({timer, m_mono + std::max<qint64>(ms, 0), m_folge++});
}

void FakeUhr::timerStoppen(Zeitgeber* timer)
{
    m_timer.erase(std::remove_if(m_timer.begin(), m_timer.end(),
                                 [timer](const Eintrag& e) { return e.timer.isNull() || e.timer == timer; }),
                  m_timer.end());
}

int FakeUhr::aktiveTimer() const
{
    return int(std::count_if(m_timer.begin(), m_timer.end(), [](const Eintrag& e) { return !e.timer.isNull(); }));
}

QStringList FakeUhr::schnelleTimer(qint64 ms) const
{
    QStringList namen;
    for (const Eintrag& e : m_timer) {
        if (e.timer.isNull() || e.timer->einmalig() || e.timer->intervall() >= ms)
            continue;
        const QObject* besitzer = e.timer->parent();
        namen << (besitzer ? QString::fromLatin1(besitzer->metaObject()->className()) + QLatin1Char('/')
                                 + besitzer->objectName()
                           : QStringLiteral("?"));
    }
    return namen;
}

void FakeUhr::vorspulen(qint64 ms)
{
    const qint64 ziel = m_mono + std::max<qint64>(ms, 0);
    abarbeiten();
    for (;;) {
        m_timer.erase(std::remove_if(m_timer.begin(), m_timer.end(), [](const Eintrag& e) { return e.timer.isNull(); }),
                      m_timer.end());
        auto naechster = std::min_element(m_timer.begin(), m_timer.end(), [](const Eintrag& a, const Eintrag& b) {
            return a.faellig != b.faellig ? a.faellig < b.faellig : a.folge < b.folge;
        });
        if (naechster == m_timer.end() || naechster->faellig > ziel)
            break;
        const qint64 faellig = naechster->faellig;
        QPointer<Zeitgeber> timer = naechster->timer;
        m_jetzt = m_jetzt.addMSecs(faellig - m_mono);
        m_mono = faellig;
        if (timer->einmalig())
            m_timer.erase(naechster);
        else {
            naechster->faellig = faellig + std::max<qint64>(timer->intervall(), 1);
            naechster->folge = m_folge++;
        }
        timer->ausloesen();
        abarbeiten();
    }
    m_jetzt = m_jetzt.addMSecs(ziel - m_mono);
    m_mono = ziel;
    abarbeiten();
}

} // namespace norvana::test
