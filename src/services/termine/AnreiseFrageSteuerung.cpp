#include "services/termine/AnreiseFrageSteuerung.h"

#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/TerminService.h"
#include "utils/Zeitgeber.h"

namespace norvana {

namespace {

bool afOffen(const std::optional<AnreiseWahlStand>& s)
{
    return s && s->offen;
}

} // namespace

AnreiseFrageSteuerung::AnreiseFrageSteuerung(QList<AnreiseLinkFrage> fragen, TerminService* service, QObject* parent)
    : QObject(parent), m_service(service), m_eigenerDienst(service == nullptr), m_fragen(std::move(fragen))
{
    setzen(m_fragen.value(0));
}

TerminService* AnreiseFrageSteuerung::dienst() const
{
    if (m_eigenerDienst)
        return Dienste::vorhanden<TerminService>();
    return m_service.data();
}

bool AnreiseFrageSteuerung::waehlenErlaubt() const
{
    return !m_fertig && !m_sendet && !m_dankeZeigen && m_frage.aenderbar;
}

bool AnreiseFrageSteuerung::zweiSchritte() const
{
    return m_mitTreffpunkt && m_frage.wie.has_value();
}

bool AnreiseFrageSteuerung::tpErledigt() const
{
    return !m_mitTreffpunkt || m_tpFest || !afOffen(m_frage.treffpunkt);
}

void AnreiseFrageSteuerung::setzen(AnreiseLinkFrage frage)
{
    m_frage = std::move(frage);
    m_mitTreffpunkt = afOffen(m_frage.treffpunkt);
    m_tpFest = false;
    m_fehler = false;
    m_dankeZeigen = false;
    m_sendet.reset();
    emit geaendert();
}

QCoro::Task<> AnreiseFrageSteuerung::waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    if (m_sendet || m_dankeZeigen || m_fertig)
        co_return;
    QPointer<AnreiseFrageSteuerung> self(this);
    m_sendet = treffpunkt ? treffpunkt : wie;
    m_fehler = false;
    emit geaendert();
    AnreiseLinkErgebnis<AnreiseLinkFrage> e;
    if (TerminService* d = dienst()) {
        try {
            auto senden = d->anreiseLinkAntworten(m_frage.terminId, treffpunkt, wie);
            e = co_await senden;
        } catch (...) {
            e = {};
        }
    }
    if (!self)
        co_return;
    if (e.wert) {
        anreiseBeantwortet().erhoehen();
        m_frage = *e.wert;
        m_sendet.reset();
        emit geaendert();
        if (!afOffen(m_frage.treffpunkt) && !afOffen(m_frage.wie)) {
            auto d = danke();
            co_await d;
        }
    } else if (e.status == 409 && e.fehler == QStringLiteral("fest") && treffpunkt) {
        m_tpFest = true;
        m_sendet.reset();
        emit geaendert();
        if (!m_frage.wie) {
            auto d = danke();
            co_await d;
        }
    } else if (e.status == 200 || e.status == 404 || e.status == 409) {
        // Answered elsewhere or gone: on to the next.
        anreiseBeantwortet().erhoehen();
        m_sendet.reset();
        weiter();
    } else {
        m_sendet.reset();
        m_fehler = true;
        emit geaendert();
    }
}

void AnreiseFrageSteuerung::losschicken(std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    laufenLassen(waehlen(std::move(treffpunkt), std::move(wie)), this, &m_laufend);
}

QCoro::Task<> AnreiseFrageSteuerung::danke()
{
    QPointer<AnreiseFrageSteuerung> self(this);
    m_dankeZeigen = true;
    emit geaendert();
    emit nachOben();
    auto warten = Zeitgeber::warten(dankeMs);
    co_await warten;
    if (self)
        weiter();
}

void AnreiseFrageSteuerung::weiter()
{
    if (m_fertig)
        return;
    if (m_index + 1 < m_fragen.size()) {
        ++m_index;
        setzen(m_fragen[m_index]);
        emit nachOben();
        return;
    }
    m_fertig = true;
    if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
        auto entfernen = meldungen->anreiseMeldungEntfernen();
        Q_UNUSED(entfernen)
    }
    emit erledigt();
}

} // namespace norvana
