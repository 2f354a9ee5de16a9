#include "services/termine/AnreiseWegSteuerung.h"

#include "services/Dienste.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/TerminAmTag.h"
#include "services/termine/TerminService.h"
#include "services/termine/TerminTeile.h"

namespace norvana {

AnreiseWegSteuerung::AnreiseWegSteuerung(AnreiseWegHinweis hinweis, AnreiseLinkWeg weg, TerminService* service,
                                         QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr), m_hinweis(std::move(hinweis)),
      m_weg(std::move(weg))
{
}

TerminService* AnreiseWegSteuerung::dienst() const
{
    return m_eigenerDienst ? Dienste::vorhanden<TerminService>() : m_service.data();
}

bool AnreiseWegSteuerung::wechselnErlaubt() const
{
    return !m_rechnet && m_weg.aenderbar && !m_gesperrt;
}

void AnreiseWegSteuerung::wechselnLosschicken(QString wort)
{
    laufenLassen(wechseln(std::move(wort)), this, &m_laufend);
}

void AnreiseWegSteuerung::karteLosschicken()
{
    laufenLassen(karte(), this, &m_laufend);
}

QCoro::Task<> AnreiseWegSteuerung::wechseln(QString wort)
{
    if (m_rechnet || wort == m_weg.wie)
        co_return;
    QPointer<AnreiseWegSteuerung> self(this);
    m_rechnet = wort;
    m_fehler = false;
    emit geaendert();
    AnreiseLinkErgebnis<AnreiseLinkWeg> e;
    if (TerminService* d = dienst()) {
        try {
            auto laden = d->anreiseLinkWeg(m_weg.terminId, wort);
            e = co_await laden;
        } catch (...) {
            e = {};
        }
    }
    if (!self)
        co_return;
    m_rechnet.reset();
    if (!e.wert) {
        if (e.status == 409 || e.status == 404)
            m_gesperrt = true;
        else
            m_fehler = true;
    } else {
        m_weg = *e.wert;
        anreiseBeantwortet().erhoehen();
        emit neuerWeg();
    }
    emit geaendert();
}

QCoro::Task<> AnreiseWegSteuerung::karte()
{
    if (m_karteLaedt)
        co_return;
    QPointer<AnreiseWegSteuerung> self(this);
    m_karteLaedt = true;
    emit geaendert();
    std::optional<Termin> termin;
    if (TerminService* d = dienst()) {
        auto holen = terminAmTag(*d, m_weg.terminId, m_hinweis.terminDate.value_or(terminJetzt()));
        termin = co_await holen;
    }
    if (!self)
        co_return;
    m_karteLaedt = false;
    if (!termin) {
        m_fehler = true;
        emit geaendert();
        co_return;
    }
    emit geaendert();
    emit karteBereit(*termin);
}

} // namespace norvana
