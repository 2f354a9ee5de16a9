#include "services/chat/ChatService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "models/chat/ChatAntworten.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/chat/VerzoegertesSenden.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/PinnedTrustSet.h"
#include "services/network/Rueckzug.h"
#include "services/network/ServerAdresse.h"
#include "services/network/WebSocketGrenzen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Speicherrueckgabe.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"
#include "utils/Zeitgeber.h"

#include <QCoroSignal>
#include <QWebSocket>
#include <algorithm>

namespace norvana {

namespace {

const QString tagWs = QStringLiteral("WS");
const QString tagNeu = QStringLiteral("WS-RECONNECT");
const QString tagChat = QStringLiteral("CHAT");
const QString tagCall = QStringLiteral("CALL");
const QString tagRemote = QStringLiteral("REMOTE");

// How long opening the socket (TCP and TLS) may take: the pinned client's
// connection time-out.
constexpr qint64 oeffnenFristMs = 15000;

LoggerService& log()
{
    return Dienste::hole<LoggerService>();
}

QString wahrheit(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// JSON true or the number 1.
bool gesetzt(const Json& frame, const char* key)
{
    const Json* w = json::feld(frame, key);
    if (!w)
        return false;
    if (w->is_boolean())
        return w->get<bool>();
    return w->is_number() && *w == 1;
}

// Any kind as text; empty when absent or null.
QString textForm(const Json& frame, const char* key)
{
    const Json* w = json::feld(frame, key);
    if (!w || w->is_null())
        return {};
    if (w->is_string())
        return json::q(w->get<std::string>());
    return QString::fromUtf8(json::schreiben(*w));
}

// A person's id goes into the log by its length only.
QString kennungFuerLog(const Json& frame, const char* key)
{
    const QString wert = textForm(frame, key);
    return wert.isEmpty() ? QStringLiteral("(none)") : QStringLiteral("(id, %1 Z.)").arg(wert.size());
}

// "foundation component protocol priority address port typ host ...": only
// the type goes into the log, never an address or port.
QString kandidatTyp(const QString& kandidat)
{
    const QStringList teile = kandidat.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype typ = teile.indexOf(QStringLiteral("typ"));
    static const QStringList bekannt{QStringLiteral("host"), QStringLiteral("srflx"), QStringLiteral("prflx"),
                                     QStringLiteral("relay")};
    if (typ >= 0 && typ + 1 < teile.size() && bekannt.contains(teile.at(typ + 1)))
        return QStringLiteral("typ ") + teile.at(typ + 1);
    return QStringLiteral("typ unknown");
}

// Socket and time-limit callbacks end the socket; never inside its own signal.
void loslassen(QWebSocket* ws)
{
    if (!ws)
        return;
    ws->disconnect();
    if (ws->state() == QAbstractSocket::UnconnectedState) {
        ws->deleteLater();
        return;
    }
    ws->close(QWebSocketProtocol::CloseCodeNormal);
    QObject::connect(ws, &QWebSocket::disconnected, ws, &QObject::deleteLater);
    // A peer that never answers the close handshake.
    Zeitgeber::einmal(ws, 10000, [ws] { ws->abort(); });
}

} // namespace

// A result that is set once and that any number of waiters await.
class Einmalig : public QObject
{
    Q_OBJECT
public:
    bool offen() const { return !m_fertig; }
    // Only the first call counts.
    void abschliessen(bool wert, QString fehler = {})
    {
        if (m_fertig)
            return;
        m_fertig = true;
        m_wert = wert;
        m_fehler = std::move(fehler);
        emit beendet();
    }
    QCoro::Task<bool> ergebnis()
    {
        if (!m_fertig) {
            auto signal = qCoro(this, &Einmalig::beendet);
            co_await signal;
        }
        co_return m_wert;
    }
    const QString& fehler() const { return m_fehler; }

signals:
    void beendet();

private:
    bool m_fertig = false;
    bool m_wert = false;
    QString m_fehler;
};

// One connect attempt: its socket's opening and its auth wait.
struct ChatService::Versuch
{
    explicit Versuch(QString n) : nummer(std::move(n)) {}
    QString nummer;
    Einmalig geoeffnet;
    Einmalig auth;
    Zeitgeber frist;
    bool zeitAbgelaufen = false;

    // Given up or replaced: whoever still waits gets false.
    void beenden()
    {
        frist.stop();
        geoeffnet.abschliessen(false, QStringLiteral("connection ended"));
        auth.abschliessen(false);
    }
};

std::unique_ptr<ChatService> ChatService::standard()
{
    return std::make_unique<ChatService>(&Dienste::hole<ApiService>(), &Dienste::hole<NotificationService>(),
                                         &Dienste::hole<OfflineWaechter>());
}

ChatService::ChatService(ApiKern* api, NotificationService* hinweise, OfflineWaechter* netz, QUrl adresse,
                         QObject* parent)
    : QObject(parent), m_api(api), m_hinweise(hinweise), m_netz(netz),
      m_adresse(adresse.isEmpty() ? liveAdresse() : std::move(adresse)),
      m_reconnectTimer(std::make_unique<Zeitgeber>()), m_pingTimer(std::make_unique<Zeitgeber>()),
      m_pongTimer(std::make_unique<Zeitgeber>()), m_stabilTimer(std::make_unique<Zeitgeber>()),
      m_flutRuhe(std::make_unique<Zeitgeber>())
{
    // A burst's messages, notices and frames are freed by now, but the
    // allocator keeps the pages; as after the heavy screens, they go back.
    m_flutRuhe->setEinmalig(true);
    QObject::connect(m_flutRuhe.get(), &Zeitgeber::timeout, this, [this] {
        m_seitRueckgabe = 0;
        Plattform::hole<Speicherrueckgabe>().zurueckgeben();
    });
    m_stabilTimer->setEinmalig(true);
    QObject::connect(m_stabilTimer.get(), &Zeitgeber::timeout, this, [this] { m_reconnectAttempts = 0; });
    m_reconnectTimer->setEinmalig(true);
    m_pingTimer->setEinmalig(true);
    m_pongTimer->setEinmalig(true);
    QObject::connect(m_reconnectTimer.get(), &Zeitgeber::timeout, this, [this] {
        auto lauf = _reconnect();
        Q_UNUSED(lauf) // runs on by itself
    });
    QObject::connect(m_pingTimer.get(), &Zeitgeber::timeout, this, [this] {
        if (!m_channel || m_channel->state() != QAbstractSocket::ConnectedState)
            return;
        m_channel->ping();
        m_pongTimer->start(pongFristMs);
    });
    // A ping without its pong: the connection is dead even if TCP has not noticed.
    QObject::connect(m_pongTimer.get(), &Zeitgeber::timeout, this, [this] { _socketWeg(m_channel, std::nullopt); });
    if (m_netz)
        QObject::connect(m_netz, &OfflineWaechter::geaendert, this, &ChatService::_netzGeaendert);
    // Signing out ends the channel for good, also when the channel's own
    // refresh was refused: a socket with the old member's number must not stay,
    // and nothing reconnects until the next sign-in connects anew.
    if (m_api)
        QObject::connect(m_api, &ApiKern::tokensGeloescht, this, [this] {
            disconnect();
            WarteSpeicher::leeren();
        });
}

ChatService::~ChatService()
{
    m_shouldReconnect = false;
    QWebSocket* ws = std::exchange(m_channel, nullptr);
    if (ws) {
        ws->disconnect(this);
        ws->abort();
        delete ws;
    }
    // Waiters of a running attempt end with false.
    if (std::shared_ptr<Versuch> v = std::exchange(m_versuch, nullptr))
        v->beenden();
}

QUrl ChatService::liveAdresse()
{
    return ServerAdresse::liveKanal();
}

bool ChatService::reconnectGeplant() const
{
    return m_reconnectTimer->isActive();
}

bool ChatService::wartetAufPong() const
{
    return m_pongTimer->isActive();
}

QCoro::Task<bool> ChatService::connect(QString mitgliedernummer, bool erneuterVersuch)
{
    if (!erneuterVersuch && m_besucher) {
        // A visitor's socket must not serve the member.
        m_besucher = false;
        _verbindungAufraeumen();
    }
    auto t = _connect(std::move(mitgliedernummer), erneuterVersuch);
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<bool> ChatService::connectAlsBesucher(QString besuchernummer)
{
    const bool anders = !m_besucher || m_mitgliedernummer != besuchernummer;
    m_besucher = true;
    if (anders)
        _verbindungAufraeumen();
    auto t = _connect(std::move(besuchernummer), false);
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<bool> ChatService::_connect(QString mitgliedernummer, bool erneuterVersuch)
{
    log().info(tagWs, QStringLiteral("WebSocket connect(") + mitgliedernummer + QStringLiteral(") called"));
    m_mitgliedernummer = mitgliedernummer;
    m_shouldReconnect = true;
    if (!erneuterVersuch)
        m_reconnectAttempts = 0;
    if (m_isConnected) {
        log().info(tagWs, QStringLiteral("Already connected, returning true"));
        co_return true;
    }
    // Callers that overlap share the attempt under way for the same number.
    if (std::shared_ptr<Versuch> laufend = m_versuch;
        laufend && laufend->auth.offen() && laufend->nummer == mitgliedernummer) {
        log().info(tagWs, QStringLiteral("Connect already in progress, joining it"));
        auto warten = laufend->auth.ergebnis();
        const bool ok = co_await warten;
        co_return ok;
    }
    auto verbinden = _verbinden(std::move(mitgliedernummer));
    const bool ok = co_await verbinden;
    co_return ok;
}

QCoro::Task<bool> ChatService::_verbinden(QString mitgliedernummer)
{
    QPointer<ChatService> self(this);
    // An attempt for another number gives way (its callers get false).
    _verbindungAufraeumen();
    auto versuch = std::make_shared<Versuch>(mitgliedernummer);
    m_versuch = versuch;
    const auto abgeloest = [&] { return !self || self->m_versuch != versuch; };

    log().info(tagWs, QStringLiteral("Connecting to ") + m_adresse.toString() + QStringLiteral("..."));
    const std::optional<QSslConfiguration> tls = HttpClientFactory::pinnedSslConfiguration();
    if (!tls) {
        versuch->geoeffnet.abschliessen(false, QStringLiteral("certificate pinning unavailable (")
                                                   + PinnedTrustSet::eingebaut().fehler() + QLatin1Char(')'));
    } else {
        auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        ws->setSslConfiguration(*tls);
        ws->setMaxAllowedIncomingFrameSize(wsGrenzen::maxFrame);
        ws->setMaxAllowedIncomingMessageSize(wsGrenzen::maxNachricht);
        m_channel = ws;
        std::weak_ptr<Versuch> schwach = versuch;
        QObject::connect(ws, &QWebSocket::connected, this, [schwach] {
            if (auto v = schwach.lock())
                v->geoeffnet.abschliessen(true);
        });
        const auto fehlerSignal = qOverload<QAbstractSocket::SocketError>(&QWebSocket::error);
        QObject::connect(ws, fehlerSignal, this, [this, ws, schwach](QAbstractSocket::SocketError art) {
            if (ws != m_channel)
                return;
            auto v = schwach.lock();
            if (v && v->geoeffnet.offen()) {
                v->geoeffnet.abschliessen(false, ws->errorString());
                return;
            }
            // The peer going away is a close, not an error of the channel.
            if (art == QAbstractSocket::RemoteHostClosedError)
                _socketWeg(ws, std::nullopt);
            else
                _socketWeg(ws, ws->errorString());
        });
        QObject::connect(ws, &QWebSocket::disconnected, this, [this, ws, schwach] {
            if (ws != m_channel)
                return;
            auto v = schwach.lock();
            if (!v || !v->geoeffnet.offen()) {
                _socketWeg(ws, std::nullopt);
                return;
            }
            // A failed opening is reported as closed first and the error
            // follows: give the error its turn.
            QMetaObject::invokeMethod(
                this,
                [schwach] {
                    if (auto w = schwach.lock())
                        w->geoeffnet.abschliessen(false, QStringLiteral("WebSocket closed before it was ready"));
                },
                Qt::QueuedConnection);
        });
        QObject::connect(ws, &QWebSocket::textMessageReceived, this, [this, ws, schwach](const QString& text) {
            if (ws != m_channel)
                return;
            log().debug(tagWs, QStringLiteral("WS received: %1 Z.").arg(text.size()));
            _handleMessage(text, schwach.lock());
        });
        QObject::connect(ws, &QWebSocket::binaryMessageReceived, this, [this, ws](const QByteArray&) {
            if (ws != m_channel)
                return;
            emit errorStream(QStringLiteral("Failed to parse message: the frame is not text"));
        });
        QObject::connect(ws, &QWebSocket::pong, this, [this, ws] {
            if (ws == m_channel && m_pongTimer->isActive())
                _pingStarten();
        });
        versuch->frist.setEinmalig(true);
        QObject::connect(&versuch->frist, &Zeitgeber::timeout, this, [schwach] {
            if (auto v = schwach.lock())
                v->geoeffnet.abschliessen(false, QStringLiteral("Connection to the server timed out"));
        });
        versuch->frist.start(oeffnenFristMs);
        ws->open(m_adresse);
    }

    auto oeffnen = versuch->geoeffnet.ergebnis();
    const bool offen = co_await oeffnen;
    if (abgeloest())
        co_return false;
    versuch->frist.stop();
    if (!offen) {
        const QString fehler = LoggerService::fehlerFuerLog(versuch->geoeffnet.fehler());
        log().error(tagWs, QStringLiteral("Connect failed: ") + fehler);
        emit errorStream(QStringLiteral("Failed to connect: ") + versuch->geoeffnet.fehler());
        versuch->auth.abschliessen(false);
        if (abgeloest())
            co_return false;
        _verbindungAufraeumen();
        _scheduleReconnect();
        co_return false;
    }
    _pingStarten();

    const std::optional<QString> token = m_besucher || !m_api ? std::nullopt : m_api->token();
    log().info(tagWs, QStringLiteral("Sending auth for ") + mitgliedernummer + QStringLiteral(" (token: ")
                          + (token ? QStringLiteral("present") : QStringLiteral("MISSING")) + QLatin1Char(')'));
    Json auth{{"type", "auth"}, {"mitgliedernummer", json::s(mitgliedernummer)}};
    if (token)
        auth["token"] = json::s(*token);
    _send(auth);

    versuch->frist.disconnect(this);
    std::weak_ptr<Versuch> schwach = versuch;
    QObject::connect(&versuch->frist, &Zeitgeber::timeout, this, [schwach] {
        if (auto v = schwach.lock(); v && v->auth.offen()) {
            v->zeitAbgelaufen = true;
            v->auth.abschliessen(false);
        }
    });
    versuch->frist.start(authFristMs);
    auto warten = versuch->auth.ergebnis();
    const bool ok = co_await warten;
    if (abgeloest())
        co_return false;
    versuch->frist.stop();
    if (versuch->zeitAbgelaufen) {
        log().error(tagWs, QStringLiteral("Connection timeout after 10s"));
        emit errorStream(QStringLiteral("Connection timeout"));
    }
    log().info(tagWs, QStringLiteral("Connect result: ") + wahrheit(ok));
    if (!ok && !abgeloest()) {
        _verbindungAufraeumen();
        _scheduleReconnect();
    }
    co_return ok;
}

void ChatService::disconnect()
{
    emit endetGleich();
    m_shouldReconnect = false;
    m_besucher = false;
    m_schonAngemeldet = false;
    m_gesehen.clear();
    m_raeume.clear();
    m_reconnectTimer->stop();
    _verbindungAufraeumen();
    emit connectionStream(false);
}

void ChatService::_verbindungAufraeumen()
{
    m_stabilTimer->stop();
    m_pingTimer->stop();
    m_pongTimer->stop();
    loslassen(std::exchange(m_channel, nullptr));
    m_isConnected = false;
    // Whoever still waits for that attempt gets false.
    if (std::shared_ptr<Versuch> v = std::exchange(m_versuch, nullptr))
        v->beenden();
}

void ChatService::_socketWeg(QWebSocket* socket, const std::optional<QString>& fehler)
{
    if (!socket || socket != m_channel)
        return;
    m_stabilTimer->stop();
    m_pingTimer->stop();
    m_pongTimer->stop();
    loslassen(std::exchange(m_channel, nullptr));
    if (fehler)
        log().error(tagWs, QStringLiteral("WS error: ") + LoggerService::fehlerFuerLog(*fehler));
    else
        log().warning(tagWs, QStringLiteral("WS connection closed"));
    m_isConnected = false;
    emit connectionStream(false);
    if (fehler)
        emit errorStream(QStringLiteral("Connection error: ") + *fehler);
    if (m_versuch)
        m_versuch->auth.abschliessen(false);
    _scheduleReconnect();
}

void ChatService::_pingStarten()
{
    m_pongTimer->stop();
    m_pingTimer->start(pingAbstandMs);
}

void ChatService::_scheduleReconnect()
{
    if (m_reconnectTimer->isActive() || !m_shouldReconnect || !m_mitgliedernummer)
        return;
    const int n = m_reconnectAttempts;
    if (n == versucheMitSteigerung)
        log().warning(tagNeu, QStringLiteral("Max reconnect attempts reached, retrying every 60s"));
    const qint64 sekunden = n >= 5 ? laengsteWarteMs / 1000 : std::min<qint64>(qint64(2) << n, laengsteWarteMs / 1000);
    m_reconnectAttempts = n + 1;
    log().info(tagNeu, QStringLiteral("Scheduling reconnect attempt %1 in %2s").arg(n + 1).arg(sekunden));
    m_reconnectTimer->start(sekunden * 1000);
}

QCoro::Task<> ChatService::_reconnect()
{
    QPointer<ChatService> self(this);
    if (!m_shouldReconnect || !m_mitgliedernummer)
        co_return;
    // A caller's own connect got there first.
    if (m_isConnected || (m_versuch && m_versuch->auth.offen()))
        co_return;
    log().info(tagNeu, QStringLiteral("Attempting reconnect (attempt %1)...").arg(m_reconnectAttempts));
    _verbindungAufraeumen();
    // A visitor has no token to refresh.
    if (m_authFehlgeschlagen && m_api && !m_besucher) {
        m_authFehlgeschlagen = false;
        // A refresh that fails for a passing reason leaves the tokens and the
        // attempt goes on; a refused one clears them, which ends the session
        // and with it this channel (checked below).
        try {
            auto erneuern = m_api->refreshAccessToken();
            const bool erneuert = co_await erneuern;
            if (!self)
                co_return;
            log().info(tagNeu, QStringLiteral("Token vor Wiederverbindung erneuert: ") + wahrheit(erneuert));
        } catch (...) {
            if (!self)
                co_return;
            log().warning(tagNeu, QStringLiteral("Token-Erneuerung fehlgeschlagen: ")
                                      + LoggerService::fehlerFuerLog(std::current_exception()));
        }
        // Signed out or connected meanwhile.
        if (!m_shouldReconnect || !m_mitgliedernummer || m_isConnected)
            co_return;
    }
    auto verbinden = connect(*m_mitgliedernummer, true);
    const bool ok = co_await verbinden;
    if (!self)
        co_return;
    if (ok)
        log().info(tagNeu, QStringLiteral("Reconnection successful!"));
}

void ChatService::_netzGeaendert()
{
    if (!m_netz)
        return;
    const OfflineZustand zustand = m_netz->zustand();
    if (zustand == OfflineZustand::offline) {
        m_warOffline = true;
        return;
    }
    if (!std::exchange(m_warOffline, false))
        return;
    // The server is back: no need to sit out the rest of a long wait.
    if (!m_shouldReconnect || m_isConnected || !m_reconnectTimer->isActive())
        return;
    log().info(tagNeu, QStringLiteral("Server reachable again, reconnecting now"));
    m_reconnectTimer->stop();
    auto lauf = _reconnect();
    Q_UNUSED(lauf) // runs on by itself
}

// The frames a closed socket took with it, from every joined conversation:
// each history entry after the last message seen there, or, where none was
// seen yet, each one to the member not yet read; shown as if it had come live.
QCoro::Task<> ChatService::_verpassteHolen()
{
    if (m_besucher || !m_api || !m_mitgliedernummer)
        co_return;
    QPointer<ChatService> self(this);
    const QString nummer = *m_mitgliedernummer;
    QList<QPair<qint64, std::optional<qint64>>> seit;
    for (qint64 raum : std::as_const(m_raeume)) {
        const QSet<qint64> gesehen = m_gesehen.value(raum);
        seit.append({raum, gesehen.isEmpty()
                               ? std::nullopt
                               : std::optional<qint64>(*std::max_element(gesehen.cbegin(), gesehen.cend()))});
    }
    for (auto it = seit.cbegin(); it != seit.cend(); ++it) {
        const qint64 gespraech = it->first;
        const std::optional<qint64> letzte = it->second;
        std::optional<ChatVerlaufAntwort> antwort;
        try {
            ApiChat chat(*m_api);
            auto laden = chat.getChatMessages(gespraech, nummer);
            antwort = (co_await laden).wert();
        } catch (...) {
            if (!self)
                co_return;
            log().warning(tagChat, QStringLiteral("Verpasste Nachrichten nicht geladen: ")
                                       + LoggerService::fehlerFuerLog(std::current_exception()));
            continue;
        }
        // Signed out or another member meanwhile.
        if (!self || !m_schonAngemeldet || m_mitgliedernummer != nummer)
            co_return;
        if (!antwort || !antwort->kopf.erfolg)
            continue;
        ChatVerlaufAntwort& verlauf = *antwort;
        QList<ChatZeile> neu;
        for (ChatZeile& zeile : verlauf.zeilen) {
            if (!zeile.id || m_gesehen.value(gespraech).contains(*zeile.id))
                continue;
            if (letzte ? *zeile.id > *letzte : !zeile.isOwn && !zeile.isRead)
                neu.append(std::move(zeile));
        }
        std::sort(neu.begin(), neu.end(), [](const ChatZeile& a, const ChatZeile& b) { return *a.id < *b.id; });
        if (!neu.isEmpty())
            log().info(tagChat, QStringLiteral("%1 verpasste Nachricht(en) nachgeholt").arg(neu.size()));
        for (const ChatZeile& zeile : std::as_const(neu)) {
            if (!self)
                co_return;
            if (m_gesehen.value(gespraech).contains(*zeile.id))
                continue;
            Json frame = zeile.toJson();
            frame["type"] = "new_message";
            frame["message_id"] = *zeile.id;
            frame["conversation_id"] = gespraech;
            if (zeile.senderId)
                frame["sender_id"] = *zeile.senderId;
            if (zeile.isOwn)
                frame["sender_mitgliedernummer"] = json::s(nummer);
            _neueNachricht(std::move(frame));
        }
        if (!self)
            co_return;
    }
}

void ChatService::_raeumeWiederbetreten()
{
    if (m_raeume.isEmpty())
        return;
    log().info(tagWs, QStringLiteral("Wiederbetrete %1 Raum/Raeume nach Anmeldung").arg(m_raeume.size()));
    for (qint64 id : std::as_const(m_raeume))
        _send(Json{{"type", "join"}, {"conversation_id", id}});
}

void ChatService::_send(const Json& frame)
{
    if (!m_channel)
        return;
    m_channel->sendTextMessage(QString::fromUtf8(json::schreiben(frame)));
}

void ChatService::joinConversation(qint64 conversationId)
{
    log().info(tagWs, QStringLiteral("Joining conversation %1").arg(conversationId));
    if (!m_raeume.contains(conversationId))
        m_raeume.append(conversationId);
    _send(Json{{"type", "join"}, {"conversation_id", conversationId}});
}

void ChatService::leaveConversation(qint64 conversationId)
{
    m_raeume.removeAll(conversationId);
    m_gesehen.remove(conversationId);
    _send(Json{{"type", "leave"}, {"conversation_id", conversationId}});
}

void ChatService::sendMessage(qint64 conversationId, QString message)
{
    _send(Json{{"type", "message"}, {"conversation_id", conversationId}, {"message", json::s(message)}});
}

void ChatService::sendTyping(qint64 conversationId)
{
    _send(Json{{"type", "typing"}, {"conversation_id", conversationId}});
}

void ChatService::sendReadReceipt(qint64 conversationId, QList<qint64> messageIds)
{
    Json ids = Json::array();
    for (qint64 id : messageIds)
        ids.push_back(id);
    _send(Json{{"type", "read_receipt"}, {"conversation_id", conversationId}, {"message_ids", ids}, {"status", "read"}});
}

void ChatService::sendReactionUpdate(qint64 conversationId, qint64 messageId, QString reaction)
{
    _send(Json{{"type", "reaction_update"},
               {"conversation_id", conversationId},
               {"message_id", messageId},
               {"reaction", json::s(reaction)}});
}

void ChatService::sendCallOffer(qint64 conversationId, QString sdp, QString sdpType)
{
    _send(Json{{"type", "call_offer"},
               {"conversation_id", conversationId},
               {"sdp", json::s(sdp)},
               {"sdp_type", json::s(sdpType)}});
}

void ChatService::sendCallAnswer(qint64 conversationId, QString sdp, QString sdpType)
{
    _send(Json{{"type", "call_answer"},
               {"conversation_id", conversationId},
               {"sdp", json::s(sdp)},
               {"sdp_type", json::s(sdpType)}});
}

void ChatService::sendCallReject(qint64 conversationId, QString reason)
{
    _send(Json{{"type", "call_reject"}, {"conversation_id", conversationId}, {"reason", json::s(reason)}});
}

void ChatService::sendCallEnd(qint64 conversationId)
{
    _send(Json{{"type", "call_end"}, {"conversation_id", conversationId}});
}

void ChatService::sendIceCandidate(qint64 conversationId, QString candidate, QString sdpMid, int sdpMlineIndex)
{
    _send(Json{{"type", "ice_candidate"},
               {"conversation_id", conversationId},
               {"candidate", json::s(candidate)},
               {"sdp_mid", json::s(sdpMid)},
               {"sdp_mline_index", sdpMlineIndex}});
}

void ChatService::sendRemoteAnswer(qint64 conversationId, QString sdp, QString sdpType, bool bildFrei,
                                   QStringList bildschirme, bool steuerung)
{
    Json frame{{"type", "remote_answer"},
               {"conversation_id", conversationId},
               {"sdp", json::s(sdp)},
               {"sdp_type", json::s(sdpType)},
               {"plattform", "windows"},
               {"steuerung", steuerung},
               {"bild_frei", bildFrei}};
    if (!bildschirme.isEmpty()) {
        Json liste = Json::array();
        for (const QString& b : bildschirme)
            liste.push_back(json::s(b));
        frame["bildschirme"] = std::move(liste);
    }
    _send(frame);
}

void ChatService::sendRemoteReject(qint64 conversationId, QString reason)
{
    _send(Json{{"type", "remote_reject"}, {"conversation_id", conversationId}, {"reason", json::s(reason)}});
}

void ChatService::sendRemoteEnd(qint64 conversationId)
{
    _send(Json{{"type", "remote_end"}, {"conversation_id", conversationId}});
}

void ChatService::sendRemoteIce(qint64 conversationId, QString candidate, QString sdpMid, int sdpMlineIndex)
{
    _send(Json{{"type", "remote_ice"},
               {"conversation_id", conversationId},
               {"candidate", json::s(candidate)},
               {"sdp_mid", json::s(sdpMid)},
               {"sdp_mline_index", sdpMlineIndex}});
}

bool ChatService::anrufSignalWeitergeben(const Json& signal)
{
    const QString typ = textForm(signal, "type");
    const std::optional<qint64> gespraech = json::ganzzahl(signal, "conversation_id");
    if (!gespraech) {
        const Json* roh = json::feld(signal, "conversation_id");
        const QString wert = roh ? QString::fromUtf8(json::schreiben(*roh)) : QStringLiteral("null");
        log().warning(tagCall, QStringLiteral("VoiceCall: Signal ohne Gespräch verworfen (type=") + typ
                                   + QStringLiteral(", conversation_id=") + wert + QLatin1Char(')'));
        return false;
    }
    const qint64 id = *gespraech;
    log().info(tagCall, QStringLiteral("VoiceCall: Sending signaling message: %1 for conversation %2").arg(typ).arg(id));
    const std::optional<QString> sdp = json::text(signal, "sdp");
    const std::optional<QString> sdpTyp = json::text(signal, "sdp_type");
    if (typ == QLatin1String("call_offer") && sdp && sdpTyp) {
        sendCallOffer(id, *sdp, *sdpTyp);
        return true;
    }
    if (typ == QLatin1String("call_answer") && sdp && sdpTyp) {
        sendCallAnswer(id, *sdp, *sdpTyp);
        return true;
    }
    if (typ == QLatin1String("call_reject")) {
        sendCallReject(id, json::text(signal, "reason").value_or(QStringLiteral("rejected")));
        return true;
    }
    if (typ == QLatin1String("call_end")) {
        sendCallEnd(id);
        return true;
    }
    if (typ == QLatin1String("ice_candidate")) {
        const std::optional<QString> kandidat = json::text(signal, "candidate");
        const std::optional<QString> mid = json::text(signal, "sdp_mid");
        const std::optional<qint64> index = json::ganzzahl(signal, "sdp_mline_index");
        if (kandidat && mid && index) {
            sendIceCandidate(id, *kandidat, *mid, int(*index));
            return true;
        }
    }
    log().warning(tagCall, QStringLiteral("VoiceCall: unvollständiges Signal ") + typ + QStringLiteral(" verworfen"));
    return false;
}

void ChatService::_handleMessage(const QString& frame, const std::shared_ptr<Versuch>& versuch)
{
    try {
        const std::optional<Json> j = json::parsen(frame.toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("the frame is no readable JSON"));
        if (!j->is_object())
            throw TypFehler(QStringLiteral("the frame is not a JSON object"));
        _frameLesen(*j, versuch);
    } catch (const std::exception& e) {
        emit errorStream(QStringLiteral("Failed to parse message: ") + QString::fromUtf8(e.what()));
    }
}

void ChatService::_frameLesen(const Json& frame, const std::shared_ptr<Versuch>& versuch)
{
    const Json* typWert = json::feld(frame, "type");
    if (!typWert || !typWert->is_string())
        return;
    const std::string typ = typWert->get<std::string>();

    if (typ == "auth_success") {
        m_isConnected = true;
        // A server that accepts and then drops the socket must not reset the back-off.
        m_stabilTimer->start(rueckzug::stabilNachMs);
        emit connectionStream(true);
        _raeumeWiederbetreten();
        if (versuch)
            versuch->auth.abschliessen(true);
        if (std::exchange(m_schonAngemeldet, true)) {
            auto holen = _verpassteHolen();
            Q_UNUSED(holen) // runs on by itself
        }
        return;
    }
    if (typ == "auth_error") {
        const Json* w = json::feld(frame, "error");
        if (w && !w->is_null() && !w->is_string())
            throw TypFehler(QStringLiteral("\"error\" is not a text"));
        const std::optional<QString> text = json::text(frame, "error");
        m_isConnected = false;
        m_authFehlgeschlagen = true;
        emit errorStream(text.value_or(QStringLiteral("Authentication failed")));
        if (versuch)
            versuch->auth.abschliessen(false);
        return;
    }
    if (typ == "joined")
        return;
    if (typ == "new_message") {
        _neueNachricht(frame);
        return;
    }
    if (typ == "typing") {
        emit typingStream(TypingEvent::ausJson(frame));
        return;
    }
    if (typ == "new_device_login") {
        const NewDeviceLoginEvent e = NewDeviceLoginEvent::ausJson(frame);
        emit newDeviceLoginStream(e);
        if (m_hinweise) {
            auto zeigen = m_hinweise->show(e.deviceName + QStringLiteral(" • ") + e.ipAddress, m_hinweise->newLoginTitle());
            Q_UNUSED(zeigen) // not awaited: the next frame does not wait for a toast
        }
        return;
    }
    if (typ == "ticket_notification") {
        const TicketNotificationEvent e = TicketNotificationEvent::ausJson(frame);
        emit ticketNotificationStream(e);
        if (m_hinweise) {
            auto zeigen = m_hinweise->showTicketUpdate(e.message, int(e.ticketId), e.title);
            Q_UNUSED(zeigen)
        }
        return;
    }
    if (typ == "user_joined" || typ == "user_left" || typ == "user_disconnected")
        return;
    if (typ == "call_offer") {
        log().info(tagChat, QStringLiteral("📞📞📞 WebSocket: CALL_OFFER received!"));
        log().info(tagChat, QStringLiteral("📞 From: ") + kennungFuerLog(frame, "caller_id"));
        log().info(tagChat, QStringLiteral("📞 Conversation: ") + textForm(frame, "conversation_id"));
        log().info(tagChat, QStringLiteral("📞 SDP Type: ") + textForm(frame, "sdp_type"));
        log().info(tagChat, QStringLiteral("📞 SDP Length: %1 characters").arg(textForm(frame, "sdp").size()));
        const CallOfferEvent e = CallOfferEvent::ausJson(frame);
        emit callOfferStream(e);
        log().info(tagChat, QStringLiteral("📞 CallOfferEvent added to stream"));
        if (m_hinweise) {
            auto zeigen = m_hinweise->showIncomingCall(e.callerName, int(e.conversationId));
            Q_UNUSED(zeigen)
        }
        log().info(tagChat, QStringLiteral("📞 Incoming call notification shown"));
        return;
    }
    if (typ == "call_answer") {
        log().info(tagChat, QStringLiteral("✅✅✅ WebSocket: CALL_ANSWER received!"));
        log().info(tagChat, QStringLiteral("✅ From: ") + kennungFuerLog(frame, "answerer_id"));
        log().info(tagChat, QStringLiteral("✅ Conversation: ") + textForm(frame, "conversation_id"));
        log().info(tagChat, QStringLiteral("✅ SDP Type: ") + textForm(frame, "sdp_type"));
        log().info(tagChat, QStringLiteral("✅ SDP Length: %1 characters").arg(textForm(frame, "sdp").size()));
        emit callAnswerStream(CallAnswerEvent::ausJson(frame));
        log().info(tagChat, QStringLiteral("✅ CallAnswerEvent added to stream"));
        return;
    }
    if (typ == "call_rejected") {
        emit callRejectedStream(CallRejectedEvent::ausJson(frame));
        return;
    }
    if (typ == "call_ended") {
        log().info(tagChat, QStringLiteral("🛑🛑🛑 WebSocket: CALL_ENDED received!"));
        log().info(tagChat, QStringLiteral("🛑 Ended by: ") + kennungFuerLog(frame, "ended_by"));
        log().info(tagChat, QStringLiteral("🛑 Conversation: ") + textForm(frame, "conversation_id"));
        const QString grund = textForm(frame, "reason");
        log().info(tagChat, QStringLiteral("🛑 Reason: ")
                                + (grund.isEmpty() ? QStringLiteral("no reason specified") : grund));
        emit callEndedStream(CallEndedEvent::ausJson(frame));
        log().info(tagChat, QStringLiteral("🛑 CallEndedEvent added to stream"));
        return;
    }
    if (typ == "ice_candidate") {
        log().info(tagChat, QStringLiteral("🧊 WebSocket: ICE_CANDIDATE received"));
        log().info(tagChat, QStringLiteral("🧊 Conversation: ") + textForm(frame, "conversation_id"));
        log().info(tagChat, QStringLiteral("🧊 SDP Mid: ") + textForm(frame, "sdp_mid"));
        log().info(tagChat, QStringLiteral("🧊 SDP MLine Index: ") + textForm(frame, "sdp_mline_index"));
        ++m_fremdeKandidaten;
        log().info(tagChat, QStringLiteral("🧊 Candidate: %1 (#%2)")
                                .arg(kandidatTyp(textForm(frame, "candidate")))
                                .arg(m_fremdeKandidaten));
        emit iceCandidateStream(IceCandidateEvent::ausJson(frame));
        log().info(tagChat, QStringLiteral("🧊 IceCandidateEvent added to stream"));
        return;
    }
    if (typ == "call_busy") {
        const Json* w = json::feld(frame, "conversation_id");
        qint64 id = 0;
        if (w && !w->is_null()) {
            const std::optional<qint64> zahl = json::ganzzahl(*w);
            if (!zahl)
                throw TypFehler(QStringLiteral("\"conversation_id\" is not an integer"));
            id = *zahl;
        }
        emit callBusyStream(id);
        return;
    }
    if (typ == "remote_offer") {
        const QString von = json::feld(frame, "controller_id") && !json::feld(frame, "controller_id")->is_null()
                                ? kennungFuerLog(frame, "controller_id")
                                : kennungFuerLog(frame, "caller_id");
        log().info(tagRemote, QStringLiteral("🖥️ WebSocket: REMOTE_OFFER received from ") + von);
        emit remoteOfferStream(RemoteOfferEvent::ausJson(frame));
        return;
    }
    if (typ == "remote_answer") {
        emit remoteAnswerStream(RemoteAnswerEvent::ausJson(frame));
        return;
    }
    if (typ == "remote_rejected") {
        emit remoteRejectedStream(RemoteRejectedEvent::ausJson(frame));
        return;
    }
    if (typ == "remote_ended") {
        emit remoteEndedStream(RemoteEndedEvent::ausJson(frame));
        return;
    }
    if (typ == "remote_ice") {
        emit remoteIceStream(RemoteIceEvent::ausJson(frame));
        return;
    }
    if (typ == "read_receipt") {
        emit readReceiptStream(ReadReceiptEvent::ausJson(frame));
        return;
    }
    if (typ == "message_expired") {
        emit messageExpiredStream(MessageExpiredEvent::ausJson(frame));
        return;
    }
    if (typ == "reaction_update") {
        emit reactionUpdateStream(ReactionUpdateEvent::ausJson(frame));
        return;
    }
    if (typ == "error") {
        const Json* w = json::feld(frame, "error");
        if (w && !w->is_null() && !w->is_string())
            throw TypFehler(QStringLiteral("\"error\" is not a text"));
        emit errorStream(json::text(frame, "error").value_or(QStringLiteral("Unknown error")));
        return;
    }
}

void ChatService::_gesehen(qint64 conversationId, qint64 id)
{
    QSet<qint64>& ids = m_gesehen[conversationId];
    ids.insert(id);
    // Pruned in steps of gesehenGrenze so a burst does not sort on every message.
    if (ids.size() < 2 * gesehenGrenze)
        return;
    QList<qint64> sortiert(ids.cbegin(), ids.cend());
    std::nth_element(sortiert.begin(), sortiert.begin() + (sortiert.size() - gesehenGrenze), sortiert.end());
    const qint64 ab = sortiert.at(sortiert.size() - gesehenGrenze);
    ids.removeIf([ab](qint64 x) { return x < ab; });
    ids.squeeze();
}

void ChatService::_neueNachricht(Json frame)
{
    const QString absenderNummer = textForm(frame, "sender_mitgliedernummer");
    const QString absenderId = textForm(frame, "sender_id");
    const bool eigene = m_mitgliedernummer && (absenderNummer == *m_mitgliedernummer || absenderId == *m_mitgliedernummer);
    // The member sees an own message in the words it was written in.
    if (eigene)
        frame.erase("translated_message");
    const ChatMessage nachricht = ChatMessage::ausJson(frame);
    if (nachricht.id > 0)
        _gesehen(nachricht.conversationId, nachricht.id);
    if (++m_seitRueckgabe >= flutAb)
        m_flutRuhe->start(flutRuheMs);
    emit messageStream(nachricht);
    if (eigene) {
        log().debug(tagChat, QStringLiteral("ChatService: Skipping notification for own message"));
        return;
    }
    static const char* const rollen[] = {"vorsitzer", "schatzmeister", "kassierer", "mitgliedergrunder"};
    const QString rolle = textForm(frame, "sender_role").toLower();
    bool vonVorstand = false;
    for (const char* r : rollen)
        vonVorstand = vonVorstand || rolle.contains(QLatin1String(r));
    const bool dringend = gesetzt(frame, "urgent") || (vonVorstand && !gesetzt(frame, "leise"));
    if (!m_hinweise)
        return;
    const QString text = benachrichtigungText(frame, nachricht.message);
    const int gespraech = int(nachricht.conversationId);
    if (dringend) {
        auto zeigen = m_hinweise->showUrgentMessage(gespraech, text, nachricht.senderName, nachricht.senderName);
        Q_UNUSED(zeigen)
        log().info(tagChat, QStringLiteral("🚨 URGENT message notification shown"));
    } else {
        auto zeigen = m_hinweise->showChatMessage(gespraech, text, nachricht.senderName);
        Q_UNUSED(zeigen)
    }
}

} // namespace norvana

#include "ChatService.moc"
