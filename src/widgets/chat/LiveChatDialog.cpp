#include "widgets/chat/LiveChatDialog.h"

#include "l10n/AppLocalizations.h"
#include "models/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"

#include <QTimer>
#include "services/chat/ChatService.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/telemetry/LoggerService.h"
#include "toolkit/SnackBar.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColors.h"
#include "utils/ChatUpload.h"
#include "utils/DateiAblage.h"
#include "utils/ErrorHelpers.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/chat/ChatMessageMerge.h"
#include "utils/chat/ChatVorleser.h"
#include "utils/chat/ClipboardImport.h"
#include "widgets/FileViewer.h"
#include "widgets/chat/EmotionPicker.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <coroutine>
#include <deque>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QString tag = QStringLiteral("CHAT");

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

QString jsonText(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return {};
    return f->is_string() ? json::q(f->get<std::string>()) : QString::fromStdString(f->dump());
}

QString logText(std::exception_ptr e)
{
    return LoggerService::fehlerFuerLog(e);
}

const QString callTag = QStringLiteral("CALL");

// Times of rows are ISO-8601, with "T" or a blank.
std::optional<QDateTime> zeitAus(const Json& zeile, const char* key)
{
    const std::optional<QString> t = json::text(zeile, key);
    if (!t || t->isEmpty())
        return std::nullopt;
    QDateTime d = QDateTime::fromString(*t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(QString(*t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString jetztText()
{
    return Uhr::jetzt().toString(Qt::ISODateWithMs);
}

bool hatWert(const Json& zeile, const char* key)
{
    const Json* f = json::feld(zeile, key);
    return f && !f->is_null();
}

QString idText(const Json& wert)
{
    return wert.is_string() ? json::q(wert.get<std::string>()) : QString::fromStdString(wert.dump());
}

} // namespace

// One upload at a time, in the order they fell due: a later one waits for the running one.
class LiveChatDialog::UploadReihe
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

namespace {

} // namespace

// What a send needs after the window has gone.
struct LiveChatDialog::Kontext
{
    QPointer<LiveChatDialog> fenster;
    QString mitgliedernummer;
    QString mitgliedName;
    // Made at first use; goes with the window and the last send that still needs its files.
    std::shared_ptr<QTemporaryDir> ordner;
    UploadReihe uploads;
};

LiveChatDialog::LiveChatDialog(QString mitgliedernummer, QString mitgliedName, QWidget* parent)
    : QWidget(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_mitgliedName(std::move(mitgliedName)),
      m_kontext(std::make_shared<Kontext>()), m_typingTimer(std::make_unique<Zeitgeber>()),
      m_markReadTimer(std::make_unique<Zeitgeber>()), m_ringTimeoutTimer(std::make_unique<Zeitgeber>()),
      m_callDurationTimer(std::make_unique<Zeitgeber>())
{
    m_kontext->fenster = this;
    m_kontext->mitgliedernummer = m_mitgliedernummer;
    m_kontext->mitgliedName = m_mitgliedName;

    m_typingTimer->setEinmalig(true);
    connect(m_typingTimer.get(), &Zeitgeber::timeout, this, [this] {
        m_typingUser.reset();
        aktualisieren();
    });

    m_markReadTimer->setEinmalig(true);
    connect(m_markReadTimer.get(), &Zeitgeber::timeout, this, [this] { _markMessagesAsRead(); });
    m_ringTimeoutTimer->setEinmalig(true);
    connect(m_ringTimeoutTimer.get(), &Zeitgeber::timeout, this, [this] {
        const CallState zustand = callState();
        if (zustand != CallState::calling && zustand != CallState::connecting)
            return;
        logger().warning(callTag, QStringLiteral("LiveChat: ring timeout (45s) - support did not answer, ending call"));
        if (const AppLocalizations* l10n = AppLocalizations::of(this))
            _showError(l10n->callFailed());
        endCall();
    });
    connect(m_callDurationTimer.get(), &Zeitgeber::timeout, this, [this] {
        ++m_callDuration;
        aktualisieren();
    });

    auto* spalte = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("chat-status"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("chat-nachrichten"));
    m_warteListe = new QListWidget(this);
    m_warteListe->setObjectName(QStringLiteral("chat-wartende"));
    m_eingabe = new QPlainTextEdit(this);
    m_eingabe->setObjectName(QStringLiteral("chat-eingabe"));
    m_senden = new QPushButton(QStringLiteral(">"), this);
    m_senden->setObjectName(QStringLiteral("chat-senden"));
    connect(m_senden, &QPushButton::clicked, this, [this] { sendMessage(); });
    connect(m_warteListe, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const qint64 id = item->data(Qt::UserRole).toLongLong();
        for (const WartendeNachricht& n : wartende())
            if (n.id == id)
                wartendeAbbrechen(n);
    });
    spalte->addWidget(m_status);
    spalte->addWidget(m_liste, 1);
    spalte->addWidget(m_warteListe);
    spalte->addWidget(m_eingabe);
    spalte->addWidget(m_senden);

    connect(m_eingabe, &QPlainTextEdit::textChanged, this, [this] {
        if (m_eingabeSetzen)
            return;
        onTyping();
        onInputChanged(m_eingabe->toPlainText());
    });

    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    m_anrufAbos << connect(&anruf, &VoiceCallService::callStateStream, this, &LiveChatDialog::_callStateChanged);
    m_anrufAbos << connect(&anruf, &VoiceCallService::callFailureStream, this, &LiveChatDialog::_callFailure);

    aktualisieren();
    _initChat();
    m_pause.taktSetzen(QStringLiteral("supportStatus"), std::chrono::seconds(30), [this] { _loadSupportStatus(); },
                       true);
    m_pause.taktSetzen(QStringLiteral("netzStatus"), std::chrono::seconds(15), [this] { _updateNetworkStatus(); },
                       true);
}

LiveChatDialog::~LiveChatDialog()
{
    // From here on a send that ends finds the window gone and keeps failures in the store.
    m_kontext->fenster = nullptr;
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
    // The call itself goes on without the window.
    m_ringTimeoutTimer->stop();
    m_pause.dispose();
    // The channel and the joined conversation belong to the main window.
}

QList<WartendeNachricht> LiveChatDialog::wartende() const
{
    if (!m_conversationId || !m_warteschlange)
        return {};
    return m_warteschlange->fuerGespraech(*m_conversationId);
}

QString LiveChatDialog::eingabe() const
{
    return m_eingabe->toPlainText();
}

void LiveChatDialog::setzeEingabe(const QString& text)
{
    // Text put back by the window is not the member typing.
    m_eingabeSetzen = true;
    m_eingabe->setPlainText(text);
    m_eingabeSetzen = false;
    QTextCursor c = m_eingabe->textCursor();
    c.movePosition(QTextCursor::End);
    m_eingabe->setTextCursor(c);
}

int LiveChatDialog::cursorPosition() const
{
    return m_eingabe->textCursor().position();
}

void LiveChatDialog::setzePendingFiles(QStringList dateien)
{
    m_pendingFiles = std::move(dateien);
    aktualisieren();
}

SendeWarteschlange& LiveChatDialog::_warteschlange()
{
    if (!m_warteschlange) {
        std::shared_ptr<Kontext> kontext = m_kontext;
        m_warteschlange = std::make_unique<SendeWarteschlange>(
            [kontext](WartendeNachricht n) { return _wirklichSenden(kontext, std::move(n)); },
            [kontext] {
                if (kontext->fenster)
                    kontext->fenster->aktualisieren();
            });
    }
    return *m_warteschlange;
}

QCoro::Task<> LiveChatDialog::_initChat()
{
    QPointer<LiveChatDialog> self(this);
    logger().info(tag, QStringLiteral("LiveChat: _initChat() starting for ") + m_mitgliedernummer);
    logger().debug(tag, QStringLiteral("LiveChat: Calling startChat API..."));
    const QString nummer = m_mitgliedernummer;
    try {
        auto t = Dienste::hole<ApiService>().chat().startChat(nummer);
        const Json antwort = co_await t;
        if (!self)
            co_return;
        if (json::wahrheit(antwort, "success") == true) {
            std::optional<qint64> id;
            if (const Json* f = json::feld(antwort, "conversation_id")) {
                if (f->is_number_integer())
                    id = f->get<qint64>();
                else if (!f->is_null()) {
                    bool ok = false;
                    const qint64 zahl = jsonText(antwort, "conversation_id").toLongLong(&ok);
                    if (ok)
                        id = zahl;
                }
            }
            m_conversationId = id;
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
            const QString meldung = jsonText(antwort, "message");
            logger().error(tag, QStringLiteral("LiveChat: startChat failed: ") + meldung);
            const AppLocalizations* l10n = AppLocalizations::of(this);
            _showError(!meldung.isEmpty() ? meldung : (l10n ? l10n->errorStartingChat() : QString()));
        }
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: _initChat exception: ") + logText(fehler));
        if (self) {
            if (const AppLocalizations* l10n = AppLocalizations::of(this))
                _showError(getUserFriendlyError(*l10n, fehler, tag));
        }
    }
    if (!self)
        co_return;
    m_isLoading = false;
    aktualisieren();
    emit gestartet();
}

QCoro::Task<> LiveChatDialog::_loadMessages()
{
    if (!m_conversationId)
        co_return;
    QPointer<LiveChatDialog> self(this);
    const qint64 id = *m_conversationId;
    logger().debug(tag, QStringLiteral("LiveChat: _loadMessages() for conversation ") + QString::number(id));
    try {
        auto t = Dienste::hole<ApiService>().chat().getChatMessages(id, m_mitgliedernummer);
        const Json antwort = co_await t;
        if (json::wahrheit(antwort, "success") != true || !self) {
            logger().warning(tag, QStringLiteral("LiveChat: _loadMessages failed: ") + jsonText(antwort, "message"));
            co_return;
        }
        QList<Json> geladen;
        if (const Json* liste = json::feld(antwort, "messages"); liste && liste->is_array())
            for (const Json& zeile : *liste)
                if (zeile.is_object())
                    geladen.append(zeile);
        logger().info(tag, QStringLiteral("LiveChat: Loaded %1 messages").arg(geladen.size()));
        const QList<Json> vorher = m_messages;
        m_messages = chatNachrichtenZusammenfuehren(vorher, geladen);
        for (const Json& zeile : vorher) {
            if (!zeile.contains("id"))
                continue;
            const bool drin = std::any_of(m_messages.cbegin(), m_messages.cend(), [&](const Json& z) {
                return z.contains("id") && z["id"] == zeile["id"];
            });
            if (!drin)
                m_messages.append(zeile);
        }
        aktualisieren();
        _scrollToBottom();
        _ensureCountdownTimer();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _loadMessages exception: ") + logText(std::current_exception()));
    }
}

void LiveChatDialog::_abonnieren()
{
    if (!m_abos.isEmpty())
    return;
    ChatService& chat = Dienste::hole<ChatService>();
    m_abos << connect(&chat, &ChatService::messageStream, this, &LiveChatDialog::_neueNachricht);
    m_abos << connect(&chat, &ChatService::typingStream, this, &LiveChatDialog::_tippen);
    m_abos << connect(&chat, &ChatService::connectionStream, this, [this](bool verbunden) {
        m_isConnected = verbunden;
        aktualisieren();
    });
    m_abos << connect(&chat, &ChatService::errorStream, this,
                      [](const QString& fehler) { qDebug().noquote() << "Chat error: " + fehler; });
    m_abos << connect(&chat, &ChatService::callAnswerStream, this, &LiveChatDialog::_callAnswer);
    m_abos << connect(&chat, &ChatService::callRejectedStream, this, &LiveChatDialog::_callRejected);
    m_abos << connect(&chat, &ChatService::callEndedStream, this, &LiveChatDialog::_callEnded);
    m_abos << connect(&chat, &ChatService::callBusyStream, this, &LiveChatDialog::_callBusy);
    m_abos << connect(&chat, &ChatService::readReceiptStream, this, &LiveChatDialog::_lesebestaetigung);
    m_abos << connect(&chat, &ChatService::messageExpiredStream, this, &LiveChatDialog::_abgelaufen);
    m_abos << connect(&chat, &ChatService::reactionUpdateStream, this, &LiveChatDialog::_reaktion);
}

QCoro::Task<> LiveChatDialog::_connectWebSocket()
{
    QPointer<LiveChatDialog> self(this);
    logger().info(tag, QStringLiteral("LiveChat: _connectWebSocket() starting..."));
    ChatService& chat = Dienste::hole<ChatService>();
    _abonnieren();
    logger().info(tag, QStringLiteral("LiveChat: Calling chatService.connect(") + m_mitgliedernummer + QLatin1Char(')'));
    auto t = chat.connect(m_mitgliedernummer);
    const bool verbunden = co_await t;
    if (!self)
        co_return;
    logger().info(tag, QStringLiteral("LiveChat: connect() returned: ")
                           + (verbunden ? QStringLiteral("true") : QStringLiteral("false")));
    if (verbunden && m_conversationId) {
        logger().info(tag, QStringLiteral("LiveChat: Joining conversation ") + QString::number(*m_conversationId));
        chat.joinConversation(*m_conversationId);
        m_isConnected = true;
        aktualisieren();
        logger().info(tag, QStringLiteral("LiveChat: Connected and joined successfully!"));
    } else {
        logger().warning(tag, QStringLiteral("LiveChat: Failed to connect or conversationId is null (connected=")
                                  + (verbunden ? QStringLiteral("true") : QStringLiteral("false"))
                                  + QStringLiteral(", convId=")
                                  + (m_conversationId ? QString::number(*m_conversationId) : QStringLiteral("null"))
                                  + QLatin1Char(')'));
    }
}

bool LiveChatDialog::_istEigene(const ChatMessage& nachricht) const
{
    // By member number, never by name: staff may carry the member's name.
    if (m_mitgliedernummer.isEmpty())
        return false;
    return nachricht.senderMitgliedernummer == m_mitgliedernummer
           || QString::number(nachricht.senderId) == m_mitgliedernummer;
}

Json LiveChatDialog::chatLiveZeile(const ChatMessage& n)
{
    return Json{{"id", n.id},
                {"message", json::s(n.message)},
                {"sender_id", n.senderId},
                {"sender_name", json::s(n.senderName)},
                {"sender_role", json::s(n.senderRole)},
                {"is_own", false},
                {"created_at", json::s(n.createdAt.toString(Qt::ISODateWithMs))},
                {"automatisch", n.automatischeAntwort}};
}

void LiveChatDialog::_neueNachricht(const ChatMessage& nachricht)
{
    if (!m_conversationId || nachricht.conversationId != *m_conversationId)
        return;
    if (_istEigene(nachricht)) {
        logger().debug(tag, QStringLiteral("LiveChat: Skipping own WebSocket echo (id: %1)").arg(nachricht.id));
        return;
    }
    const Json id(nachricht.id);
    for (const Json& zeile : std::as_const(m_messages)) {
        if (zeile.contains("id") && zeile["id"] == id) {
            logger().debug(tag, QStringLiteral("LiveChat: Skipping duplicate message (id: %1)").arg(nachricht.id));
            return;
        }
    }
    const Json zeile = chatLiveZeile(nachricht);
    m_messages.append(zeile);
    aktualisieren();
    if (const AppLocalizations* l10n = AppLocalizations::of(this)) {
        m_letzteAnsage = l10n->chatReaderNewMessage(chatVorleserName(zeile, m_supportName));
        QAccessibleEvent ansage(m_liste, QAccessible::Alert);
        QAccessible::updateAccessibility(&ansage);
    }
    _scrollToBottom();
}

void LiveChatDialog::_tippen(const TypingEvent& ereignis)
{
    m_typingUser = ereignis.userName;
    m_typingTimer->stop();
    m_typingTimer->start(tippenMs);
    aktualisieren();
}

void LiveChatDialog::_showError(const QString& text)
{
    m_letzterFehler = text;
    const bool mikrofon = text.contains(QStringLiteral("NO_MICROPHONE")) || text.contains(QStringLiteral("Mikrofon"))
                          || text.contains(QStringLiteral("Microphone")) || text.contains(QStringLiteral("mikrofon"))
                          || text.contains(QStringLiteral("microphone"));
    SnackBar bar;
    bar.text = text;
    bar.hintergrund = &AppColors::error;
    bar.textFarbe = QColor(Qt::white);
    bar.icon = mikrofon ? QStringLiteral("mic_off") : QStringLiteral("error_outline");
    bar.iconFarbe = QColor(Qt::white);
    bar.schluessel = QStringLiteral("chat-fehler");
    if (mikrofon) {
        bar.dauerMs = 15000;
        bar.aktionText = QStringLiteral("OK");
        bar.aktion = [] {};
        bar.aktionFarbe = QColor(Qt::white);
        bar.bleibt = true;
    } else {
        bar.dauerMs = 4000;
    }
    SnackBarHost::zeigen(this, std::move(bar));
}

void LiveChatDialog::_scrollToBottom()
{
    QPointer<QListWidget> liste(m_liste);
    Zeitgeber::einmal(this, 0, [liste] {
        if (liste)
            liste->scrollToBottom();
    });
}

std::optional<QString> LiveChatDialog::rolleAusNachrichten() const
{
    for (auto it = m_messages.crbegin(); it != m_messages.crend(); ++it) {
        if (json::wahrheit(*it, "is_own") == true)
            continue;
        const QString rolle = jsonText(*it, "sender_role");
        if (!rolle.isEmpty() && rolle != QStringLiteral("mitglied"))
            return rolle;
    }
    return std::nullopt;
}

QCoro::Task<> LiveChatDialog::sendMessage()
{
    const QString text = m_eingabe->toPlainText().trimmed();
    if (!m_conversationId)
        co_return;
    const QStringList dateien = m_pendingFiles;
    if (text.isEmpty() && dateien.isEmpty())
        co_return;
    _warteschlange().einreihen(dateien, *m_conversationId, text);
    m_eingabe->clear();
    m_pendingFiles = QStringList();
    aktualisieren();
    _scrollToBottom();
}

void LiveChatDialog::_eigeneZeile(Json zeile)
{
    m_messages.append(std::move(zeile));
    aktualisieren();
    _scrollToBottom();
}

QCoro::Task<> LiveChatDialog::_wirklichSenden(std::shared_ptr<Kontext> k, WartendeNachricht n)
{
    if (!n.dateien.isEmpty()) {
        // One multipart request carries the files and the text.
        auto hochladen = _uploadFiles(k, n.gespraechId, n.dateien, n.text);
        co_await hochladen;
        co_return;
    }
    if (n.text.isEmpty())
        co_return;
    logger().info(tag, QStringLiteral("LiveChat: _wirklichSenden() - sending to conversation ")
                           + QString::number(n.gespraechId));
    const AppLocalizations* l10n = k->fenster ? AppLocalizations::of(k->fenster) : nullptr;
    if (k->fenster) {
        k->fenster->m_isSending = true;
        k->fenster->aktualisieren();
    }
    std::exception_ptr fehler;
    try {
        auto t = Dienste::hole<ApiService>().chat().sendChatMessage(n.gespraechId, k->mitgliedernummer, n.text);
        const Json antwort = co_await t;
        const bool erfolg = json::wahrheit(antwort, "success") == true;
        logger().debug(tag, QStringLiteral("LiveChat: sendChatMessage API result: ")
                                + (erfolg ? QStringLiteral("true") : jsonText(antwort, "success")));
        if (erfolg) {
            if (k->fenster) {
                const Json* daten = json::feld(antwort, "data");
                auto aus = [&](const char* key) -> Json {
                    if (const Json* f = json::feld(antwort, key); f && !f->is_null())
                        return *f;
                    if (daten)
                        if (const Json* f = json::feld(*daten, key); f && !f->is_null())
                            return *f;
                    return Json();
                };
                Json erstellt = aus("created_at");
                if (erstellt.is_null())
                    erstellt = json::s(Uhr::jetzt().toString(Qt::ISODateWithMs));
                k->fenster->_eigeneZeile(Json{{"id", aus("message_id")},
                                              {"message", json::s(n.text)},
                                              {"sender_name", json::s(k->mitgliedName)},
                                              {"sender_role", "mitglied"},
                                              {"is_own", true},
                                              {"created_at", erstellt}});
            }
            logger().debug(tag, QStringLiteral("LiveChat: Message sent via API, server will broadcast to others"));
        } else {
            const QString meldung = jsonText(antwort, "message");
            logger().error(tag, QStringLiteral("LiveChat: sendChatMessage failed: ") + meldung);
            if (l10n && k->fenster)
                k->fenster->_showError(meldung.isEmpty() ? l10n->errorSending() : meldung);
            if (k->fenster)
                k->fenster->_textZurueck(n.text, n.gespraechId);
            else
                WarteSpeicher::anhaengen(n.gespraechId, n.text);
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        logger().error(tag, QStringLiteral("LiveChat: _wirklichSenden exception: ") + logText(fehler));
        if (l10n && k->fenster)
            k->fenster->_showError(getUserFriendlyError(*l10n, fehler, tag));
        if (k->fenster)
            k->fenster->_textZurueck(n.text, n.gespraechId);
        else
            WarteSpeicher::anhaengen(n.gespraechId, n.text);
    }
    if (k->fenster) {
        k->fenster->m_isSending = false;
        k->fenster->aktualisieren();
    }
}

void LiveChatDialog::_textZurueck(const QString& text, qint64 gespraechId)
{
    if (text.isEmpty())
        return;
    if (m_conversationId == gespraechId) {
        const QString jetzt = eingabe();
        setzeEingabe(jetzt.isEmpty() ? text : jetzt + QLatin1Char('\n') + text);
        aktualisieren();
        return;
    }
    WarteSpeicher::anhaengen(gespraechId, text);
}

void LiveChatDialog::wartendeAbbrechen(const WartendeNachricht& nachricht)
{
    const auto zurueck = _warteschlange().abbrechen(nachricht.id);
    if (!zurueck) {
        if (const AppLocalizations* l10n = AppLocalizations::of(this))
            _showError(l10n->chatZuSpaetUnterwegs());
        return;
    }
    const QString jetzt = eingabe();
    setzeEingabe(jetzt.isEmpty() ? zurueck->text : zurueck->text + QLatin1Char('\n') + jetzt);
    if (!zurueck->dateien.isEmpty())
        m_pendingFiles = m_pendingFiles + zurueck->dateien;
    aktualisieren();
}

QCoro::Task<> LiveChatDialog::_gemerktenTextHolen(qint64 gespraechId)
{
    const QStringList texte = WarteSpeicher::holenUndLeeren(gespraechId);
    if (texte.isEmpty() || m_conversationId != gespraechId)
        co_return;
    const QString jetzt = eingabe();
    const QString zurueck = texte.join(QLatin1Char('\n'));
    setzeEingabe(jetzt.isEmpty() ? zurueck : jetzt + QLatin1Char('\n') + zurueck);
    if (const AppLocalizations* l10n = AppLocalizations::of(this)) {
        m_letzterHinweis = l10n->chatEntwurfWiederhergestellt();
        SnackBarHost::zeigen(this, {.text = m_letzterHinweis, .dauerMs = 3000});
    }
    aktualisieren();
}

void LiveChatDialog::aktualisieren()
{
    QString status;
    if (m_isLoading)
        status = QStringLiteral("…");
    else if (m_typingUser)
        status = *m_typingUser + QStringLiteral(" …");
    else
        status = m_isConnected ? QStringLiteral("online") : QStringLiteral("offline");
    m_status->setText(status);

    m_liste->clear();
    for (const Json& zeile : std::as_const(m_messages)) {
        auto* item = new QListWidgetItem(jsonText(zeile, "sender_name") + QStringLiteral(": ")
                                             + jsonText(zeile, "message"),
                                         m_liste);
        item->setData(Qt::UserRole, jsonText(zeile, "id"));
    }
    m_warteListe->clear();
    const QDateTime jetzt = Uhr::jetzt();
    for (const WartendeNachricht& n : wartende()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(n.text).arg(n.restSekunden(jetzt)),
                                         m_warteListe);
        item->setData(Qt::UserRole, n.id);
    }
    m_warteListe->setVisible(m_warteListe->count() > 0);
    m_senden->setEnabled(m_conversationId.has_value() && !m_isSending);
    emit geaendert();
}

QString LiveChatDialog::privaterOrdner()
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

QCoro::Task<> LiveChatDialog::pickFiles()
{
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    const QString fehler = l10n ? l10n->errorPickingFiles() : QString();
    try {
        auto waehlen = Plattform::hole<Dateiwahl>().mehrereWaehlen(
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

QCoro::Task<> LiveChatDialog::pasteFromClipboard()
{
    if (m_isUploading || m_isLoading)
        co_return;
    const QStringList dateien = ClipboardImport::read(privaterOrdner());
    if (dateien.isEmpty())
        co_return;
    auto stellen = stageAttachments(dateien);
    co_await stellen;
}

QCoro::Task<> LiveChatDialog::onKeyboardContentInserted(QByteArray bytes, QString mimeTyp)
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

QCoro::Task<> LiveChatDialog::stageAttachments(QStringList dateien)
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
        if (const AppLocalizations* l10n = AppLocalizations::of(this))
            _showError(l10n->errorPickingFiles());
        co_return;
    }
    m_pendingFiles = kandidaten;
    aktualisieren();
}

QCoro::Task<> LiveChatDialog::_uploadFiles(std::shared_ptr<Kontext> k, qint64 gespraechId, QStringList dateien,
                                           QString text)
{
    if (dateien.isEmpty())
        co_return;
    // A message that falls due while another upload runs waits for it.
    if (k->fenster) {
        k->fenster->m_isUploading = true;
        k->fenster->aktualisieren();
    }
    auto eintreten = k->uploads.eintreten();
    co_await eintreten;
    const AppLocalizations* l10n = k->fenster ? AppLocalizations::of(k->fenster) : nullptr;
    const QString fallback = l10n ? l10n->errorUploading() : QString();
    std::exception_ptr fehler;
    std::optional<QString> meldung;
    try {
        auto t = Dienste::hole<ApiService>().chat().uploadChatAttachments(
            gespraechId, dateien, text.isEmpty() ? std::nullopt : std::optional<QString>(text), k->mitgliedernummer);
        const Json antwort = co_await t;
        if (json::wahrheit(antwort, "success") == true) {
            if (LiveChatDialog* f = k->fenster) {
                const Json* d = json::feld(antwort, "data");
                const Json daten = d && d->is_object() ? *d : antwort;
                auto wert = [&](const char* key, Json sonst) {
                    const Json* w = json::feld(daten, key);
                    return w && !w->is_null() ? *w : sonst;
                };
                f->_eigeneZeile(Json{{"id", wert("message_id", Json())},
                                     {"message", wert("message", Json(""))},
                                     {"sender_name", json::s(k->mitgliedName)},
                                     {"sender_role", "mitglied"},
                                     {"is_own", true},
                                     {"status", "sent"},
                                     {"created_at", wert("created_at", Json(json::s(jetztText())))},
                                     {"attachments", wert("attachments", Json::array())}});
                if (f->m_isConnected) {
                    const QString nachricht = jsonText(daten, "message");
                    Dienste::hole<ChatService>().sendMessage(
                        gespraechId, nachricht.isEmpty() ? QStringLiteral("[Dateien]") : nachricht);
                }
            }
        } else {
            const QString grund = jsonText(antwort, "message");
            meldung = grund.isEmpty() ? fallback : grund;
        }
    } catch (...) {
        fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Upload error: ") + logText(fehler));
        meldung = l10n && k->fenster ? getUserFriendlyError(*l10n, fehler, tag) : fallback;
    }
    if (meldung) {
        if (LiveChatDialog* f = k->fenster) {
            if (l10n)
                f->_showError(*meldung);
            f->_textZurueck(text, gespraechId);
            // The files stay staged for another try, ahead of anything staged since.
            QStringList zurueck = dateien;
            for (const QString& pfad : std::as_const(f->m_pendingFiles))
                if (!zurueck.contains(pfad))
                    zurueck << pfad;
            f->m_pendingFiles = zurueck;
        } else if (!text.isEmpty()) {
            WarteSpeicher::anhaengen(gespraechId, text);
        }
    }
    const bool weitere = [&] {
        k->uploads.verlassen();
        return k->uploads.belegt();
    }();
    if (LiveChatDialog* f = k->fenster) {
        f->m_isUploading = weitere;
        f->aktualisieren();
    }
}

QCoro::Task<std::optional<ChatAnhang>> LiveChatDialog::loadAttachment(Json anhang)
{
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    const Json* id = json::feld(anhang, "id");
    if (!id || id->is_null()) {
        if (l10n)
            _showError(l10n->attachmentIdMissing());
        logger().error(tag, QStringLiteral("LiveChat: Download failed - attachment has no id: ")
                                + QString::fromStdString(anhang.dump()));
        co_return std::nullopt;
    }
    try {
        qint64 nummer = 0;
        if (id->is_number_integer()) {
            nummer = id->get<qint64>();
        } else {
            bool ok = false;
            nummer = idText(*id).trimmed().toLongLong(&ok);
            if (!ok)
                throw FormatFehler(QStringLiteral("Invalid radix-10 number: ") + idText(*id));
        }
        auto t = Dienste::hole<ApiService>().chat().downloadChatAttachment(nummer, m_mitgliedernummer);
        const Json antwort = co_await t;
        if (!self)
            co_return std::nullopt;
        if (json::wahrheit(antwort, "success") != true) {
            const QString meldung = jsonText(antwort, "message");
            _showError(!meldung.isEmpty() ? meldung : (l10n ? l10n->errorDownloading() : QString()));
            co_return std::nullopt;
        }
        ApiChat& api = Dienste::hole<ApiService>().chat();
        auto lesen = chatAnhangAusAntwort(antwort, [&api](QString adresse) { return api.chatAnhangStreamLaden(adresse); });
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

QCoro::Task<> LiveChatDialog::saveAttachment(Json anhang)
{
    if (m_savingAttachmentId)
        co_return;
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    const Json* id = json::feld(anhang, "id");
    m_savingAttachmentId = id ? *id : Json();
    aktualisieren();
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!self)
            co_return;
        if (datei) {
            auto ablegen = dateiAblegen(datei->bytes, datei->dateiname);
            const std::optional<QString> pfad = co_await ablegen;
            if (pfad && id && !id->is_null() && self) {
                m_savedPaths[idText(*id)] = *pfad;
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

bool LiveChatDialog::oeffnenErlaubt(const QString& dateiname)
{
    const qsizetype punkt = dateiname.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return false;
    static const QStringList erlaubt{QStringLiteral("pdf"), QStringLiteral("txt"),  QStringLiteral("png"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                     QStringLiteral("bmp"), QStringLiteral("webp")};
    return erlaubt.contains(dateiname.mid(punkt + 1).toLower());
}

QCoro::Task<> LiveChatDialog::openAttachment(Json anhang)
{
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    try {
        auto laden = loadAttachment(anhang);
        const std::optional<ChatAnhang> datei = co_await laden;
        if (!datei || !self)
            co_return;
        if (!oeffnenErlaubt(datei->dateiname)) {
            // A program or script from the chat is never started; the member may keep it.
            if (l10n) {
                QPointer<LiveChatDialog> fenster(this);
                SnackBar bar;
                bar.text = datei->dateiname;
                bar.schluessel = QStringLiteral("chat-anhang-speichern");
                bar.aktionText = l10n->save();
                bar.aktion = [fenster, anhang] {
                    if (fenster)
                        fenster->saveAttachment(anhang);
                };
                m_letzterHinweis = bar.text;
                SnackBarHost::zeigen(this, std::move(bar));
            }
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
        auto oeffnen = Dienste::hole<FileViewer>().open(this, pfad, datei->dateiname);
        co_await oeffnen;
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(tag, QStringLiteral("LiveChat: Download error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
    }
}

void LiveChatDialog::onTyping()
{
    if (m_isConnected && m_conversationId)
        Dienste::hole<ChatService>().sendTyping(*m_conversationId);
}

void LiveChatDialog::onInputChanged(const QString& text)
{
    if (text.trimmed().size() < 2)
        return;
    m_markReadTimer->stop();
    m_markReadTimer->start(lesenMs);
}

QCoro::Task<> LiveChatDialog::_markMessagesAsRead()
{
    if (!m_conversationId)
        co_return;
    QPointer<LiveChatDialog> self(this);
    const qint64 gespraech = *m_conversationId;
    QList<qint64> ids;
    for (const Json& zeile : std::as_const(m_messages)) {
        if (json::wahrheit(zeile, "is_own") == true || jsonText(zeile, "status") == QStringLiteral("read")
            || hatWert(zeile, "deleted_at"))
            continue;
        const Json* id = json::feld(zeile, "id");
        if (!id || id->is_null())
            continue;
        bool ok = false;
        const qint64 zahl = idText(*id).toLongLong(&ok);
        if (ok)
            ids << zahl;
    }
    if (ids.isEmpty())
        co_return;
    try {
        auto t = Dienste::hole<ApiService>().chat().markMessagesRead(gespraech, ids, m_mitgliedernummer);
        const Json antwort = co_await t;
        if (!self || json::wahrheit(antwort, "success") != true)
            co_return;
        const Json* liste = json::feld(antwort, "messages");
        if (!liste || !liste->is_array())
            if (const Json* daten = json::feld(antwort, "data"))
                liste = json::feld(*daten, "messages");
        const QString jetzt = jetztText();
        for (Json& zeile : m_messages) {
            const std::optional<qint64> id = json::ganzzahlOderText(zeile, "id");
            if (!id || !ids.contains(*id))
                continue;
            zeile["status"] = "read";
            zeile["is_read"] = true;
            if (!hatWert(zeile, "read_at"))
                zeile["read_at"] = json::s(jetzt);
            if (liste && liste->is_array())
                for (const Json& m : *liste)
                    if (m.is_object() && json::ganzzahlOderText(m, "id") == id && hatWert(m, "expires_at"))
                        zeile["expires_at"] = m["expires_at"];
        }
        aktualisieren();
        _ensureCountdownTimer();
        if (m_isConnected)
            Dienste::hole<ChatService>().sendReadReceipt(gespraech, ids);
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: Mark read error: ") + logText(std::current_exception()));
    }
}

bool LiveChatDialog::countdownLaeuft() const
{
    return m_countdownTimer && m_countdownTimer->isActive();
}

void LiveChatDialog::_ensureCountdownTimer()
{
    if (countdownLaeuft())
        return;
    m_countdownTimer = std::make_unique<Zeitgeber>();
    connect(m_countdownTimer.get(), &Zeitgeber::timeout, this, &LiveChatDialog::_countdownTick);
    m_countdownTimer->start(1000);
}

void LiveChatDialog::_countdownTick()
{
    const QDateTime jetzt = Uhr::jetzt();
    const bool zaehlt = std::any_of(m_messages.cbegin(), m_messages.cend(), [&](const Json& zeile) {
        if (hatWert(zeile, "deleted_at"))
            return false;
        const std::optional<QDateTime> ende = zeitAus(zeile, "expires_at");
        return ende && *ende > jetzt;
    });
    if (zaehlt) {
        aktualisieren();
        return;
    }
    // Stopped, not destroyed: this runs inside the timer's own signal.
    m_countdownTimer->stop();
}

void LiveChatDialog::_lesebestaetigung(const ReadReceiptEvent& e)
{
    if (!m_conversationId || e.conversationId != *m_conversationId)
        return;
    const QString jetzt = jetztText();
    for (Json& zeile : m_messages) {
        const std::optional<qint64> id = json::ganzzahlOderText(zeile, "id");
        if (!id || !e.messageIds.contains(*id))
            continue;
        zeile["status"] = json::s(e.status);
        if (e.status != QStringLiteral("read"))
            continue;
        zeile["is_read"] = true;
        if (!hatWert(zeile, "read_at"))
            zeile["read_at"] = json::s(jetzt);
        const auto ende = e.expires.value(QString::number(*id));
        if (ende)
            zeile["expires_at"] = json::s(*ende);
    }
    aktualisieren();
    _ensureCountdownTimer();
}

void LiveChatDialog::_abgelaufen(const MessageExpiredEvent& e)
{
    if (!m_conversationId || e.conversationId != *m_conversationId)
        return;
    const QString jetzt = jetztText();
    for (Json& zeile : m_messages) {
        const std::optional<qint64> id = json::ganzzahlOderText(zeile, "id");
        if (!id || !e.messageIds.contains(*id))
            continue;
        zeile["message"] = nullptr;
        zeile["original_message"] = nullptr;
        zeile["attachments"] = Json::array();
        zeile["deleted_at"] = json::s(jetzt);
    }
    aktualisieren();
}

void LiveChatDialog::_reaktion(const ReactionUpdateEvent& e)
{
    if (!m_conversationId || e.conversationId != *m_conversationId)
        return;
    for (Json& zeile : m_messages) {
        if (json::ganzzahlOderText(zeile, "id") != e.messageId)
            continue;
        if (e.reaction)
            zeile["reaction"] = json::s(*e.reaction);
        else
            zeile.erase("reaction");
        aktualisieren();
        return;
    }
}

QCoro::Task<> LiveChatDialog::openReactionPicker(int zeile, std::optional<MessageEmotion> aktuell)
{
    if (zeile < 0 || zeile >= m_messages.size())
        co_return;
    QPointer<LiveChatDialog> self(this);
    const Json* idFeld = json::feld(m_messages[zeile], "id");
    const Json id = idFeld ? *idFeld : Json();
    auto waehlen = showEmotionPicker(this, m_reactionAnchor, aktuell);
    const std::optional<EmotionPick> pick = co_await waehlen;
    if (!pick || !self)
        co_return;
    // The row may have moved while the picker was open.
    auto finden = [this, id, zeile]() -> Json* {
        if (!id.is_null()) {
            for (Json& z : m_messages)
                if (z.contains("id") && z["id"] == id)
                    return &z;
            return nullptr;
        }
        return zeile < m_messages.size() ? &m_messages[zeile] : nullptr;
    };
    Json* ziel = finden();
    if (!ziel)
        co_return;
    const std::optional<Json> vorher = ziel->contains("reaction") ? std::optional<Json>((*ziel)["reaction"]) : std::nullopt;
    const std::optional<QString> neu =
        pick->emotion ? std::optional<QString>(emotionName(*pick->emotion)) : std::nullopt;
    auto setzen = [](Json& z, const std::optional<Json>& wert) {
        if (wert)
            z["reaction"] = *wert;
        else
            z.erase("reaction");
    };
    setzen(*ziel, neu ? std::optional<Json>(Json(json::s(*neu))) : std::nullopt);
    aktualisieren();
    const std::optional<qint64> nachricht = json::ganzzahlOderText(id);
    if (!nachricht || !m_conversationId)
        co_return;
    const qint64 gespraech = *m_conversationId;
    auto zuruecknehmen = [&](const QString& text) {
        if (Json* z = finden()) {
            setzen(*z, vorher);
            aktualisieren();
        }
        _showError(text);
    };
    try {
        auto t = Dienste::hole<ApiService>().chat().reactToMessage(gespraech, *nachricht, m_mitgliedernummer,
                                                                    neu.value_or(QString()));
        const Json antwort = co_await t;
        if (!self)
            co_return;
        if (json::wahrheit(antwort, "success") != true) {
            const QString meldung = jsonText(antwort, "message");
            zuruecknehmen(QStringLiteral("Reaktion nicht gespeichert: ")
                          + (meldung.isEmpty() ? QStringLiteral("Der Server hat sie abgelehnt.") : meldung));
            co_return;
        }
        if (m_isConnected)
            Dienste::hole<ChatService>().sendReactionUpdate(gespraech, *nachricht, neu.value_or(QString()));
    } catch (...) {
        if (self)
            zuruecknehmen(QStringLiteral("Reaktion nicht gespeichert: Keine Verbindung zum Server."));
    }
}

QCoro::Task<> LiveChatDialog::_loadSupportStatus()
{
    QPointer<LiveChatDialog> self(this);
    try {
        auto t = Dienste::hole<ApiService>().chat().getSupportStatus();
        const Json antwort = co_await t;
        if (!self || json::wahrheit(antwort, "success") != true)
            co_return;
        m_supportOnline = json::wahrheit(antwort, "any_online") == true;
        auto gegenueber = [this](const Json& admin) {
            const QString name = jsonText(admin, "name");
            m_supportName = hatWert(admin, "name") ? name : QStringLiteral("Support");
            if (hatWert(admin, "role"))
                m_supportRole = jsonText(admin, "role");
        };
        if (m_supportOnline) {
            const Json* liste = json::feld(antwort, "online_admins");
            if (liste && liste->is_array() && !liste->empty() && liste->front().is_object())
                gegenueber(liste->front());
            m_secondsSinceActive.reset();
        } else if (const Json* admin = json::feld(antwort, "most_recent_admin"); admin && admin->is_object()) {
            gegenueber(*admin);
            m_secondsSinceActive = json::ganzzahl(*admin, "seconds_since_active");
        }
        m_imTermin = json::wahrheit(antwort, "im_termin") == true;
        m_terminBis = m_imTermin ? zeitAus(antwort, "termin_bis") : std::nullopt;
        aktualisieren();
        logger().debug(tag, QStringLiteral("LiveChat: Support status loaded - online: ")
                                + (m_supportOnline ? QStringLiteral("true") : QStringLiteral("false"))
                                + QStringLiteral(", seconds: ")
                                + (m_secondsSinceActive ? QString::number(*m_secondsSinceActive)
                                                        : QStringLiteral("null")));
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _loadSupportStatus error: ")
                                + logText(std::current_exception()));
    }
}

QCoro::Task<> LiveChatDialog::_updateNetworkStatus()
{
    QPointer<LiveChatDialog> self(this);
    try {
        auto t = Dienste::hole<NetworkInfoService>().getNetworkInfo();
        const Json info = co_await t;
        if (!self)
            co_return;
        const QString art = jsonText(info, "connection_type");
        const QString guete = jsonText(info, "quality");
        m_connectionType = art.isEmpty() ? QStringLiteral("unknown") : art;
        m_networkQuality = guete.isEmpty() ? QStringLiteral("offline") : guete;
        aktualisieren();
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _updateNetworkStatus error: ")
                                + logText(std::current_exception()));
    }
}

CallState LiveChatDialog::callState() const
{
    return Dienste::hole<VoiceCallService>().callState();
}

bool LiveChatDialog::ringTimeoutLaeuft() const
{
    return m_ringTimeoutTimer->isActive();
}

QString LiveChatDialog::anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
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

void LiveChatDialog::_callStateChanged(CallState state)
{
    logger().info(callTag, QStringLiteral("LiveChat: VoiceCallService state changed to: ") + callStateName(state));
    if (state == CallState::inCall) {
        m_ringTimeoutTimer->stop();
        _startCallDurationTimer();
    } else if (state == CallState::idle) {
        m_ringTimeoutTimer->stop();
        m_callDurationTimer->stop();
        m_anrufGeradeBeendet = true;
        QPointer<LiveChatDialog> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_anrufGeradeBeendet = false;
        });
    }
    aktualisieren();
}

void LiveChatDialog::_callFailure(CallStartFailure fehler)
{
    if (const AppLocalizations* l10n = AppLocalizations::of(this))
        _showError(anrufFehlerText(*l10n, fehler, true));
}

QCoro::Task<> LiveChatDialog::startCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startCall() initiated by member (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!m_conversationId || anruf.callState() != CallState::idle) {
        logger().warning(callTag, QStringLiteral("LiveChat: _startCall() aborted - convId: ")
                                      + (m_conversationId ? QString::number(*m_conversationId) : QStringLiteral("null"))
                                      + QStringLiteral(", status: ") + callStateName(anruf.callState()));
        co_return;
    }
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    try {
        auto t = anruf.startCall(*m_conversationId);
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

QCoro::Task<> LiveChatDialog::startVideoCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startVideoCall() initiated by member"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!m_conversationId || anruf.callState() != CallState::idle)
        co_return;
    QPointer<LiveChatDialog> self(this);
    const AppLocalizations* l10n = AppLocalizations::of(this);
    // The desktop asks for the camera when the call opens it; the window goes on either way.
    const QString name = m_supportOnline ? m_supportName : QStringLiteral("Support");
    try {
        auto t = anruf.startCall(*m_conversationId, true);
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

void LiveChatDialog::_armRingTimeout()
{
    // A plain timer from the start of the call: an answer that does not connect in time still ends it.
    m_ringTimeoutTimer->stop();
    m_ringTimeoutTimer->start(klingelFristMs);
}

void LiveChatDialog::_startCallDurationTimer()
{
    m_callDurationTimer->stop();
    m_callDuration = 0;
    m_callDurationTimer->start(1000);
}

void LiveChatDialog::_endCallCleanup()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCallCleanup() - cleaning up UI state"));
    m_callDurationTimer->stop();
    m_ringTimeoutTimer->stop();
    m_callDuration = 0;
    aktualisieren();
    logger().debug(callTag, QStringLiteral("LiveChat: Call cleanup completed"));
}

void LiveChatDialog::endCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCall() (using VoiceCallService)"));
    Dienste::hole<VoiceCallService>().endCall();
    _endCallCleanup();
}

void LiveChatDialog::toggleMute()
{
    Dienste::hole<VoiceCallService>().toggleMute();
    aktualisieren();
}

void LiveChatDialog::toggleSpeaker()
{
    Dienste::hole<VoiceCallService>().toggleSpeaker();
    aktualisieren();
}

void LiveChatDialog::schliessen()
{
    if (callState() != CallState::idle)
        endCall();
    close();
}

void LiveChatDialog::_callAnswer(const CallAnswerEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_answer (conv: ")
                               + QString::number(e.conversationId) + QLatin1Char(')'));
    if (m_conversationId && e.conversationId == *m_conversationId) {
        _handleCallAnswer(e.sdp, e.sdpType, e.answererName);
        return;
    }
    logger().warning(callTag, QStringLiteral("LiveChat: call_answer ignored - conversationId mismatch (expected: ")
                                  + (m_conversationId ? QString::number(*m_conversationId) : QStringLiteral("null"))
                                  + QLatin1Char(')'));
}

QCoro::Task<> LiveChatDialog::_handleCallAnswer(QString sdp, QString sdpType, QString name)
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallAnswer() sdpType: ") + sdpType
                               + QStringLiteral(" (using VoiceCallService)"));
    QPointer<LiveChatDialog> self(this);
    try {
        m_answererName = name;
        // The call service takes the answer from the live channel itself.
        Q_UNUSED(sdp);
        logger().info(callTag, QStringLiteral("LiveChat: Call answer handled successfully via VoiceCallService"));
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(callTag, QStringLiteral("LiveChat: _handleCallAnswer() error: ") + logText(fehler));
        if (self) {
            if (const AppLocalizations* l10n = AppLocalizations::of(this))
                _showError(getUserFriendlyError(*l10n, fehler, tag));
            _endCallCleanup();
        }
    }
    co_return;
}

void LiveChatDialog::_callRejected(const CallRejectedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_rejected (conv: ")
                               + QString::number(e.conversationId) + QStringLiteral(", reason: ") + e.reason
                               + QLatin1Char(')'));
    if (m_conversationId && e.conversationId == *m_conversationId)
        _handleCallRejected(e.reason);
}

void LiveChatDialog::_handleCallRejected(const QString& reason)
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallRejected() reason: ") + reason
                               + QStringLiteral(" (using VoiceCallService)"));
    if (const AppLocalizations* l10n = AppLocalizations::of(this)) {
        if (reason == QStringLiteral("busy"))
            _showError(l10n->callBusy());
        else if (reason == QStringLiteral("rejected"))
            _showError(l10n->callRejected());
        else
            _showError(l10n->callFailed());
    }
    // The call service takes the rejection from the live channel itself.
    _endCallCleanup();
}

void LiveChatDialog::_callEnded(const CallEndedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_ended (conv: ")
                               + QString::number(e.conversationId) + QLatin1Char(')'));
    if (m_conversationId && e.conversationId == *m_conversationId)
        _handleCallEnded();
}

void LiveChatDialog::_handleCallEnded()
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallEnded() received (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    // The call service takes the end from the live channel itself.
    const bool lief = anruf.callState() != CallState::idle || m_anrufGeradeBeendet;
    _endCallCleanup();
    if (!lief)
        return;
    if (const AppLocalizations* l10n = AppLocalizations::of(this))
        _hinweis(l10n->callEnded(), 4000);
}

void LiveChatDialog::_callBusy(qint64 gespraechId)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_busy (conv: ") + QString::number(gespraechId)
                               + QLatin1Char(')'));
    if (!m_conversationId || gespraechId != *m_conversationId)
        return;
    if (const AppLocalizations* l10n = AppLocalizations::of(this))
        _showError(l10n->callSupportBusy());
    // The call service takes the busy reply from the live channel itself.
    _endCallCleanup();
}

void LiveChatDialog::_hinweis(const QString& text, int dauerMs)
{
    m_letzterHinweis = text;
    SnackBar bar;
    bar.text = text;
    bar.hintergrund = &AppColors::info;
    bar.textFarbe = QColor(Qt::white);
    bar.dauerMs = dauerMs;
    bar.schluessel = QStringLiteral("chat-hinweis");
    SnackBarHost::zeigen(this, std::move(bar));
}

} // namespace norvana
