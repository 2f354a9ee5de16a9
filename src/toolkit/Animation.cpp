#include "toolkit/Animation.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <algorithm>

namespace norvana {

namespace {
bool g_aktiv = true;
} // namespace

Animation::Animation(QObject* parent, int dauerMs, QEasingCurve kurve)
    : QObject(parent), m_dauer(std::max(0, dauerMs)), m_kurve(std::move(kurve)), m_takt(new Zeitgeber(this))
{
    m_takt->setEinmalig(true);
    connect(m_takt, &Zeitgeber::timeout, this, &Animation::tick);
}

void Animation::setAktiv(bool aktiv)
{
    g_aktiv = aktiv;
}

bool Animation::aktiv()
{
    return g_aktiv;
}

void Animation::start()
{
    if (!g_aktiv || (m_dauer == 0 && m_verzoegerung == 0)) {
        beenden();
        return;
    }
    m_laeuft = true;
    m_start = Uhr::monoton() + m_verzoegerung;
    if (m_verzoegerung == 0 && m_schritt)
        m_schritt(0);
    // Ticks about every 16 ms (or its own step), the last exactly at the end.
    m_takt->start(m_verzoegerung > 0 ? m_verzoegerung : std::min<qint64>(m_taktMs, m_dauer));
}

void Animation::stop()
{
    m_takt->stop();
    m_laeuft = false;
}

void Animation::beenden()
{
    m_takt->stop();
    m_laeuft = false;
    if (m_schritt)
        m_schritt(1);
    emit fertig();
}

void Animation::tick()
{
    const qint64 vergangen = Uhr::monoton() - m_start;
    if (vergangen < 0) {
        m_takt->start(-vergangen);
        return;
    }
    if (vergangen >= m_dauer) {
        beenden();
        return;
    }
    if (m_schritt)
        m_schritt(m_kurve.valueForProgress(double(vergangen) / m_dauer));
    m_takt->start(std::min<qint64>(m_taktMs, m_dauer - vergangen));
}

Animation* Animation::starten(QObject* ziel, int dauerMs, QEasingCurve kurve, std::function<void(double)> fn,
                              std::function<void()> done, int verzoegerungMs)
{
    auto* a = new Animation(ziel, dauerMs, std::move(kurve));
    a->setSchritt(std::move(fn));
    a->setVerzoegerung(verzoegerungMs);
    connect(a, &Animation::fertig, a, [a, done = std::move(done)] {
        if (done)
            done();
        a->deleteLater();
    });
    a->start();
    return a;
}

} // namespace norvana
