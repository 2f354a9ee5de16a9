#include "services/termine/AlleinAntwortSteuerung.h"

#include "services/Dienste.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/TerminService.h"
#include "services/termine/TerminTeile.h"

namespace norvana {

AlleinAntwortSteuerung::AlleinAntwortSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr)
{
}

void AlleinAntwortSteuerung::setzen(const QString& schluessel, AlleinAntwortStand stand)
{
    m_staende.insert(schluessel, std::move(stand));
    emit geaendert(schluessel);
}

void AlleinAntwortSteuerung::losschicken(Termin termin, int antwort, std::optional<QString> grund,
                                         std::optional<QString> text)
{
    laufenLassen(senden(std::move(termin), antwort, std::move(grund), std::move(text)), this, &m_laufend);
}

QCoro::Task<> AlleinAntwortSteuerung::senden(Termin termin, int antwort, std::optional<QString> grund,
                                             std::optional<QString> text)
{
    const QString k = termin.schluessel();
    AlleinAntwortStand stand = m_staende.value(k);
    if (stand.beschaeftigt)
        co_return;
    TerminService* dienst = m_eigenerDienst ? &Dienste::hole<TerminService>() : m_service.data();
    if (!dienst)
        co_return;
    QPointer<AlleinAntwortSteuerung> self(this);
    stand.beschaeftigt = true;
    setzen(k, stand);
    auto anfrage = dienst->alleinAntworten(termin.id, antwort, grund, text);
    const AlleinAntwort r = co_await anfrage;
    if (!self)
        co_return;
    switch (r.ergebnis) {
    case AlleinErgebnis::notiert: {
        AlleinAntwort a = r;
        if (!a.entschieden)
            a.entschieden = antwort == 1 ? QStringLiteral("wahrgenommen") : QStringLiteral("nicht_wahrgenommen");
        if (!a.markiertWeg)
            a.markiertWeg = QStringLiteral("app");
        if (!a.markiertAm)
            a.markiertAm = terminJetzt();
        stand.antwort = a;
        break;
    }
    case AlleinErgebnis::schonEntschieden:
        if (r.entschieden)
            stand.antwort = r;
        break;
    case AlleinErgebnis::nichtFuerMich:
    case AlleinErgebnis::abgelaufen:
        alleinNichtFuerMich().hinzufuegen(k);
        break;
    case AlleinErgebnis::fehler:
        // The question stays open and can be answered again.
        stand.beschaeftigt = false;
        setzen(k, stand);
        emit beantwortet(k, r.ergebnis);
        co_return;
    }
    setzen(k, stand);
    emit beantwortet(k, r.ergebnis);
    if (m_fertig) {
        auto fertig = m_fertig(termin);
        co_await fertig;
        if (!self)
            co_return;
    }
    stand = m_staende.value(k);
    stand.beschaeftigt = false;
    setzen(k, stand);
}

} // namespace norvana
