#include "services/werkzeuge/RechnerSteuerung.h"

#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/api/RechnerVerlaufKlient.h"

namespace norvana {

RechnerSteuerung::RechnerSteuerung(ApiService& api, QObject* parent) : QObject(parent), m_api(&api) {}

std::unique_ptr<RechnerSteuerung> RechnerSteuerung::standard()
{
    return std::make_unique<RechnerSteuerung>(Dienste::hole<ApiService>());
}

QCoro::Task<> RechnerSteuerung::merken(QString ausdruck, QString ergebnis)
{
    if (!m_api)
        co_return;
    QPointer<RechnerSteuerung> self(this);
    auto t = rechnerVerlaufHinzu(*m_api, std::move(ausdruck), std::move(ergebnis));
    const RechnerVerlaufAntwort a = co_await t;
    if (!self)
        co_return;
    if (!a.erfolg) {
        ++m_stand.ungespeichert;
        m_stand.letzteMeldung = a.meldung;
        emit geaendert();
    } else if (m_stand.offen) {
        auto neu = laden();
        co_await neu;
    }
}

QCoro::Task<> RechnerSteuerung::umschalten()
{
    m_stand.offen = !m_stand.offen;
    emit geaendert();
    if (m_stand.offen) {
        auto t = laden();
        co_await t;
    }
}

void RechnerSteuerung::schliessen()
{
    if (!m_stand.offen)
        return;
    m_stand.offen = false;
    emit geaendert();
}

QCoro::Task<> RechnerSteuerung::laden()
{
    if (!m_api)
        co_return;
    QPointer<RechnerSteuerung> self(this);
    m_stand.laedt = true;
    emit geaendert();
    auto t = rechnerVerlaufListe(*m_api);
    const RechnerVerlaufAntwort a = co_await t;
    if (!self)
        co_return;
    m_stand.laedt = false;
    if (a.erfolg) {
        m_stand.ladeFehler.reset();
        m_stand.eintraege = a.eintraege;
        m_stand.geladen = true;
    } else {
        m_stand.ladeFehler = a.meldung;
    }
    emit geaendert();
}

QCoro::Task<bool> RechnerSteuerung::loeschen(qint64 id)
{
    if (!m_api)
        co_return false;
    QPointer<RechnerSteuerung> self(this);
    auto t = rechnerVerlaufLoeschen(*m_api, id);
    const RechnerVerlaufAntwort a = co_await t;
    if (!self)
        co_return false;
    if (!a.erfolg) {
        emit fehlgeschlagen(a.meldung);
        co_return false;
    }
    m_stand.eintraege.removeIf([id](const RechnerEintrag& e) { return e.id == id; });
    emit geaendert();
    co_return true;
}

QCoro::Task<bool> RechnerSteuerung::leeren()
{
    if (!m_api)
        co_return false;
    QPointer<RechnerSteuerung> self(this);
    auto t = rechnerVerlaufLeeren(*m_api);
    const RechnerVerlaufAntwort a = co_await t;
    if (!self)
        co_return false;
    if (!a.erfolg) {
        emit fehlgeschlagen(a.meldung);
        co_return false;
    }
    m_stand.eintraege.clear();
    emit geaendert();
    co_return true;
}

} // namespace norvana
