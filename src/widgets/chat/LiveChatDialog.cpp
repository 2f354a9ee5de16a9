#include "widgets/chat/LiveChatDialog.h"

#include "l10n/AppLocalizations.h"
#include "models/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/chat/ChatService.h"
#include "services/telemetry/LoggerService.h"
#include "toolkit/SnackBar.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColors.h"
#include "utils/ErrorHelpers.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/chat/ChatMessageMerge.h"
#include "utils/chat/ChatVorleser.h"

#include <QAccessible>
#include <algorithm>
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

QString fehlerText(std::exception_ptr e)
{
    return LoggerService::fehlerFuerLog(e);
}

} // namespace

// What a send needs after the window has gone.
struct LiveChatDialog::Kontext
{
    QPointer<LiveChatDialog> fenster;
    QString mitgliedernummer;
    QString mitgliedName;
};

LiveChatDialog::LiveChatDialog(QString mitgliedernummer, QString mitgliedName, QWidget* parent)
    : QWidget(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_mitgliedName(std::move(mitgliedName)),
      m_kontext(std::make_shared<Kontext>()), m_typingTimer(std::make_unique<Zeitgeber>())
{
    m_kontext->fenster = this;
    m_kontext->mitgliedernummer = m_mitgliedernummer;
    m_kontext->mitgliedName = m_mitgliedName;

    m_typingTimer->setEinmalig(true);
    connect(m_typingTimer.get(), &Zeitgeber::timeout, this, [this] {
        m_typingUser.reset();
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

    aktualisieren();
    _initChat();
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
    for (const QMetaObject::Connection& abo : std::as_const(m_abos))
        QObject::disconnect(abo);
    m_abos.clear();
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
    m_eingabe->setPlainText(text);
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
        logger().error(tag, QStringLiteral("LiveChat: _initChat exception: ") + fehlerText(fehler));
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
    } catch (...) {
        logger().error(tag, QStringLiteral("LiveChat: _loadMessages exception: ") + fehlerText(std::current_exception()));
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
        auto t = Dienste::hole<ApiService>().chat().uploadChatAttachments(
            n.gespraechId, n.dateien, n.text.isEmpty() ? std::nullopt : std::optional<QString>(n.text),
            k->mitgliedernummer);
        const Json antwort = co_await t;
        if (json::wahrheit(antwort, "success") == true) {
            if (k->fenster) {
                const Json* daten = json::feld(antwort, "data");
                Json zeile = daten && daten->is_object() ? *daten : Json::object();
                zeile["id"] = daten && daten->contains("message_id") ? (*daten)["message_id"] : Json();
                zeile["sender_name"] = json::s(k->mitgliedName);
                zeile["sender_role"] = "mitglied";
                zeile["is_own"] = true;
                zeile["status"] = "sent";
                k->fenster->_eigeneZeile(std::move(zeile));
            }
        } else {
            if (k->fenster)
                if (const AppLocalizations* l10n = AppLocalizations::of(k->fenster))
                    k->fenster->_showError(jsonText(antwort, "message").isEmpty() ? l10n->errorSending()
                                                                                  : jsonText(antwort, "message"));
            if (k->fenster)
                k->fenster->_textZurueck(n.text, n.gespraechId);
            else
                WarteSpeicher::anhaengen(n.gespraechId, n.text);
        }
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
        logger().error(tag, QStringLiteral("LiveChat: _wirklichSenden exception: ") + fehlerText(fehler));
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

} // namespace norvana
