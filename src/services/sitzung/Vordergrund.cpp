#include "services/sitzung/Vordergrund.h"
#include "services/tickets/GeteiltesErgebnis.h"

#include <QTimer>

#include <utility>

namespace norvana {

std::unique_ptr<Vordergrund> Vordergrund::standard()
{
    return std::make_unique<Vordergrund>();
}

Vordergrund::Griff::~Griff()
{
    if (m_vordergrund)
        m_vordergrund->freigeben();
}

Vordergrund::~Vordergrund() = default;

QCoro::Task<Vordergrund::Halt> Vordergrund::anstellen()
{
    if (m_belegt || !m_schlange.empty()) {
        auto platz = std::make_shared<GeteiltesErgebnis<bool>>();
        m_schlange.push_back(platz);
        GeteiltesErgebnis<bool>::Warten warten{platz};
        // The one who leaves hands the top over: it stays taken.
        const bool dran = co_await warten;
        if (!dran)
            co_return Halt();
    } else {
        m_belegt = true;
    }
    co_return std::make_shared<Griff>(QPointer<Vordergrund>(this));
}

void Vordergrund::binden(Halt halt, QObject* traeger)
{
    if (!traeger)
        return;
    // The functor, and with it the hold, goes when traeger does.
    QObject::connect(traeger, &QObject::destroyed, [halt] {});
}

void Vordergrund::leeren()
{
    auto schlange = std::exchange(m_schlange, {});
    // Not from inside the session's end: each waiter resumes on its own turn.
    for (auto& platz : schlange)
        QTimer::singleShot(0, this, [platz] { platz->beenden(false); });
}

void Vordergrund::freigeben()
{
    if (m_schlange.empty()) {
        m_belegt = false;
        return;
    }
    std::shared_ptr<GeteiltesErgebnis<bool>> naechster = m_schlange.front();
    m_schlange.pop_front();
    // Not from inside whatever drops the hold (a route closing, a step ending).
    QTimer::singleShot(0, this, [naechster] { naechster->beenden(true); });
}

} // namespace norvana
