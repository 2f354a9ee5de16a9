#include "services/tickets/ProblemBerichtSteuerung.h"

#include "basis/LoggerService.h"
#include "models/Rueckmeldung.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"

namespace norvana {

ProblemBerichtSteuerung::ProblemBerichtSteuerung(ApiService& api, QObject* parent) : QObject(parent), m_api(&api) {}

std::unique_ptr<ProblemBerichtSteuerung> ProblemBerichtSteuerung::standard()
{
    return std::make_unique<ProblemBerichtSteuerung>(Dienste::hole<ApiService>());
}

QCoro::Task<bool> ProblemBerichtSteuerung::senden(QString beschreibung)
{
    if (m_sendet || !m_api)
        co_return false;
    QPointer<ProblemBerichtSteuerung> self(this);
    m_sendet = true;
    emit geaendert();
    bool gesendet = false;
    try {
        auto anfrage = m_api->werkzeuge().fehlerBerichtSenden(std::move(beschreibung));
        const ApiErgebnis<Rueckmeldung> rueckmeldung = co_await anfrage;
        gesendet = rueckmeldung && rueckmeldung->erfolg;
    } catch (...) {
        // The call reports failures in its reply; anything raised counts as one all the same.
        qDebug().noquote() << QStringLiteral("[ProblemReport] send failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception());
    }
    if (!self)
        co_return false;
    if (!gesendet) {
        m_sendet = false;
        emit geaendert();
    }
    co_return gesendet;
}

void ProblemBerichtSteuerung::freigeben()
{
    if (!m_sendet)
        return;
    m_sendet = false;
    emit geaendert();
}

} // namespace norvana
