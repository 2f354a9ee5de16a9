#include "services/termine/CheckinBereichSteuerung.h"

#include "models/termine/Termin.h"
#include "services/background/HintergrundPause.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/CheckinSteuerung.h"
#include "services/termine/TerminService.h"
#include "utils/Json.h"
#include "services/termine/TerminTeile.h"

#include <chrono>

namespace norvana {

CheckinBereichSteuerung::CheckinBereichSteuerung(TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_pause(new HintergrundPause(this))
{
}

CheckinBereichSteuerung::~CheckinBereichSteuerung()
{
    dispose();
}

void CheckinBereichSteuerung::starten()
{
    if (m_gestartet || m_disposed)
        return;
    m_gestartet = true;
    using std::chrono::milliseconds;
    m_pause->taktSetzen(
        QStringLiteral("termine"), milliseconds(terminePeriodeMs), [this] { losschicken(_laden()); }, true);
    m_pause->taktSetzen(QStringLiteral("lesen"), milliseconds(lesenPeriodeMs), [this] { _lesen(); });
    m_pause->taktSetzen(QStringLiteral("code"), milliseconds(codePeriodeMs), [this] { _codes(); });
}

void CheckinBereichSteuerung::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_pause->dispose();
    for (auto& [schluessel, s] : m_steuerungen) {
        if (!s)
            continue;
        s->dispose();
        s->deleteLater();
    }
    m_steuerungen.clear();
}

void CheckinBereichSteuerung::losschicken(QCoro::Task<> task)
{
    laufenLassen(std::move(task), this, &m_laufend);
}

QList<CheckinSteuerung*> CheckinBereichSteuerung::steuerungen() const
{
    QList<CheckinSteuerung*> alle;
    for (const auto& [schluessel, s] : m_steuerungen)
        if (s)
            alle.append(s);
    return alle;
}

QList<CheckinSteuerung*> CheckinBereichSteuerung::sichtbare() const
{
    QList<CheckinSteuerung*> alle;
    for (CheckinSteuerung* s : steuerungen())
        if (s->sichtbar())
            alle.append(s);
    return alle;
}

CheckinSteuerung* CheckinBereichSteuerung::steuerung(const QString& schluessel) const
{
    for (const auto& [k, s] : m_steuerungen)
        if (k == schluessel)
            return s;
    return nullptr;
}

QCoro::Task<> CheckinBereichSteuerung::_laden()
{
    if (!m_service || m_disposed)
        co_return;
    QPointer<CheckinBereichSteuerung> self(this);
    const QDate heute = terminJetzt().date();
    ApiErgebnis<MeineTermine> antwort = ApiErgebnis<MeineTermine>::fehlschlag(ApiFehlerArt::abgelehnt);
    try {
        auto anfrage = m_service->termineLaden(QStringLiteral("upcoming"), heute.addDays(-1), heute.addDays(1));
        antwort = co_await anfrage;
    } catch (const std::exception&) {
        co_return;
    }
    if (!self || m_disposed)
        co_return;
    // A reply that did not read keeps what is shown.
    if (!antwort)
        co_return;

    QSet<QString> gesehen;
    for (const Termin& gelesen : antwort->termine) {
        std::optional<Termin> termin = gelesen;
        const QString schluessel = termin->schluessel();
        CheckinSteuerung* s = steuerung(schluessel);
        if (!s) {
            if (termin->checkin && termin->checkin->offen() && !m_gesperrt.contains(schluessel)) {
                std::optional<CheckinStand> stand = termin->checkin;
                QPointer<CheckinBereichSteuerung> bereich(this);
                auto* neu = new CheckinSteuerung(
                    m_service, std::move(*termin), std::move(stand),
                    [bereich, schluessel](const QString& ereignis) {
                        if (bereich && !bereich->m_disposed && bereich->m_gruen)
                            bereich->m_gruen(schluessel, ereignis);
                    },
                    this);
                connect(neu, &CheckinSteuerung::geaendert, this, &CheckinBereichSteuerung::geaendert);
                m_steuerungen.emplace_back(schluessel, neu);
                gesehen.insert(schluessel);
            }
            continue;
        }
        gesehen.insert(schluessel);
        std::optional<CheckinStand> neuerStand = termin->checkin;
        s->terminSetzen(std::move(*termin));
        // A load that lags behind what the device already knows never moves it back.
        if (neuerStand && CheckinSteuerung::_rang(neuerStand) < CheckinSteuerung::_rang(s->stand()))
            s->_melden();
        else
            s->_uebernehmen(std::move(neuerStand));
    }

    for (CheckinSteuerung* s : steuerungen()) {
        const bool bleibt = gesehen.contains(s->schluessel()) && !s->disabled() && s->stand() && s->stand()->offen();
        if (bleibt || s->seiteOffen())
            continue;
        entfernen(s);
    }
    _codes();
}

void CheckinBereichSteuerung::entfernen(CheckinSteuerung* s)
{
    const QString schluessel = s->schluessel();
    if (s->disabled())
        m_gesperrt.insert(schluessel);
    std::erase_if(m_steuerungen, [s](const auto& paar) { return paar.second == s; });
    disconnect(s, nullptr, this, nullptr);
    s->dispose();
    s->deleteLater();
}

void CheckinBereichSteuerung::_lesen()
{
    if (m_disposed)
        return;
    for (CheckinSteuerung* s : sichtbare())
        if (!s->seiteOffen())
            losschicken(s->lesen());
}

void CheckinBereichSteuerung::_codes()
{
    if (m_disposed)
        return;
    // The cards look again too: a code that has just expired is no longer shown.
    emit geaendert();
    const QDateTime jetzt = terminJetzt();
    for (CheckinSteuerung* s : sichtbare())
        losschicken(s->codeSicherstellen(jetzt));
}

} // namespace norvana
