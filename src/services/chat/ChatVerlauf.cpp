#include "services/chat/ChatSteuerung.h"
#include "services/chat/ChatSteuerungIntern.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "models/chat/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/chat/ChatService.h"
#include "services/network/ErrorHelpers.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/chat/ChatVorleser.h"

namespace norvana {

using namespace chatsteuerungintern;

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
            logger().warning(tag,
                             QStringLiteral("LiveChat: %1 history entries were no message").arg(antwort.verworfen));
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

} // namespace norvana
