#include "services/termine/AnreiseHinweisSteuerung.h"

#include "services/Dienste.h"
#include "services/termine/AnreiseWegGesehen.h"
#include "services/termine/TerminService.h"
#include "utils/Fehler.h"

namespace norvana {

namespace {

bool ahOffen(const std::optional<AnreiseWahlStand>& s)
{
    return s && s->offen;
}

} // namespace

AnreiseHinweisSteuerung::AnreiseHinweisSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr)
{
}

TerminService* AnreiseHinweisSteuerung::dienst() const
{
    TerminService* d = m_eigenerDienst ? Dienste::vorhanden<TerminService>() : m_service.data();
    if (!d)
        throw Fehler(QStringLiteral("no appointment client"));
    return d;
}

QCoro::Task<bool> AnreiseHinweisSteuerung::laden()
{
    QPointer<AnreiseHinweisSteuerung> self(this);
    auto fragen = dienst()->anreiseOffen();
    const std::optional<AnreiseOffen> offen = co_await fragen;
    if (!self || !offen)
        co_return false;
    m_fragen.clear();
    for (const AnreiseLinkFrage& f : offen->fragen)
        if (ahOffen(f.treffpunkt) || ahOffen(f.wie))
            m_fragen << f;
    m_wege = offen->wege;
    m_naechster = 0;
    co_return true;
}

QCoro::Task<std::optional<std::pair<AnreiseWegHinweis, AnreiseLinkWeg>>> AnreiseHinweisSteuerung::naechsterWeg()
{
    QPointer<AnreiseHinweisSteuerung> self(this);
    auto laden = AnreiseWegGesehen::laden();
    const QSet<QString> gesehen = co_await laden;
    while (self && m_naechster < m_wege.size()) {
        const AnreiseWegHinweis h = m_wege[m_naechster++];
        const QString key = AnreiseWegGesehen::eintrag(h.terminId, h.gesendetAm);
        if (gesehen.contains(key))
            continue;
        auto holen = dienst()->anreiseLinkWeg(h.terminId);
        const AnreiseLinkErgebnis<AnreiseLinkWeg> weg = co_await holen;
        if (!self)
            break;
        if (!weg.wert)
            continue;
        auto merken = AnreiseWegGesehen::merken(key);
        co_await merken;
        co_return std::make_pair(h, *weg.wert);
    }
    co_return std::nullopt;
}

} // namespace norvana
