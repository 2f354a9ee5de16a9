#include "services/termine/CheckinSteuerung.h"

#include "services/termine/TerminService.h"

namespace norvana {

namespace {
constexpr qint64 csWiederholenNachSek = 10;
}

CheckinSteuerung::CheckinSteuerung(TerminService* service, Termin termin, std::optional<CheckinStand> stand,
                                   Rueckruf bereich, QObject* parent)
    : QObject(parent), m_service(service), m_termin(std::move(termin)), m_stand(std::move(stand)),
      m_bereich(std::move(bereich))
{
}

CheckinSteuerung::~CheckinSteuerung() = default;

std::optional<QString> CheckinSteuerung::codeArtFuer(const std::optional<CheckinStand>& stand)
{
    if (!stand)
        return std::nullopt;
    if (stand->phase == QLatin1String("bereit"))
        return QStringLiteral("checkin");
    if (stand->phase == QLatin1String("laeuft"))
        return QStringLiteral("checkout");
    return std::nullopt;
}

std::optional<QString> CheckinSteuerung::codeArt() const
{
    return codeArtFuer(m_stand);
}

bool CheckinSteuerung::sichtbar() const
{
    return !m_disabled && m_stand && m_stand->offen();
}

int CheckinSteuerung::_rang(const std::optional<CheckinStand>& stand)
{
    if (!stand)
        return 0;
    if (stand->phase == QLatin1String("bereit"))
        return 1;
    if (stand->phase == QLatin1String("laeuft"))
        return 2;
    if (stand->phase == QLatin1String("fertig") || stand->phase == QLatin1String("auto_geschlossen"))
        return 3;
    return 0;
}

std::optional<CheckinCode> CheckinSteuerung::gueltigerCode(const QDateTime& jetzt,
                                                           const std::optional<QString>& art) const
{
    if (!m_code || !art || m_code->art != *art || m_code->abgelaufenUm(jetzt))
        return std::nullopt;
    return m_code;
}

QCoro::Task<> CheckinSteuerung::lesen()
{
    if (m_disabled || !m_service)
        co_return;
    QPointer<CheckinSteuerung> self(this);
    auto anfrage = m_service->checkinLesen(m_termin.id, m_termin.participantUserId);
    CheckinLesung lesung = co_await anfrage;
    if (!self || m_disposed || !lesung.erreicht)
        co_return;
    if (!lesung.stand && (lesung.status == 404 || lesung.status == 400))
        m_disabled = true;
    _uebernehmen(std::move(lesung.stand));
}

QCoro::Task<> CheckinSteuerung::codeSicherstellen(QDateTime jetzt)
{
    const std::optional<QString> art = codeArt();
    if (!sichtbar() || !art || m_busy || !m_service)
        co_return;
    if (gueltigerCode(jetzt, art))
        co_return;
    if (m_retry && jetzt < *m_retry)
        co_return;
    m_busy = true;
    // Told both ways: a card shows its code as loading only while it is on its way.
    _melden();
    QPointer<CheckinSteuerung> self(this);
    try {
        auto anfrage = m_service->checkinCode(m_termin.id, *art, jetzt, m_termin.participantUserId);
        CheckinCodeErgebnis ergebnis = co_await anfrage;
        if (!self)
            co_return;
        if (m_disposed) {
            m_busy = false;
            co_return;
        }
        if (!ergebnis.code) {
            m_retry = jetzt.addSecs(csWiederholenNachSek);
            if (ergebnis.status == 400 || ergebnis.status == 404) {
                m_disabled = true;
            } else if (ergebnis.status == 409) {
                auto neuLesen = lesen();
                co_await neuLesen;
                if (!self)
                    co_return;
            }
        } else {
            m_retry.reset();
            // The state may have moved on while the request was out.
            if (codeArt() == ergebnis.code->art)
                m_code = std::move(ergebnis.code);
        }
        m_busy = false;
        _melden();
    } catch (...) {
        if (self) {
            m_busy = false;
            _melden();
        }
        throw;
    }
}

void CheckinSteuerung::_uebernehmen(std::optional<CheckinStand> stand)
{
    const QString alt = m_stand ? m_stand->phase : QString();
    m_stand = std::move(stand);
    const std::optional<QString> art = codeArt();
    if (m_code && (!art || m_code->art != *art))
        m_code.reset();
    const QString neu = m_stand ? m_stand->phase : QString();
    QString ereignis;
    if (alt == QLatin1String("bereit") && neu == QLatin1String("laeuft"))
        ereignis = QStringLiteral("checkin");
    else if ((alt == QLatin1String("bereit") || alt == QLatin1String("laeuft")) && neu == QLatin1String("fertig"))
        ereignis = QStringLiteral("checkout");
    if (!ereignis.isEmpty() && !m_disposed) {
        // A copy: the page it reaches may clear its callback while it runs.
        const Rueckruf rueckruf = m_seite ? m_seite : m_bereich;
        if (rueckruf)
            rueckruf(ereignis);
    }
    _melden();
}

void CheckinSteuerung::_melden()
{
    if (!m_disposed)
        emit geaendert();
}

void CheckinSteuerung::dispose()
{
    m_disposed = true;
    m_seite = {};
    m_bereich = {};
    disconnect(this, &CheckinSteuerung::geaendert, nullptr, nullptr);
}

} // namespace norvana
