#include "utils/Zeitgeber.h"
#include "utils/Uhr.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace norvana {

Zeitgeber::Zeitgeber(QObject* parent) : QObject(parent) {}

Zeitgeber::~Zeitgeber()
{
    if (m_aktiv && m_uhr)
        m_uhr->timerStoppen(this);
}

QTimer* Zeitgeber::qtTimer()
{
    if (!m_qt) {
        m_qt = new QTimer(this);
        connect(m_qt, &QTimer::timeout, this, &Zeitgeber::ausloesen);
    }
    return m_qt;
}

void Zeitgeber::start(qint64 ms)
{
    if (m_aktiv && m_uhr)
        m_uhr->timerStoppen(this);
    m_intervall = ms;
    m_uhr = &Uhr::instanz();
    m_aktiv = true;
    m_uhr->timerStarten(this, ms);
}

void Zeitgeber::stop()
{
    if (m_aktiv && m_uhr)
        m_uhr->timerStoppen(this);
    m_aktiv = false;
}

void Zeitgeber::uhrVergessen()
{
    m_uhr = nullptr;
    m_aktiv = false;
}

void Zeitgeber::ausloesen()
{
    if (!m_aktiv)
        return;
    if (m_einmalig) {
        m_aktiv = false;
        if (m_uhr)
            m_uhr->timerStoppen(this);
    }
    emit timeout();
}

void Zeitgeber::einmal(QObject* context, qint64 ms, std::function<void()> fn)
{
    auto* t = new Zeitgeber(context);
    t->setEinmalig(true);
    QPointer<QObject> ctx(context);
    connect(t, &Zeitgeber::timeout, t, [t, ctx, fn = std::move(fn)]() {
        if (ctx)
            fn();
        t->deleteLater();
    });
    t->start(ms);
}

QCoro::Task<> Zeitgeber::warten(qint64 ms)
{
    // On the heap: the coroutine resumes inside the timer's own signal.
    auto* t = new Zeitgeber;
    t->setEinmalig(true);
    t->start(ms);
    auto aufgabe = qCoro(t, &Zeitgeber::timeout);
    co_await aufgabe;
    t->deleteLater();
}

} // namespace norvana
