#include "services/chat/ChatSteuerung.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "models/chat/LiveEreignisse.h"
#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/chat/ClipboardImport.h"
#include "services/network/ErrorHelpers.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/chat/ChatVorleser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <deque>

namespace norvana {

namespace {

const QString tag = QStringLiteral("CHAT");
const QString callTag = QStringLiteral("CALL");

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

QString logText(std::exception_ptr e)
{
    return LoggerService::fehlerFuerLog(e);
}

QString jetztText()
{
    return Uhr::jetzt().toString(Qt::ISODateWithMs);
}

QString wahrText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// One upload at a time, in the order they fell due: a later one waits for the running one.
class ChatSteuerung::UploadReihe
{
public:
    struct Warten
    {
        UploadReihe* reihe;
        bool await_ready() const noexcept { return !reihe->m_belegt; }
        void await_suspend(std::coroutine_handle<> h) { reihe->m_wartende.push_back(h); }
        void await_resume() noexcept { reihe->m_belegt = true; }
    };

    Warten eintreten() { return Warten{this}; }
    // Hands the turn to the next waiting upload.
    void verlassen()
    {
        if (m_wartende.empty()) {
            m_belegt = false;
            return;
        }
        const std::coroutine_handle<> naechste = m_wartende.front();
        m_wartende.pop_front();
        naechste.resume();
    }
    bool belegt() const { return m_belegt; }

private:
    bool m_belegt = false;
    std::deque<std::coroutine_handle<>> m_wartende;
};

// What a send needs after the window has gone.
struct ChatSteuerung::Kontext
{
    QPointer<ChatSteuerung> steuerung;
    // The member's number comes from the session at each request; a send after sign-out finds none.
    QPointer<MitgliedSitzung> sitzung;
    // Made at first use; goes with the window and the last send that still needs its files.
    std::shared_ptr<QTemporaryDir> ordner;
    UploadReihe uploads;
};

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

void ChatSteuerung::setzePendingFiles(QStringList dateien)
{
    m_pendingFiles = std::move(dateien);
    aktualisieren();
}

SendeWarteschlange& ChatSteuerung::_warteschlange()
{
    if (!m_warteschlange) {
        std::shared_ptr<Kontext> kontext = m_kontext;
        m_warteschlange = std::make_unique<SendeWarteschlange>(
            [kontext](WartendeNachricht n) { return _wirklichSenden(kontext, std::move(n)); },
            [kontext] {
                if (kontext->steuerung)
                    kontext->steuerung->aktualisieren();
            });
    }
    return *m_warteschlange;
}

QCoro::Task<> ChatSteuerung::_initChat()
{
    QPointer<ChatSteuerung> self(this);
    const QString nummer = mitgliedernummer();
    logger().info(tag, QStringLiteral("LiveChat: _initChat() starting for ") + nummer);
    logger().debug(tag, QStringLiteral("LiveChat: Calling startChat API..."));
    try {
        auto t = Dienste::hole<ApiService>().chat().startChat(nummer);
        const ApiErgebnis<ChatStartAntwort> ergebnis = co_await t;
        if (!self)
            co_return;
        const ChatStartAntwort antwort = ergebnis.wert().value_or(ChatStartAntwort{});
        if (antwort.kopf.erfolg) {
            const std::optional<qint64> id = antwort.conversationId;
            if (m_sitzung) {
                m_sitzung->chatGespraechSetzen(id);
                m_gespraechGesetzt = true;
            }
            logger().info(tag, QStringLiteral("LiveChat: Got conversation_id=")
                                   + (id ? QString::number(*id) : QStringLiteral("null")));
            if (id)
                _gemerktenTextHolen(*id);
            // Live rows that arrive while the history loads are kept (the merge alone would drop them).
            _abonnieren();
            auto laden = _loadMessages();
            co_await laden;
            if (!self)
                co_return;
            auto verbinden = _connectWebSocket();
            co_await verbinden;
            if (!self)
                co_return;
        } else {
            const QString meldung = antwort.kopf.meldung;
            logger().error(tag, QStringLiteral("LiveChat: startChat failed: ") + meldung);
            const AppLocalizations* l10n = _l10n();
            _showError(!meldung.isEmpty() ? meldung : (l10n ? l10n->errorStartingChat() : QString()));
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: _initChat exception: ") + logText(fehler));
        if (self) {
            if (const AppLocalizations* l10n = _l10n())
                _showError(getUserFriendlyError(*l10n, fehler, tag));
        }
    }
    if (!self)
        co_return;
    m_isLoading = false;
    aktualisieren();
    emit gestartet();
}

QCoro::Task<> ChatSteuerung::_loadMessages()
{
    if (!conversationId())
        co_return;
    QPointer<ChatSteuerung> self(this);
    const qint64 id = *conversationId();
    logger().debug(tag, QStringLiteral("LiveChat: _loadMessages() for conversation ") + QString::number(id));
    try {
        auto t = Dienste::hole<ApiService>().chat().getChatMessages(id, mitgliedernummer());
        const ApiErgebnis<ChatVerlaufAntwort> ergebnis = co_await t;
        ChatVerlaufAntwort antwort = ergebnis.wert().value_or(ChatVerlaufAntwort{});
        if (!antwort.kopf.erfolg || !self) {
            logger().warning(tag, QStringLiteral("LiveChat: _loadMessages failed: ") + antwort.kopf.meldung);
            co_return;
        }
        if (antwort.verworfen > 0)
            logger().warning(tag, QStringLiteral("LiveChat: %1 history entries were no message").arg(antwort.verworfen));
        logger().info(tag, QStringLiteral("LiveChat: Loaded %1 messages").arg(antwort.zeilen.size()));
        // The loaded list decides which rows exist and their order; a shown row with
        // the same id keeps its key and what only the window put into it.
        const QList<ChatZeile> vorher = m_messages;
        QList<ChatZeile> neu;
        neu.reserve(antwort.zeilen.size() + vorher.size());
        QList<bool> genommen(vorher.size(), false);
        auto idSchluessel = [](const ChatZeile& z) {
            return (z.idIstZahl ? QStringLiteral("n") : QStringLiteral("t")) + *z.idText;
        };
        QHash<QString, qsizetype> index;
        for (qsizetype i = vorher.size() - 1; i >= 0; --i)
            if (vorher[i].idText)
                index.insert(idSchluessel(vorher[i]), i);
        for (ChatZeile& geladen : antwort.zeilen) {
            qsizetype treffer = -1;
            if (geladen.idText)
                if (const auto it = index.constFind(idSchluessel(geladen)); it != index.cend() && !genommen[*it])
                    treffer = *it;
            if (treffer < 0) {
                _neuerSchluessel(geladen);
                neu.append(std::move(geladen));
                continue;
            }
            genommen[treffer] = true;
            ChatZeile alt = vorher[treffer];
            alt.uebernehmen(geladen);
            neu.append(std::move(alt));
        }
        // Live rows that the history does not know yet stay at the end.
        for (qsizetype i = 0; i < vorher.size(); ++i)
            if (!genommen[i] && vorher[i].idText)
                neu.append(vorher[i]);
        m_messages = std::move(neu);
        emit zeilenNeu();
        aktualisieren();
        emit scrollenZumEnde();
        _ensureCountdownTimer();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _loadMessages exception: ") + logText(std::current_exception()));
    }
}

void ChatSteuerung::_abonnieren()
{
    if (!m_abos.isEmpty())
        return;
    ChatService& chat = Dienste::hole<ChatService>();
    m_abos << connect(&chat, &ChatService::messageStream, this, &ChatSteuerung::_neueNachricht);
    m_abos << connect(&chat, &ChatService::typingStream, this, &ChatSteuerung::_tippen);
    m_abos << connect(&chat, &ChatService::connectionStream, this, [this](bool verbunden) {
        m_isConnected = verbunden;
        aktualisieren();
    });
    m_abos << connect(&chat, &ChatService::errorStream, this,
                      [](const QString& fehler) { qDebug().noquote() << "Chat error: " + fehler; });
    // Call frames only change what this window says; the call service follows them itself.
    m_abos << connect(&chat, &ChatService::callAnswerStream, this, [this](const CallAnswerEvent& e) {
        if (conversationId() && e.conversationId == *conversationId()) {
            m_answererName = e.answererName;
            aktualisieren();
        }
    });
    m_abos << connect(&chat, &ChatService::callRejectedStream, this, &ChatSteuerung::_callRejected);
    m_abos << connect(&chat, &ChatService::callEndedStream, this, &ChatSteuerung::_callEnded);
    m_abos << connect(&chat, &ChatService::callBusyStream, this, &ChatSteuerung::_callBusy);
    m_abos << connect(&chat, &ChatService::readReceiptStream, this, &ChatSteuerung::_lesebestaetigung);
    m_abos << connect(&chat, &ChatService::messageExpiredStream, this, &ChatSteuerung::_abgelaufen);
    m_abos << connect(&chat, &ChatService::reactionUpdateStream, this, &ChatSteuerung::_reaktion);
}

QCoro::Task<> ChatSteuerung::_connectWebSocket()
{
    QPointer<ChatSteuerung> self(this);
    logger().info(tag, QStringLiteral("LiveChat: _connectWebSocket() starting..."));
    ChatService& chat = Dienste::hole<ChatService>();
    _abonnieren();
    const QString nummer = mitgliedernummer();
    logger().info(tag, QStringLiteral("LiveChat: Calling chatService.connect(") + nummer + QLatin1Char(')'));
    auto t = chat.connect(nummer);
    const bool verbunden = co_await t;
    if (!self)
        co_return;
    logger().info(tag, QStringLiteral("LiveChat: connect() returned: ") + wahrText(verbunden));
    if (verbunden && conversationId()) {
        logger().info(tag, QStringLiteral("LiveChat: Joining conversation ") + QString::number(*conversationId()));
        chat.joinConversation(*conversationId());
        m_isConnected = true;
        aktualisieren();
        logger().info(tag, QStringLiteral("LiveChat: Connected and joined successfully!"));
    } else {
        logger().warning(tag, QStringLiteral("LiveChat: Failed to connect or conversationId is null (connected=")
                                  + wahrText(verbunden) + QStringLiteral(", convId=")
                                  + (conversationId() ? QString::number(*conversationId()) : QStringLiteral("null"))
                                  + QLatin1Char(')'));
    }
}

bool ChatSteuerung::_istEigene(const ChatMessage& nachricht) const
{
    // By member number, never by name: staff may carry the member's name.
    const QString nummer = mitgliedernummer();
    if (nummer.isEmpty())
        return false;
    return nachricht.senderMitgliedernummer == nummer || QString::number(nachricht.senderId) == nummer;
}

ChatZeile ChatSteuerung::chatLiveZeile(const ChatMessage& n)
{
    ChatZeile z;
    z.id = n.id;
    z.idText = QString::number(n.id);
    z.idIstZahl = true;
    z.message = n.message;
    z.senderId = n.senderId;
    z.senderName = n.senderName;
    z.senderRole = n.senderRole;
    z.isOwn = false;
    z.createdAt = n.createdAt.toString(Qt::ISODateWithMs);
    z.automatisch = n.automatischeAntwort;
    z.felder = ChatZeile::fId | ChatZeile::fMessage | ChatZeile::fSenderId | ChatZeile::fSenderName
               | ChatZeile::fSenderRole | ChatZeile::fIsOwn | ChatZeile::fCreatedAt | ChatZeile::fAutomatisch;
    return z;
}

void ChatSteuerung::_neueNachricht(const ChatMessage& nachricht)
{
    if (!conversationId() || nachricht.conversationId != *conversationId())
        return;
    if (_istEigene(nachricht)) {
        logger().debug(tag, QStringLiteral("LiveChat: Skipping own WebSocket echo (id: %1)").arg(nachricht.id));
        return;
    }
    ChatZeile zeile = chatLiveZeile(nachricht);
    for (const ChatZeile& z : std::as_const(m_messages)) {
        if (z.gleicheId(zeile)) {
            logger().debug(tag, QStringLiteral("LiveChat: Skipping duplicate message (id: %1)").arg(nachricht.id));
            return;
        }
    }
    _neuerSchluessel(zeile);
    const QString name = chatVorleserName(zeile.toJson(), m_supportName);
    m_messages.append(std::move(zeile));
    emit zeileAngehaengt(int(m_messages.size() - 1));
    aktualisieren();
    if (const AppLocalizations* l10n = _l10n()) {
        m_letzteAnsage = l10n->chatReaderNewMessage(name);
        emit ansage(m_letzteAnsage);
    }
    emit scrollenZumEnde();
}

void ChatSteuerung::_tippen(const TypingEvent& ereignis)
{
    m_typingUser = ereignis.userName;
    m_typingTimer->stop();
    m_typingTimer->start(tippenMs);
    aktualisieren();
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

std::optional<QString> ChatSteuerung::rolleAusNachrichten() const
{
    for (auto it = m_messages.crbegin(); it != m_messages.crend(); ++it) {
        if (it->isOwn)
            continue;
        const QString rolle = it->senderRole.value_or(QString());
        if (!rolle.isEmpty() && rolle != QStringLiteral("mitglied"))
            return rolle;
    }
    return std::nullopt;
}

QCoro::Task<> ChatSteuerung::sendMessage()
{
    const QString text = m_eingabe.trimmed();
    if (!conversationId())
        co_return;
    const QStringList dateien = m_pendingFiles;
    if (text.isEmpty() && dateien.isEmpty())
        co_return;
    _warteschlange().einreihen(dateien, *conversationId(), text);
    setzeEingabe(QString());
    m_pendingFiles = QStringList();
    aktualisieren();
    emit scrollenZumEnde();
}

void ChatSteuerung::_eigeneZeile(ChatZeile zeile)
{
    _neuerSchluessel(zeile);
    m_messages.append(std::move(zeile));
    emit zeileAngehaengt(int(m_messages.size() - 1));
    aktualisieren();
    emit scrollenZumEnde();
}

QCoro::Task<> ChatSteuerung::_wirklichSenden(std::shared_ptr<Kontext> k, WartendeNachricht n)
{
    if (!n.dateien.isEmpty()) {
        // One multipart request carries the files and the text.
        auto hochladen = _uploadFiles(k, n.gespraechId, n.dateien, n.text);
        co_await hochladen;
        co_return;
    }
    if (n.text.isEmpty())
        co_return;
    if (!k->sitzung) {
        _ohneSitzung(k, n.gespraechId, n.text);
        co_return;
    }
    const QString nummer = k->sitzung->mitgliedernummer();
    logger().info(tag, QStringLiteral("LiveChat: _wirklichSenden() - sending to conversation ")
                           + QString::number(n.gespraechId));
    const AppLocalizations* l10n = k->steuerung ? k->steuerung->_l10n() : nullptr;
    if (k->steuerung) {
        k->steuerung->m_isSending = true;
        k->steuerung->aktualisieren();
    }
    std::exception_ptr fehler;
    try {
        auto t = Dienste::hole<ApiService>().chat().sendChatMessage(n.gespraechId, nummer, n.text);
        const ApiErgebnis<ChatSendeAntwort> ergebnis = co_await t;
        const ChatSendeAntwort gesendet = ergebnis.wert().value_or(ChatSendeAntwort{});
        const ChatAntwortKopf& kopf = gesendet.kopf;
        logger().debug(tag, QStringLiteral("LiveChat: sendChatMessage API result: ")
                                + (kopf.erfolg ? QStringLiteral("true") : kopf.erfolgText));
        if (kopf.erfolg) {
            if (k->steuerung) {
                const std::optional<ChatGesendetAntwort>& antwort = gesendet.gesendet;
                ChatZeile z = antwort ? antwort->zeile : ChatZeile();
                z.message = n.text;
                z.senderName = k->steuerung->mitgliedName();
                z.senderRole = QStringLiteral("mitglied");
                z.isOwn = true;
                if (!z.createdAt)
                    z.createdAt = jetztText();
                k->steuerung->_eigeneZeile(std::move(z));
            }
            logger().debug(tag, QStringLiteral("LiveChat: Message sent via API, server will broadcast to others"));
        } else {
            const QString meldung = kopf.meldung;
            logger().error(tag, QStringLiteral("LiveChat: sendChatMessage failed: ") + meldung);
            if (l10n && k->steuerung)
                k->steuerung->_showError(meldung.isEmpty() ? l10n->errorSending() : meldung);
            if (k->steuerung)
                k->steuerung->_textZurueck(n.text, n.gespraechId);
            else
                WarteSpeicher::anhaengen(n.gespraechId, n.text);
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        logger().error(tag, QStringLiteral("LiveChat: _wirklichSenden exception: ") + logText(fehler));
        if (l10n && k->steuerung)
            k->steuerung->_showError(getUserFriendlyError(*l10n, fehler, tag));
        if (k->steuerung)
            k->steuerung->_textZurueck(n.text, n.gespraechId);
        else
            WarteSpeicher::anhaengen(n.gespraechId, n.text);
    }
    if (k->steuerung) {
        k->steuerung->m_isSending = false;
        k->steuerung->aktualisieren();
    }
}

void ChatSteuerung::_ohneSitzung(const std::shared_ptr<Kontext>& k, qint64 gespraechId, const QString& text)
{
    logger().warning(tag, QStringLiteral("LiveChat: not sent, the member is signed out (conversation ")
                              + QString::number(gespraechId) + QLatin1Char(')'));
    if (k->steuerung)
        k->steuerung->_textZurueck(text, gespraechId);
    else
        WarteSpeicher::anhaengen(gespraechId, text);
}

void ChatSteuerung::_textZurueck(const QString& text, qint64 gespraechId)
{
    if (text.isEmpty())
        return;
    if (conversationId() == gespraechId) {
        const QString jetzt = m_eingabe;
        setzeEingabe(jetzt.isEmpty() ? text : jetzt + QLatin1Char('\n') + text);
        aktualisieren();
        return;
    }
    WarteSpeicher::anhaengen(gespraechId, text);
}

void ChatSteuerung::wartendeAbbrechen(const WartendeNachricht& nachricht)
{
    const auto zurueck = _warteschlange().abbrechen(nachricht.id);
    if (!zurueck) {
        if (const AppLocalizations* l10n = _l10n())
            _showError(l10n->chatZuSpaetUnterwegs());
        return;
    }
    const QString jetzt = m_eingabe;
    setzeEingabe(jetzt.isEmpty() ? zurueck->text : zurueck->text + QLatin1Char('\n') + jetzt);
    if (!zurueck->dateien.isEmpty())
        m_pendingFiles = m_pendingFiles + zurueck->dateien;
    aktualisieren();
}

QCoro::Task<> ChatSteuerung::_gemerktenTextHolen(qint64 gespraechId)
{
    const QStringList texte = WarteSpeicher::holenUndLeeren(gespraechId);
    if (texte.isEmpty() || conversationId() != gespraechId)
        co_return;
    const QString jetzt = m_eingabe;
    const QString zurueck = texte.join(QLatin1Char('\n'));
    setzeEingabe(jetzt.isEmpty() ? zurueck : jetzt + QLatin1Char('\n') + zurueck);
    if (const AppLocalizations* l10n = _l10n())
        _hinweis(l10n->chatEntwurfWiederhergestellt(), 3000, false);
    aktualisieren();
}

void ChatSteuerung::aktualisieren()
{
    emit geaendert();
}

QString ChatSteuerung::privaterOrdner()
{
    if (!m_kontext->ordner) {
        auto ordner = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvana-chat-XXXXXX"));
        if (!ordner->isValid())
            return {};
        // Other users of the machine must not read the member's files.
        QFile::setPermissions(ordner->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_kontext->ordner = std::move(ordner);
    }
    return m_kontext->ordner->path();
}
QCoro::Task<> ChatSteuerung::pickFiles()
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    const QString fehler = l10n ? l10n->errorPickingFiles() : QString();
    try {
        if (!dateiwahl)
            co_return;
        auto waehlen = dateiwahl().mehrereWaehlen(
            {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
             QStringLiteral("txt")});
        const QStringList gewaehlt = co_await waehlen;
        if (!self || gewaehlt.isEmpty())
            co_return;
        QStringList dateien;
        for (const QString& pfad : gewaehlt) {
            if (dateien.size() >= maxDateien)
                break;
            if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
                dateien << pfad;
        }
        qint64 summe = 0;
        for (const QString& pfad : std::as_const(dateien))
            summe += QFileInfo(pfad).size();
        if (summe > maxGesamtBytes) {
            _showError(QStringLiteral("Max: 50 MB"));
            co_return;
        }
        // A new choice: what was staged before goes.
        m_pendingFiles = dateien;
        aktualisieren();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: File picker error: ") + logText(std::current_exception()));
        if (self)
            _showError(fehler);
    }
}

QCoro::Task<> ChatSteuerung::pasteFromClipboard()
{
    if (m_isUploading || m_isLoading)
        co_return;
    const QStringList dateien = ClipboardImport::read(privaterOrdner());
    if (dateien.isEmpty())
        co_return;
    auto stellen = stageAttachments(dateien);
    co_await stellen;
}

QCoro::Task<> ChatSteuerung::onKeyboardContentInserted(QByteArray bytes, QString mimeTyp)
{
    if (bytes.isEmpty())
        co_return;
    if (mimeTyp != QStringLiteral("image/png") && mimeTyp != QStringLiteral("image/jpeg"))
        co_return;
    const std::optional<QString> datei = ClipboardImport::writeTemp(bytes, mimeTyp, privaterOrdner());
    if (!datei)
        co_return;
    auto stellen = stageAttachments({*datei});
    co_await stellen;
}

QCoro::Task<> ChatSteuerung::stageAttachments(QStringList dateien)
{
    const QStringList kandidaten = m_pendingFiles + dateien;
    if (kandidaten.size() > maxDateien) {
        _showError(QStringLiteral("Max: 10"));
        co_return;
    }
    try {
        if (const std::optional<QString> fehler = ClipboardImport::validate(kandidaten)) {
            _showError(*fehler);
            co_return;
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: File picker error: ") + logText(fehler));
        if (const AppLocalizations* l10n = _l10n())
            _showError(l10n->errorPickingFiles());
        co_return;
    }
    m_pendingFiles = kandidaten;
    aktualisieren();
}

QCoro::Task<> ChatSteuerung::_uploadFiles(std::shared_ptr<Kontext> k, qint64 gespraechId, QStringList dateien,
                                          QString text)
{
    if (dateien.isEmpty())
        co_return;
    if (!k->sitzung) {
        _ohneSitzung(k, gespraechId, text);
        co_return;
    }
    const QString nummer = k->sitzung->mitgliedernummer();
    // A message that falls due while another upload runs waits for it.
    if (k->steuerung) {
        k->steuerung->m_isUploading = true;
        k->steuerung->aktualisieren();
    }
    auto eintreten = k->uploads.eintreten();
    co_await eintreten;
    const AppLocalizations* l10n = k->steuerung ? k->steuerung->_l10n() : nullptr;
    const QString fallback = l10n ? l10n->errorUploading() : QString();
    std::exception_ptr fehler;
    std::optional<QString> meldung;
    try {
        auto t = Dienste::hole<ApiService>().chat().uploadChatAttachments(
            gespraechId, dateien, text.isEmpty() ? std::nullopt : std::optional<QString>(text), nummer);
        const ApiErgebnis<ChatUploadAntwort> ergebnis = co_await t;
        const ChatUploadAntwort hochgeladen = ergebnis.wert().value_or(ChatUploadAntwort{});
        const ChatAntwortKopf& kopf = hochgeladen.kopf;
        if (kopf.erfolg) {
            if (ChatSteuerung* s = k->steuerung) {
                const std::optional<ChatGesendetAntwort>& antwort = hochgeladen.gesendet;
                if (!antwort)
                    logger().warning(tag, QStringLiteral("LiveChat: upload reply without a readable message"));
                ChatZeile z = antwort ? antwort->zeile : ChatZeile();
                const QString gespeichert = antwort ? antwort->text.value_or(QString()) : QString();
                z.message = gespeichert;
                z.senderName = k->steuerung->mitgliedName();
                z.senderRole = QStringLiteral("mitglied");
                z.isOwn = true;
                z.status = QStringLiteral("sent");
                if (!z.createdAt)
                    z.createdAt = jetztText();
                s->_eigeneZeile(std::move(z));
                if (s->m_isConnected)
                    Dienste::hole<ChatService>().sendMessage(
                        gespraechId, gespeichert.isEmpty() ? QStringLiteral("[Dateien]") : gespeichert);
            }
        } else {
            meldung = kopf.meldung.isEmpty() ? fallback : kopf.meldung;
        }
    } catch (...) {
        fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Upload error: ") + logText(fehler));
        meldung = l10n && k->steuerung ? getUserFriendlyError(*l10n, fehler, tag) : fallback;
    }
    if (meldung) {
        if (ChatSteuerung* s = k->steuerung) {
            if (l10n)
                s->_showError(*meldung);
            s->_textZurueck(text, gespraechId);
            // The files stay staged for another try, ahead of anything staged since.
            QStringList zurueck = dateien;
            for (const QString& pfad : std::as_const(s->m_pendingFiles))
                if (!zurueck.contains(pfad))
                    zurueck << pfad;
            s->m_pendingFiles = zurueck;
        } else if (!text.isEmpty()) {
            WarteSpeicher::anhaengen(gespraechId, text);
        }
    }
    const bool weitere = [&] {
        k->uploads.verlassen();
        return k->uploads.belegt();
    }();
    if (ChatSteuerung* s = k->steuerung) {
        s->m_isUploading = weitere;
        s->aktualisieren();
    }
}

QCoro::Task<std::optional<ChatAnhang>> ChatSteuerung::loadAttachment(ChatAnhangDaten anhang)
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    if (!anhang.idText) {
        if (l10n)
            _showError(l10n->attachmentIdMissing());
        logger().error(tag, QStringLiteral("LiveChat: Download failed - attachment has no id: ")
                                + QString::fromStdString(anhang.toJson().dump()));
        co_return std::nullopt;
    }
    try {
        if (!anhang.id)
            throw FormatFehler(QStringLiteral("Invalid radix-10 number: ") + *anhang.idText);
        auto t = Dienste::hole<ApiService>().chat().downloadChatAttachment(*anhang.id, mitgliedernummer());
        const ApiErgebnis<ChatDownloadAntwort> geladen = co_await t;
        if (!self)
            co_return std::nullopt;
        const ChatDownloadAntwort antwort = geladen.wert().value_or(ChatDownloadAntwort{});
        const ChatAntwortKopf& kopf = antwort.kopf;
        if (!kopf.erfolg) {
            _showError(!kopf.meldung.isEmpty() ? kopf.meldung : (l10n ? l10n->errorDownloading() : QString()));
            co_return std::nullopt;
        }
        ApiChat& api = Dienste::hole<ApiService>().chat();
        auto lesen =
            chatAnhangAusAntwort(antwort.datei, [&api](QString adresse) { return api.chatAnhangStreamLaden(adresse); });
        std::optional<ChatAnhang> ergebnis = co_await lesen;
        if (!self)
            co_return std::nullopt;
        if (!ergebnis && l10n)
            _showError(l10n->fileNotLoaded());
        co_return ergebnis;
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Download error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
    }
    co_return std::nullopt;
}

QCoro::Task<> ChatSteuerung::saveAttachment(ChatAnhangDaten anhang)
{
    if (m_savingAttachmentId)
        co_return;
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    m_savingAttachmentId = anhang.idText.value_or(QString());
    aktualisieren();
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!self)
            co_return;
        if (datei) {
            auto ablegen = dateiAblegen(datei->bytes, datei->dateiname);
            const std::optional<QString> pfad = co_await ablegen;
            if (pfad && anhang.idText && self) {
                m_savedPaths[*anhang.idText] = *pfad;
                aktualisieren();
            }
        }
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: Speichern fehlgeschlagen: ") + logText(std::current_exception()));
        if (self && l10n)
            _showError(l10n->errorSaving());
    }
    if (!self)
        co_return;
    m_savingAttachmentId.reset();
    aktualisieren();
}

bool ChatSteuerung::oeffnenErlaubt(const QString& dateiname)
{
    const qsizetype punkt = dateiname.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return false;
    static const QStringList erlaubt{QStringLiteral("pdf"), QStringLiteral("txt"),  QStringLiteral("png"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                     QStringLiteral("bmp"), QStringLiteral("webp")};
    return erlaubt.contains(dateiname.mid(punkt + 1).toLower());
}

QCoro::Task<> ChatSteuerung::openAttachment(ChatAnhangDaten anhang)
{
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!datei || !self)
            co_return;
        // An empty file or a PDF that is none would open as a blank viewer.
        const bool pdf = QFileInfo(datei->dateiname).suffix().toLower() == QLatin1String("pdf");
        if (datei->bytes.isEmpty() || (pdf && !datei->bytes.startsWith("%PDF-"))) {
            logger().error(
                tag, QStringLiteral("LiveChat: attachment has nothing to show (%1 bytes)").arg(datei->bytes.size()));
            if (l10n)
                _showError(l10n->fileNotLoaded());
            co_return;
        }
        if (!oeffnenErlaubt(datei->dateiname)) {
            // A program or script from the chat is never started; the member may keep it.
            m_letzterHinweis = datei->dateiname;
            emit speichernAnbieten(anhang, datei->dateiname);
            co_return;
        }
        const QString ordner = privaterOrdner();
        if (ordner.isEmpty())
            throw Fehler(QStringLiteral("FileSystemException: no temporary folder"));
        // A name of its own: an attachment opened earlier under the same name may still be shown.
        const QFileInfo name(sichererDateiname(datei->dateiname));
        const QString endung = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
        QString pfad = ordner + QLatin1Char('/') + name.fileName();
        for (int n = 1; QFileInfo::exists(pfad); ++n)
            pfad = ordner + QLatin1Char('/') + name.completeBaseName() + QStringLiteral("(%1)").arg(n) + endung;
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(datei->bytes) != datei->bytes.size()
            || !f.flush())
            throw Fehler(QStringLiteral("FileSystemException: ") + f.errorString());
        f.close();
        if (dateiOeffnen) {
            auto oeffnen = dateiOeffnen(pfad, datei->dateiname);
            co_await oeffnen;
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Download error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
    }
}

void ChatSteuerung::onTyping()
{
    // Every change of the input tells the staff; no throttle.
    if (m_isConnected && conversationId())
        Dienste::hole<ChatService>().sendTyping(*conversationId());
}

void ChatSteuerung::onInputChanged(const QString& text)
{
    if (text.trimmed().size() < 2)
        return;
    m_markReadTimer->stop();
    m_markReadTimer->start(lesenMs);
}

QCoro::Task<> ChatSteuerung::_markMessagesAsRead()
{
    if (!conversationId())
        co_return;
    QPointer<ChatSteuerung> self(this);
    const qint64 gespraech = *conversationId();
    QList<qint64> ids;
    for (const ChatZeile& z : std::as_const(m_messages)) {
        if (z.isOwn || z.status == QStringLiteral("read") || z.geloescht() || !z.idText)
            continue;
        bool ok = false;
        const qint64 zahl = z.idText->toLongLong(&ok);
        if (ok)
            ids << zahl;
    }
    if (ids.isEmpty())
        co_return;
    try {
        auto t = Dienste::hole<ApiService>().chat().markMessagesRead(gespraech, ids, mitgliedernummer());
        const ApiErgebnis<ChatGelesenAntwort> ergebnis = co_await t;
        const ChatGelesenAntwort antwort = ergebnis.wert().value_or(ChatGelesenAntwort{});
        if (!self || !antwort.kopf.erfolg)
            co_return;
        const QString jetzt = jetztText();
        for (int i = 0; i < m_messages.size(); ++i) {
            ChatZeile& z = m_messages[i];
            if (!z.id || !ids.contains(*z.id))
                continue;
            z.status = QStringLiteral("read");
            z.isRead = true;
            if (!z.readAt)
                z.readAt = jetzt;
            if (const auto ende = antwort.ablauf.constFind(QString::number(*z.id)); ende != antwort.ablauf.cend())
                z.expiresAt = *ende;
            emit zeileGeaendert(i);
        }
        aktualisieren();
        _ensureCountdownTimer();
        if (m_isConnected)
            Dienste::hole<ChatService>().sendReadReceipt(gespraech, ids);
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: Mark read error: ") + logText(std::current_exception()));
    }
}

bool ChatSteuerung::countdownLaeuft() const
{
    return m_countdownTimer && m_countdownTimer->isActive();
}

void ChatSteuerung::_ensureCountdownTimer()
{
    if (countdownLaeuft())
        return;
    m_countdownTimer = std::make_unique<Zeitgeber>();
    connect(m_countdownTimer.get(), &Zeitgeber::timeout, this, &ChatSteuerung::_countdownTick);
    m_countdownTimer->start(1000);
}

void ChatSteuerung::_countdownTick()
{
    const QDateTime jetzt = Uhr::jetzt();
    bool zaehlt = false;
    for (int i = 0; i < m_messages.size(); ++i) {
        const ChatZeile& z = m_messages[i];
        if (z.geloescht())
            continue;
        const std::optional<QDateTime> ende = z.ablauf();
        if (ende && *ende > jetzt) {
            zaehlt = true;
            emit zeileGeaendert(i);
        }
    }
    if (zaehlt) {
        aktualisieren();
        return;
    }
    // Stopped, not destroyed: this runs inside the timer's own signal.
    m_countdownTimer->stop();
}

void ChatSteuerung::_lesebestaetigung(const ReadReceiptEvent& e)
{
    if (!conversationId() || e.conversationId != *conversationId())
        return;
    const QString jetzt = jetztText();
    for (int i = 0; i < m_messages.size(); ++i) {
        ChatZeile& z = m_messages[i];
        if (!z.id || !e.messageIds.contains(*z.id))
            continue;
        z.status = e.status;
        if (e.status == QStringLiteral("read")) {
            z.isRead = true;
            if (!z.readAt)
                z.readAt = jetzt;
            if (const auto ende = e.expires.value(QString::number(*z.id)))
                z.expiresAt = *ende;
        }
        emit zeileGeaendert(i);
    }
    aktualisieren();
    _ensureCountdownTimer();
}

void ChatSteuerung::_abgelaufen(const MessageExpiredEvent& e)
{
    if (!conversationId() || e.conversationId != *conversationId())
        return;
    const QString jetzt = jetztText();
    for (int i = 0; i < m_messages.size(); ++i) {
        ChatZeile& z = m_messages[i];
        if (!z.id || !e.messageIds.contains(*z.id))
            continue;
        z.message.reset();
        z.originalMessage.reset();
        z.attachments.clear();
        z.deletedAt = jetzt;
        emit zeileGeaendert(i);
    }
    aktualisieren();
}

void ChatSteuerung::_reaktion(const ReactionUpdateEvent& e)
{
    if (!conversationId() || e.conversationId != *conversationId())
        return;
    for (int i = 0; i < m_messages.size(); ++i) {
        ChatZeile& z = m_messages[i];
        if (z.id != e.messageId)
            continue;
        z.reaction = e.reaction;
        emit zeileGeaendert(i);
        aktualisieren();
        return;
    }
}

QCoro::Task<> ChatSteuerung::reaktionSetzen(quint64 schluessel, std::optional<MessageEmotion> emotion)
{
    const int zeile = zeileVon(schluessel);
    if (zeile < 0)
        co_return;
    QPointer<ChatSteuerung> self(this);
    const std::optional<QString> vorher = m_messages[zeile].reaction;
    const std::optional<QString> neu = emotion ? std::optional<QString>(emotionName(*emotion)) : std::nullopt;
    m_messages[zeile].reaction = neu;
    emit zeileGeaendert(zeile);
    aktualisieren();
    const std::optional<qint64> nachricht = m_messages[zeile].id;
    if (!nachricht || !conversationId())
        co_return;
    const qint64 gespraech = *conversationId();
    // The row may have moved while the request ran.
    auto zuruecknehmen = [&](const QString& text) {
        const int jetzt = zeileVon(schluessel);
        if (jetzt >= 0) {
            m_messages[jetzt].reaction = vorher;
            emit zeileGeaendert(jetzt);
            aktualisieren();
        }
        _showError(text);
    };
    try {
        auto t = Dienste::hole<ApiService>().chat().reactToMessage(gespraech, *nachricht, mitgliedernummer(),
                                                                    neu.value_or(QString()));
        const ApiErgebnis<ChatAntwortKopf> ergebnis = co_await t;
        if (!self)
            co_return;
        const ChatAntwortKopf kopf = ergebnis.wert().value_or(ChatAntwortKopf{});
        if (!kopf.erfolg) {
            zuruecknehmen(QStringLiteral("Reaktion nicht gespeichert: ")
                          + (kopf.meldung.isEmpty() ? QStringLiteral("Der Server hat sie abgelehnt.") : kopf.meldung));
            co_return;
        }
        if (m_isConnected)
            Dienste::hole<ChatService>().sendReactionUpdate(gespraech, *nachricht, neu.value_or(QString()));
    } catch (...) {
        if (self)
            zuruecknehmen(QStringLiteral("Reaktion nicht gespeichert: Keine Verbindung zum Server."));
    }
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

CallState ChatSteuerung::callState() const
{
    return Dienste::hole<VoiceCallService>().callState();
}

bool ChatSteuerung::ringTimeoutLaeuft() const
{
    return m_ringTimeout && m_ringTimeout->isActive();
}

QString ChatSteuerung::anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
                                        bool nachStart)
{
    switch (fehler.value_or(CallStartFailure::unknown)) {
    case CallStartFailure::micPermissionDenied:
        return l10n.callErrorMicPermissionDenied();
    case CallStartFailure::micNotFound:
        return l10n.callErrorMicNotFound();
    case CallStartFailure::turnUnavailable:
        return l10n.callFailed();
    default:
        return nachStart ? l10n.callFailed() : l10n.errorStartingCall();
    }
}

void ChatSteuerung::_callStateChanged(CallState state)
{
    logger().info(callTag, QStringLiteral("LiveChat: VoiceCallService state changed to: ") + callStateName(state));
    if (state == CallState::inCall) {
        _startCallDurationTimer();
    } else if (state == CallState::idle) {
        m_callDurationTimer->stop();
        m_anrufGeradeBeendet = true;
        QPointer<ChatSteuerung> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_anrufGeradeBeendet = false;
        });
    }
    aktualisieren();
}

void ChatSteuerung::_callFailure(CallStartFailure fehler)
{
    if (const AppLocalizations* l10n = _l10n())
        _showError(anrufFehlerText(*l10n, fehler, true));
}

QCoro::Task<> ChatSteuerung::startCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startCall() initiated by member (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!conversationId() || anruf.callState() != CallState::idle) {
        logger().warning(callTag, QStringLiteral("LiveChat: _startCall() aborted - convId: ")
                                      + (conversationId() ? QString::number(*conversationId()) : QStringLiteral("null"))
                                      + QStringLiteral(", status: ") + callStateName(anruf.callState()));
        co_return;
    }
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    try {
        auto t = anruf.startCall(*conversationId());
        const bool gestartet = co_await t;
        if (!gestartet) {
            if (self && l10n)
                _showError(anrufFehlerText(*l10n, anruf.lastStartFailure(), false));
            if (self)
                _endCallCleanup();
            co_return;
        }
        logger().info(callTag, QStringLiteral("LiveChat: Call to support started successfully via VoiceCallService"));
        if (self)
            _armRingTimeout();
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(callTag, QStringLiteral("LiveChat: _startCall() error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
        anruf.endCall();
        if (self)
            _endCallCleanup();
    }
}

QCoro::Task<> ChatSteuerung::startVideoCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startVideoCall() initiated by member"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!conversationId() || anruf.callState() != CallState::idle)
        co_return;
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    // The desktop asks for the camera when the call opens it; the window goes on either way.
    const QString name = m_supportOnline ? m_supportName : QStringLiteral("Support");
    try {
        auto t = anruf.startCall(*conversationId(), true);
        const bool gestartet = co_await t;
        if (!self)
            co_return;
        if (!gestartet) {
            if (l10n)
                _showError(anrufFehlerText(*l10n, anruf.lastStartFailure(), false));
            co_return;
        }
        _armRingTimeout();
        emit videoAnrufZeigen(name);
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(callTag, QStringLiteral("LiveChat: _startVideoCall() error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
        anruf.endCall();
    }
}

void ChatSteuerung::_armRingTimeout()
{
    // A plain timer from the start of the call: an answer that does not connect in time still ends it.
    // It belongs to the call service, so a call that rings on after the window closed still ends.
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (m_ringTimeout)
        m_ringTimeout->deleteLater();
    auto* frist = new Zeitgeber(&anruf);
    frist->setEinmalig(true);
    m_ringTimeout = frist;
    QPointer<ChatSteuerung> self(this);
    connect(frist, &Zeitgeber::timeout, &anruf, [frist, self] {
        frist->deleteLater();
        VoiceCallService& dienst = Dienste::hole<VoiceCallService>();
        const CallState zustand = dienst.callState();
        if (zustand != CallState::calling && zustand != CallState::connecting)
            return;
        logger().warning(callTag, QStringLiteral("LiveChat: ring timeout (45s) - support did not answer, ending call"));
        if (self)
            if (const AppLocalizations* l10n = self->_l10n())
                self->_showError(l10n->callFailed());
        if (self)
            self->endCall();
        else
            dienst.endCall();
    });
    // Answered or ended: the time-out goes.
    connect(&anruf, &VoiceCallService::callStateStream, frist, [frist](CallState s) {
        if (s == CallState::inCall || s == CallState::idle) {
            frist->stop();
            frist->deleteLater();
        }
    });
    frist->start(klingelFristMs);
}

void ChatSteuerung::_startCallDurationTimer()
{
    m_callDurationTimer->stop();
    m_callDuration = 0;
    m_callDurationTimer->start(1000);
}

void ChatSteuerung::_endCallCleanup()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCallCleanup() - cleaning up UI state"));
    m_callDurationTimer->stop();
    if (m_ringTimeout) {
        m_ringTimeout->stop();
        m_ringTimeout->deleteLater();
    }
    m_callDuration = 0;
    aktualisieren();
    logger().debug(callTag, QStringLiteral("LiveChat: Call cleanup completed"));
}

void ChatSteuerung::endCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCall() (using VoiceCallService)"));
    Dienste::hole<VoiceCallService>().endCall();
    _endCallCleanup();
}

void ChatSteuerung::toggleMute()
{
    Dienste::hole<VoiceCallService>().toggleMute();
    aktualisieren();
}

void ChatSteuerung::toggleSpeaker()
{
    Dienste::hole<VoiceCallService>().toggleSpeaker();
    aktualisieren();
}

void ChatSteuerung::schliessen()
{
    if (callState() != CallState::idle)
        endCall();
    emit schliessenAngefragt();
}

void ChatSteuerung::_callRejected(const CallRejectedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_rejected (conv: ")
                               + QString::number(e.conversationId) + QStringLiteral(", reason: ") + e.reason
                               + QLatin1Char(')'));
    if (conversationId() && e.conversationId == *conversationId())
        _handleCallRejected(e.reason);
}

void ChatSteuerung::_handleCallRejected(const QString& reason)
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallRejected() reason: ") + reason
                               + QStringLiteral(" (using VoiceCallService)"));
    if (const AppLocalizations* l10n = _l10n()) {
        if (reason == QStringLiteral("busy"))
            _showError(l10n->callBusy());
        else if (reason == QStringLiteral("rejected"))
            _showError(l10n->callRejected());
        else
            _showError(l10n->callFailed());
    }
    _endCallCleanup();
}

void ChatSteuerung::_callEnded(const CallEndedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_ended (conv: ")
                               + QString::number(e.conversationId) + QLatin1Char(')'));
    if (conversationId() && e.conversationId == *conversationId())
        _handleCallEnded();
}

void ChatSteuerung::_handleCallEnded()
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallEnded() received (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    const bool lief = anruf.callState() != CallState::idle || m_anrufGeradeBeendet;
    _endCallCleanup();
    if (!lief)
        return;
    if (const AppLocalizations* l10n = _l10n())
        _hinweis(l10n->callEnded(), 4000, true);
}

void ChatSteuerung::_callBusy(qint64 gespraechId)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_busy (conv: ") + QString::number(gespraechId)
                               + QLatin1Char(')'));
    if (!conversationId() || gespraechId != *conversationId())
        return;
    if (const AppLocalizations* l10n = _l10n())
        _showError(l10n->callSupportBusy());
    _endCallCleanup();
}

} // namespace norvana
