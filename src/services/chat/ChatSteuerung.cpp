#include "services/chat/ChatSteuerung.h"
#include "services/chat/ChatSteuerungIntern.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/network/NetworkInfoService.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/Zeitgeber.h"

namespace norvana {

using namespace chatsteuerungintern;

ChatSteuerung::ChatSteuerung(MitgliedSitzung* sitzung, QObject* parent)
    : QObject(parent), m_sitzung(sitzung), m_kontext(std::make_shared<Kontext>()),
      m_typingTimer(std::make_unique<Zeitgeber>()), m_markReadTimer(std::make_unique<Zeitgeber>()),
      m_callDurationTimer(std::make_unique<Zeitgeber>())
{
    m_kontext->steuerung = this;
    m_kontext->sitzung = sitzung;

    m_typingTimer->setEinmalig(true);
    connect(m_typingTimer.get(), &Zeitgeber::timeout, this, [this] {
        m_typingUser.reset();
        aktualisieren();
    });
    m_markReadTimer->setEinmalig(true);
    connect(m_markReadTimer.get(), &Zeitgeber::timeout, this, [this] { _markMessagesAsRead(); });
    connect(m_callDurationTimer.get(), &Zeitgeber::timeout, this, [this] {
        ++m_callDuration;
        aktualisieren();
    });
}

void ChatSteuerung::starten()
{
    // Until the chat start answers, this window has no conversation.
    if (m_sitzung)
        m_sitzung->chatGespraechSetzen(std::nullopt);
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    m_anrufAbos << connect(&anruf, &VoiceCallService::callStateStream, this, &ChatSteuerung::_callStateChanged);
    m_anrufAbos << connect(&anruf, &VoiceCallService::callFailureStream, this, &ChatSteuerung::_callFailure);
    aktualisieren();
    _initChat();
    m_pause.taktSetzen(QStringLiteral("supportStatus"), std::chrono::seconds(30), [this] { _loadSupportStatus(); },
                       true);
    m_pause.taktSetzen(QStringLiteral("netzStatus"), std::chrono::seconds(15), [this] { _updateNetworkStatus(); },
                       true);
}

ChatSteuerung::~ChatSteuerung()
{
    // From here on a send that ends finds the window gone and keeps failures in the store.
    m_kontext->steuerung = nullptr;
    if (m_sitzung && m_gespraechGesetzt)
        m_sitzung->chatGespraechSetzen(std::nullopt);
    // Waiting messages leave now, in the background; the queue's copies outlive the window.
    if (m_warteschlange) {
        m_warteschlange->sofortSenden();
        m_warteschlange->entsorgen();
    }
    m_typingTimer->stop();
    m_markReadTimer->stop();
    if (m_countdownTimer)
        m_countdownTimer->stop();
    m_callDurationTimer->stop();
    for (const QMetaObject::Connection& abo : std::as_const(m_abos))
        QObject::disconnect(abo);
    m_abos.clear();
    for (const QMetaObject::Connection& abo : std::as_const(m_anrufAbos))
        QObject::disconnect(abo);
    m_anrufAbos.clear();
    // The call and its ring time-out go on without the window.
    m_pause.dispose();
    // The channel and the joined conversation belong to the main window.
}

QString ChatSteuerung::mitgliedernummer() const
{
    return m_sitzung ? m_sitzung->mitgliedernummer() : QString();
}

QString ChatSteuerung::mitgliedName() const
{
    return m_sitzung ? m_sitzung->name() : QString();
}

std::optional<qint64> ChatSteuerung::conversationId() const
{
    return m_sitzung ? m_sitzung->chatGespraech() : std::nullopt;
}

const AppLocalizations* ChatSteuerung::_l10n() const
{
    return AppLocalizations::of(this);
}

int ChatSteuerung::zeileVon(quint64 schluessel) const
{
    for (int i = 0; i < m_messages.size(); ++i)
        if (m_messages[i].schluessel == schluessel)
            return i;
    return -1;
}

void ChatSteuerung::_neuerSchluessel(ChatZeile& zeile)
{
    zeile.schluessel = m_naechsterSchluessel++;
}

void ChatSteuerung::vorschau(QList<ChatZeile> zeilen, QList<WartendeNachricht> wartende)
{
    // A row shown before keeps its key.
    QHash<QString, quint64> bisher;
    for (const ChatZeile& alt : std::as_const(m_messages))
        if (alt.idText)
            bisher.insert((alt.idIstZahl ? QStringLiteral("n") : QStringLiteral("t")) + *alt.idText, alt.schluessel);
    for (ChatZeile& z : zeilen) {
        if (z.schluessel != 0)
            continue;
        if (z.idText)
            z.schluessel = bisher.value((z.idIstZahl ? QStringLiteral("n") : QStringLiteral("t")) + *z.idText);
        if (z.schluessel == 0)
            _neuerSchluessel(z);
    }
    m_messages = std::move(zeilen);
    m_vorschauWartende = std::move(wartende);
    m_isLoading = false;
    emit zeilenNeu();
    aktualisieren();
}

QList<WartendeNachricht> ChatSteuerung::wartende() const
{
    if (m_vorschauWartende)
        return *m_vorschauWartende;
    if (!conversationId() || !m_warteschlange)
        return {};
    return m_warteschlange->fuerGespraech(*conversationId());
}

void ChatSteuerung::eingabeGeaendert(const QString& text)
{
    if (text == m_eingabe)
        return;
    m_eingabe = text;
    onTyping();
    onInputChanged(text);
}

void ChatSteuerung::setzeEingabe(const QString& text)
{
    m_eingabe = text;
    emit eingabeGesetzt(text);
}

void ChatSteuerung::_showError(const QString& text)
{
    m_letzterFehler = text;
    emit fehler(text);
}

void ChatSteuerung::_hinweis(const QString& text, int dauerMs, bool info)
{
    m_letzterHinweis = text;
    emit hinweis(text, dauerMs, info);
}

void ChatSteuerung::aktualisieren()
{
    emit geaendert();
}

QCoro::Task<> ChatSteuerung::_loadSupportStatus()
{
    QPointer<ChatSteuerung> self(this);
    try {
        auto t = Dienste::hole<ApiService>().chat().getSupportStatus();
        const ApiErgebnis<SupportStatusAntwort> ergebnis = co_await t;
        const SupportStatusAntwort antwort = ergebnis.wert().value_or(SupportStatusAntwort{});
        if (!self || !antwort.kopf.erfolg)
            co_return;
        m_supportOnline = antwort.anyOnline;
        auto gegenueber = [this](const SupportGegenueber& g) {
            m_supportName = g.name.value_or(QStringLiteral("Support"));
            if (g.role)
                m_supportRole = *g.role;
        };
        if (m_supportOnline) {
            if (antwort.ersterOnline)
                gegenueber(*antwort.ersterOnline);
            m_secondsSinceActive.reset();
        } else if (antwort.zuletztAktiv) {
            gegenueber(*antwort.zuletztAktiv);
            m_secondsSinceActive = antwort.zuletztAktiv->secondsSinceActive;
        }
        m_imTermin = antwort.imTermin;
        m_terminBis = m_imTermin ? chatZeit(antwort.terminBis) : std::nullopt;
        aktualisieren();
        logger().debug(tag, QStringLiteral("LiveChat: Support status loaded - online: ") + wahrText(m_supportOnline)
                                + QStringLiteral(", seconds: ")
                                + (m_secondsSinceActive ? QString::number(*m_secondsSinceActive)
                                                        : QStringLiteral("null")));
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _loadSupportStatus error: ")
                                + logText(std::current_exception()));
    }
}

QCoro::Task<> ChatSteuerung::_updateNetworkStatus()
{
    QPointer<ChatSteuerung> self(this);
    try {
        auto t = Dienste::hole<NetworkInfoService>().getNetworkInfo();
        const Json roh = co_await t;
        if (!self)
            co_return;
        const NetzAuskunft info = NetzAuskunft::ausJson(roh);
        m_connectionType = info.connectionType.isEmpty() ? QStringLiteral("unknown") : info.connectionType;
        m_networkQuality = info.quality.isEmpty() ? QStringLiteral("offline") : info.quality;
        aktualisieren();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _updateNetworkStatus error: ")
                                + logText(std::current_exception()));
    }
}

} // namespace norvana
