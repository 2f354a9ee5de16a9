#include "services/calls/AnrufSystemkarte.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/calls/AnrufVordergrund.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"

#include <QPointer>

namespace norvana {

namespace {

const QString kartenTag = QStringLiteral("CALL");

bool laeuft(CallState s)
{
    return s == CallState::calling || s == CallState::connecting || s == CallState::inCall;
}

} // namespace

AnrufSystemkarte::AnrufSystemkarte(VoiceCallService* dienst) : m_dienst(dienst) {}

VoiceCallService* AnrufSystemkarte::dienst() const
{
    return m_dienst ? m_dienst : Dienste::vorhanden<VoiceCallService>();
}

void AnrufSystemkarte::texte(QString anrufLaeuft, QString auflegen, QString videoanrufLaeuft, QString bildWechseln)
{
    m_anrufLaeuft = std::move(anrufLaeuft);
    m_auflegen = std::move(auflegen);
    m_videoanrufLaeuft = std::move(videoanrufLaeuft);
    m_bildWechseln = std::move(bildWechseln);
}

void AnrufSystemkarte::didChangeAppLifecycleState(AppLebenszustand zustand)
{
    m_imVordergrund = zustand == AppLebenszustand::resumed;
    _pruefen();
}

qint64 AnrufSystemkarte::_startzeitMs() const
{
    VoiceCallService* d = dienst();
    if (!d || !d->connectedAt().isValid())
        return -1;
    return d->connectedAt().toMSecsSinceEpoch();
}

void AnrufSystemkarte::_pruefen()
{
    VoiceCallService* d = dienst();
    const bool anruf = d && laeuft(d->callState());
    if (anruf && m_imVordergrund && !m_erlaubnisGefragt) {
        m_erlaubnisGefragt = true;
        auto t = _erlaubnisFragen();
        Q_UNUSED(t);
    }
    const bool soll = anruf && !m_imVordergrund && !m_anrufLaeuft.isEmpty();
    if (soll == m_gezeigt) {
        _standSenden();
        return;
    }
    m_gezeigt = soll;
    if (soll) {
        m_startMs = _startzeitMs();
        m_guete = d->anrufGuete();
        m_fernSpur = d->fernVideoSpur();
        m_eigeneSpur = d->eigeneVideoSpur();
        auto t = AnrufVordergrund::zeigen(d->isVideoCall(), m_anrufLaeuft, m_auflegen, m_videoanrufLaeuft,
                                          m_bildWechseln, m_startMs, m_guete, m_fernSpur, m_eigeneSpur);
        Q_UNUSED(t);
    } else {
        m_startMs = -1;
        m_guete = -1;
        m_fernSpur.clear();
        m_eigeneSpur.clear();
        auto t = AnrufVordergrund::verbergen();
        Q_UNUSED(t);
    }
    Dienste::hole<LoggerService>().info(
        kartenTag, QStringLiteral("AnrufSystemkarte: Fenster ") + (soll ? QStringLiteral("gezeigt") : QStringLiteral("verborgen")));
}

QCoro::Task<> AnrufSystemkarte::_erlaubnisFragen()
{
    QPointer<AnrufSystemkarte> self(this);
    auto frage = AnrufVordergrund::systemfensterErlaubt();
    const bool erlaubt = co_await frage;
    if (!self || erlaubt)
        co_return;
    Dienste::hole<LoggerService>().info(kartenTag, QStringLiteral("AnrufSystemkarte: Anruffenster nicht erlaubt"));
    if (!m_anruffensterFragen) {
        m_anruffensterFragen = true;
        emit anruffensterFragenGeaendert(true);
    }
}

void AnrufSystemkarte::_standSenden()
{
    VoiceCallService* d = dienst();
    if (!m_gezeigt || !d)
        return;
    const qint64 start = _startzeitMs();
    const int guete = d->anrufGuete();
    const QString fern = d->fernVideoSpur();
    const QString eigen = d->eigeneVideoSpur();
    if (start == m_startMs && guete == m_guete && fern == m_fernSpur && eigen == m_eigeneSpur)
        return;
    m_startMs = start;
    m_guete = guete;
    m_fernSpur = fern;
    m_eigeneSpur = eigen;
    auto t = AnrufVordergrund::systemfensterStand(eigen, fern, guete, start);
    Q_UNUSED(t);
}

} // namespace norvana
