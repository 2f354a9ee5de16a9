#include "services/termine/TreffpunktSteuerung.h"

#include "services/Dienste.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/TerminService.h"

#include <exception>

namespace norvana {

TreffpunktSteuerung::TreffpunktSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr)
{
}

QCoro::Task<TreffpunktErgebnis> TreffpunktSteuerung::senden(Termin termin, int nummer, QString text)
{
    const QString k = termin.schluessel();
    if (m_laufend.contains(k))
        co_return TreffpunktErgebnis{.laeuftSchon = true};
    TerminService* dienst = m_eigenerDienst ? Dienste::vorhanden<TerminService>() : m_service.data();
    QPointer<TreffpunktSteuerung> self(this);
    m_laufend.insert(k);
    emit geaendert(k);
    TreffpunktErgebnis e;
    try {
        if (!dienst)
            throw std::runtime_error("no appointment client");
        auto anfrage = treffpunktSenden(*dienst, std::move(termin), nummer, std::move(text));
        e.antwort = co_await anfrage;
    } catch (const std::exception& f) {
        e.antwort = {false, QString::fromUtf8(f.what())};
    }
    if (!self)
        co_return e;
    m_laufend.remove(k);
    emit geaendert(k);
    emit beantwortet(k, e.antwort.ok, e.antwort.meldung);
    co_return e;
}

void TreffpunktSteuerung::losschicken(Termin termin, int nummer, QString text,
                                      std::function<void(const TreffpunktErgebnis&)> danach)
{
    auto lauf = [](QPointer<TreffpunktSteuerung> self, Termin termin, int nummer, QString text,
                   std::function<void(const TreffpunktErgebnis&)> danach) -> QCoro::Task<> {
        auto senden = self->senden(std::move(termin), nummer, std::move(text));
        const TreffpunktErgebnis e = co_await senden;
        if (self && danach)
            danach(e);
    };
    laufenLassen(lauf(this, std::move(termin), nummer, std::move(text), std::move(danach)), this, &m_runs);
}

} // namespace norvana
