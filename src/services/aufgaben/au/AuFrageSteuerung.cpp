#include "services/aufgaben/au/AuFrageSteuerung.h"

#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/au/AufgabeAuSteuerung.h"
#include "services/telemetry/LaufenLassen.h"

#include <QPointer>

namespace norvana {

AuFrageSteuerung::Fabrik AuFrageSteuerung::fabrik(ApiService* api)
{
    return [api](MitgliedAufgabe aufgabe) { return new AuFrageSteuerung(api, std::move(aufgabe)); };
}

AuFrageSteuerung::AuFrageSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_api(api), m_a(std::move(aufgabe))
{
}

AuFrageSteuerung::~AuFrageSteuerung() = default;

AufgabeAuSteuerung* AuFrageSteuerung::krankmeldung(MitgliedAufgabe aufgabe) const
{
    return new AufgabeAuSteuerung(m_api, std::move(aufgabe));
}

void AuFrageSteuerung::beginnen()
{
    m_sendet = true;
    m_fehler = false;
    emit neuZeichnen();
}

void AuFrageSteuerung::antworten(bool krank)
{
    // One answer at a time.
    if (m_sendet)
        return;
    laufenLassen(antwortSenden(krank));
}

void AuFrageSteuerung::artWaehlen(Art art)
{
    if (m_sendet)
        return;
    laufenLassen(artSenden(art == Art::neu ? QStringLiteral("neu") : QStringLiteral("weiter")));
}

void AuFrageSteuerung::zurKrankmeldung()
{
    if (m_sendet || !m_a.auAufgabeId)
        return;
    laufenLassen(krankmeldungLaden());
}

QCoro::Task<> AuFrageSteuerung::antwortSenden(bool krank)
{
    QPointer<AuFrageSteuerung> self(this);
    beginnen();
    auto t = m_api->aufgaben().frageBeantworten(m_a.id, krank);
    const ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    auto weiter = verarbeiten(antwort);
    co_await weiter;
}

QCoro::Task<> AuFrageSteuerung::artSenden(QString art)
{
    QPointer<AuFrageSteuerung> self(this);
    beginnen();
    auto t = m_api->aufgaben().frageArtWaehlen(m_a.id, art);
    const ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    auto weiter = verarbeiten(antwort);
    co_await weiter;
}

QCoro::Task<> AuFrageSteuerung::verarbeiten(const ApiErgebnis<AufgabeRueckmeldung>& antwort)
{
    QPointer<AuFrageSteuerung> self(this);
    const bool schon = antwort && antwort->schonBeantwortet;
    if (!(antwort && antwort->erfolg) && !schon) {
        m_sendet = false;
        m_fehler = true;
        emit neuZeichnen();
        co_return;
    }
    std::optional<MitgliedAufgabe> stand = antwort->aufgabe;
    const std::optional<MitgliedAufgabe> neu = antwort->auAufgabe;
    if (!stand) {
        auto t = m_api->aufgaben().aufgabe(m_a.id);
        const ApiErgebnis<MitgliedAufgabe> frisch = co_await t;
        if (!self)
            co_return;
        stand = frisch.wert();
    }
    m_sendet = false;
    m_geaendert = true;
    m_schonBeantwortet = schon;
    if (stand)
        m_a = *stand;
    emit neuZeichnen();
    if (neu)
        emit krankmeldungOeffnen(*neu);
}

QCoro::Task<> AuFrageSteuerung::krankmeldungLaden()
{
    QPointer<AuFrageSteuerung> self(this);
    beginnen();
    auto t = m_api->aufgaben().aufgabe(*m_a.auAufgabeId);
    const ApiErgebnis<MitgliedAufgabe> geladen = co_await t;
    if (!self)
        co_return;
    m_sendet = false;
    if (!geladen) {
        m_fehler = true;
        emit neuZeichnen();
        co_return;
    }
    emit neuZeichnen();
    emit krankmeldungOeffnen(*geladen);
}

} // namespace norvana
