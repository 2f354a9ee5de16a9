#include "services/standort/WegTeilen.h"
#include "services/Dienste.h"
#include "services/standort/OrtDienst.h"
#include "services/termine/TerminService.h"
#include "utils/Zeitgeber.h"

namespace norvana {

std::unique_ptr<WegTeilen> WegTeilen::standard()
{
    return std::make_unique<WegTeilen>();
}

bool WegTeilen::laeuftFuer(const QString& terminSchluessel) const
{
    return m_terminId && m_stand && m_stand->terminSchluessel == terminSchluessel && !m_stand->angekommen;
}

void WegTeilen::_setzen(qint64 terminId, std::optional<qint64> teilnehmer, std::optional<WegTeilenStand> stand)
{
    m_terminId = terminId;
    m_teilnehmer = teilnehmer;
    m_stand = std::move(stand);
    emit geaendert();
}

QCoro::Task<> WegTeilen::_aufhoeren()
{
    for (Zeitgeber* z : {m_senden, m_lesen})
        if (z)
            z->stop();
    QObject::disconnect(m_strom);
    m_terminId.reset();
    auto ab = Dienste::hole<OrtDienst>().ab();
    co_await ab;
}

QCoro::Task<> WegTeilen::beenden(Beenden wie)
{
    const std::optional<qint64> terminId = m_terminId;
    const std::optional<qint64> teilnehmer = m_teilnehmer;
    auto aufhoeren = _aufhoeren();
    co_await aufhoeren;
    m_stand.reset();
    emit geaendert();
    if (!wie.server || !terminId)
        co_return;
    TerminService* dienst = Dienste::vorhanden<TerminService>();
    if (!dienst)
        co_return;
    try {
        auto stop = dienst->unterwegsIchStop(*terminId, teilnehmer);
        co_await stop;
    } catch (...) {
        // The share is over here whatever the server says.
    }
}

} // namespace norvana
