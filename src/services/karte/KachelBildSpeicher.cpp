#include "services/karte/KachelBildSpeicher.h"

#include "services/karte/KachelMaler.h"

#include <algorithm>

namespace norvana {

KachelBildSpeicher::KachelBildSpeicher(qsizetype hoechst) : m_hoechst(hoechst) {}

KachelBildSpeicher& KachelBildSpeicher::geteilt()
{
    static KachelBildSpeicher speicher;
    return speicher;
}

quint32 KachelBildSpeicher::anmelden()
{
    const quint32 id = m_naechsteAnsicht++;
    m_bedarf.insert(id, 0);
    return id;
}

void KachelBildSpeicher::abmelden(quint32 ansicht)
{
    leeren(ansicht);
    m_bedarf.remove(ansicht);
    kuerzen();
}

void KachelBildSpeicher::bedarfSetzen(quint32 ansicht, qsizetype bytes)
{
    auto it = m_bedarf.find(ansicht);
    if (it == m_bedarf.end() || *it == bytes)
        return;
    *it = bytes;
    kuerzen();
}

void KachelBildSpeicher::leeren(quint32 ansicht)
{
    for (auto it = m_eintraege.begin(); it != m_eintraege.end();) {
        if (it.key().ansicht == ansicht) {
            m_bytes -= it->bytes;
            m_folge.erase(it->lage);
            it = m_eintraege.erase(it);
        } else {
            ++it;
        }
    }
}

bool KachelBildSpeicher::enthaelt(quint32 ansicht, quint64 schluessel) const
{
    return m_eintraege.contains({ansicht, schluessel});
}

std::shared_ptr<const KachelBild> KachelBildSpeicher::holen(quint32 ansicht, quint64 schluessel)
{
    auto it = m_eintraege.find({ansicht, schluessel});
    if (it == m_eintraege.end())
        return nullptr;
    m_folge.splice(m_folge.begin(), m_folge, it->lage);
    return it->bild;
}

void KachelBildSpeicher::ablegen(quint32 ansicht, quint64 schluessel, std::shared_ptr<const KachelBild> bild)
{
    if (!bild || !m_bedarf.contains(ansicht))
        return;
    const Schluessel s{ansicht, schluessel};
    auto alt = m_eintraege.find(s);
    if (alt != m_eintraege.end())
        entfernen(alt);
    m_folge.push_front(s);
    Eintrag e;
    e.bytes = std::max<qsizetype>(1, bild->bytes());
    e.bild = std::move(bild);
    e.lage = m_folge.begin();
    m_bytes += e.bytes;
    m_eintraege.insert(s, std::move(e));
    kuerzen();
}

qsizetype KachelBildSpeicher::grenze() const
{
    qsizetype gezeigt = 0;
    for (qsizetype b : m_bedarf)
        gezeigt += b;
    return std::min(m_hoechst, gezeigt * vorrat);
}

void KachelBildSpeicher::entfernen(QHash<Schluessel, Eintrag>::iterator it)
{
    m_bytes -= it->bytes;
    m_folge.erase(it->lage);
    m_eintraege.erase(it);
}

void KachelBildSpeicher::kuerzen()
{
    const qsizetype g = grenze();
    // The most recent picture stays: a view that has just drawn it is about to show it.
    while (m_bytes > g && m_folge.size() > 1) {
        auto it = m_eintraege.find(m_folge.back());
        entfernen(it);
    }
}

} // namespace norvana
