#include "services/termine/AlleinFragenSteuerung.h"

#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/TerminService.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

namespace norvana {

AlleinFragenSteuerung::AlleinFragenSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr),
      m_antworten(new AlleinAntwortSteuerung(service, this))
{
    m_antworten->setFertig([this](const Termin& termin) { return _eineFertig(termin); });
}

QCoro::Task<> AlleinFragenSteuerung::laden(QDateTime jetzt)
{
    TerminService* dienst = m_eigenerDienst ? Dienste::vorhanden<TerminService>() : m_service.data();
    if (!dienst)
        throw Fehler(QStringLiteral("no appointment client"));
    QPointer<AlleinFragenSteuerung> self(this);
    auto laden = alleinFragenLaden(*dienst, jetzt);
    const std::optional<QList<Termin>> fragen = co_await laden;
    if (self)
        m_fragen = fragen.value_or(QList<Termin>());
}

QCoro::Task<> AlleinFragenSteuerung::_eineFertig(Termin termin)
{
    QPointer<AlleinFragenSteuerung> self(this);
    m_beantwortet.insert(termin.schluessel());
    alleinFrageBeantwortet().erhoehen();
    if (m_beantwortet.size() < m_fragen.size())
        co_return;
    if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
        auto entfernen = meldungen->terminFrageEntfernen();
        Q_UNUSED(entfernen)
    }
    auto warten = Zeitgeber::warten(schliessenNachMs);
    co_await warten;
    if (self)
        emit fertig();
}

} // namespace norvana
