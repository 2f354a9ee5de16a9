#pragma once

#include "models/chat/LiveEreignisse.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class QWebSocket;

namespace norvana {

class ApiKern;
class NotificationService;
class OfflineWaechter;
class Zeitgeber;

// The program's one web-socket to the association's server. It carries the
// live chat, the signalling of calls and remote support and the server's
// notices about tickets and new sign-ins; every incoming event type has its
// own signal. It authenticates with the member number and the access token,
// keeps the socket alive with protocol pings, reconnects on its own and
// joins the remembered conversations again after every authentication.
// After a reconnect it fetches from the chat history what came after the
// last message seen in each conversation, so a socket that closed in the
// middle of a burst loses nothing; the back-off starts over only once a
// connection has stayed up (rueckzug::stabilNachMs).
// Reached through Dienste::hole<ChatService>().
class ChatService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 authFristMs = 10000;
    static constexpr qint64 pingAbstandMs = 20000;
    static constexpr qint64 pongFristMs = 20000;
    // Attempts with growing waits; after them it keeps trying at the longest.
    static constexpr int versucheMitSteigerung = 10;
    static constexpr qint64 laengsteWarteMs = 60000;

    static std::unique_ptr<ChatService> standard();
    // api: the access token and its refresh. hinweise: desktop notices for
    // incoming frames. netz: when given, its return to online reconnects at
    // once. adresse: the socket address; empty takes liveAdresse().
    ChatService(ApiKern* api, NotificationService* hinweise, OfflineWaechter* netz = nullptr,
                QUrl adresse = {}, QObject* parent = nullptr);
    ~ChatService() override;

    // "wss" on the API host, port 443 (or the development port), path "/wss/".
    static QUrl liveAdresse();
    QUrl adresse() const { return m_adresse; }

    // true once the server accepted the authentication, false on every
    // failure; never throws. Calls that overlap share one attempt.
    // erneuterVersuch: set only by the reconnect logic.
    QCoro::Task<bool> connect(QString mitgliedernummer, bool erneuterVersuch = false);
    // The anonymous chat's visitor: the auth frame carries the visitor number
    // alone, never the member's token; kept for reconnects until disconnect
    // or the next connect. A socket under another number is replaced.
    QCoro::Task<bool> connectAlsBesucher(QString besuchernummer);
    // Closes the socket for good, forgets the joined conversations, stops
    // reconnecting (sign-out, leaving the association, closing the anonymous chat).
    void disconnect();

    // Remembered and sent again after every authentication.
    void joinConversation(qint64 conversationId);
    void leaveConversation(qint64 conversationId);

    // Outgoing frames; each is dropped without a word while there is no socket.
    void sendMessage(qint64 conversationId, QString message);
    void sendTyping(qint64 conversationId);
    void sendReadReceipt(qint64 conversationId, QList<qint64> messageIds);
    // reaction: the wire name, or the empty text to remove it.
    void sendReactionUpdate(qint64 conversationId, qint64 messageId, QString reaction);
    void sendCallOffer(qint64 conversationId, QString sdp, QString sdpType);
    void sendCallAnswer(qint64 conversationId, QString sdp, QString sdpType);
    void sendCallReject(qint64 conversationId, QString reason);
    void sendCallEnd(qint64 conversationId);
    void sendIceCandidate(qint64 conversationId, QString candidate, QString sdpMid, int sdpMlineIndex);
    void sendRemoteAnswer(qint64 conversationId, QString sdp, QString sdpType, bool bildFrei,
                          QStringList bildschirme, bool steuerung);
    void sendRemoteReject(qint64 conversationId, QString reason);
    void sendRemoteEnd(qint64 conversationId);
    void sendRemoteIce(qint64 conversationId, QString candidate, QString sdpMid, int sdpMlineIndex);

    // The call service's signal sender: one signalling map with "type",
    // "conversation_id" and the type's keys; false when it was dropped.
    bool anrufSignalWeitergeben(const Json& signal);

    bool isConnected() const { return m_isConnected; }
    const std::optional<QString>& mitgliedernummer() const { return m_mitgliedernummer; }
    // The joined conversations in the order they were joined.
    const QList<qint64>& raeume() const { return m_raeume; }
    int reconnectAttempts() const { return m_reconnectAttempts; }
    bool shouldReconnect() const { return m_shouldReconnect; }
    bool reconnectGeplant() const;
    bool hatSocket() const { return m_channel != nullptr; }
    // A protocol ping is out and its pong has not come yet.
    bool wartetAufPong() const;
    // The message ids kept per conversation to find what a closed socket
    // missed: the newest ones only, as a burst must not grow them for good.
    static constexpr qsizetype gesehenGrenze = 500;
    qsizetype gesehenAnzahl(qint64 conversationId) const { return m_gesehen.value(conversationId).size(); }
    // After this many live messages, the heap a burst freed goes back to the
    // system once the channel has been quiet for flutRuheMs.
    static constexpr int flutAb = 100;
    static constexpr qint64 flutRuheMs = 1000;

signals:
    void messageStream(const norvana::ChatMessage& nachricht);
    void typingStream(const norvana::TypingEvent& ereignis);
    // true after every accepted authentication; false when the socket closes
    // or fails, and on disconnect.
    void connectionStream(bool verbunden);
    // disconnect() is about to close the channel for good: what must still
    // reach the staff (a call's or remote support's end) goes out now.
    void endetGleich();
    void errorStream(const QString& fehler);
    void callOfferStream(const norvana::CallOfferEvent& ereignis);
    void callAnswerStream(const norvana::CallAnswerEvent& ereignis);
    void callRejectedStream(const norvana::CallRejectedEvent& ereignis);
    void callEndedStream(const norvana::CallEndedEvent& ereignis);
    void iceCandidateStream(const norvana::IceCandidateEvent& ereignis);
    // The conversation id.
    void callBusyStream(qint64 conversationId);
    void remoteOfferStream(const norvana::RemoteOfferEvent& ereignis);
    void remoteAnswerStream(const norvana::RemoteAnswerEvent& ereignis);
    void remoteRejectedStream(const norvana::RemoteRejectedEvent& ereignis);
    void remoteEndedStream(const norvana::RemoteEndedEvent& ereignis);
    void remoteIceStream(const norvana::RemoteIceEvent& ereignis);
    void readReceiptStream(const norvana::ReadReceiptEvent& ereignis);
    void messageExpiredStream(const norvana::MessageExpiredEvent& ereignis);
    void reactionUpdateStream(const norvana::ReactionUpdateEvent& ereignis);
    void newDeviceLoginStream(const norvana::NewDeviceLoginEvent& ereignis);
    void ticketNotificationStream(const norvana::TicketNotificationEvent& ereignis);

private:
    friend struct FuzzZugang; // the frame reader under the fuzzer
    struct Versuch;

    QCoro::Task<bool> _connect(QString mitgliedernummer, bool erneuterVersuch);
    QCoro::Task<bool> _verbinden(QString mitgliedernummer);
    void _handleMessage(const QString& frame, const std::shared_ptr<Versuch>& versuch);
    void _frameLesen(const Json& frame, const std::shared_ptr<Versuch>& versuch);
    void _neueNachricht(Json frame);
    void _send(const Json& frame);
    void _raeumeWiederbetreten();
    void _scheduleReconnect();
    QCoro::Task<> _reconnect();
    void _verbindungAufraeumen();
    void _socketWeg(QWebSocket* socket, const std::optional<QString>& fehler);
    void _pingStarten();
    void _netzGeaendert();
    QCoro::Task<> _verpassteHolen();
    void _gesehen(qint64 conversationId, qint64 id);

    ApiKern* m_api;
    NotificationService* m_hinweise;
    QPointer<OfflineWaechter> m_netz;
    QUrl m_adresse;

    QWebSocket* m_channel = nullptr;
    std::shared_ptr<Versuch> m_versuch;
    bool m_isConnected = false;
    std::optional<QString> m_mitgliedernummer;
    bool m_besucher = false;
    int m_fremdeKandidaten = 0;
    std::unique_ptr<Zeitgeber> m_reconnectTimer;
    std::unique_ptr<Zeitgeber> m_pingTimer;
    std::unique_ptr<Zeitgeber> m_pongTimer;
    std::unique_ptr<Zeitgeber> m_stabilTimer;
    std::unique_ptr<Zeitgeber> m_flutRuhe;
    int m_seitRueckgabe = 0;
    // An authentication succeeded since connect; the next one is a reconnect.
    bool m_schonAngemeldet = false;
    // The message ids shown so far, by conversation.
    QHash<qint64, QSet<qint64>> m_gesehen;
    int m_reconnectAttempts = 0;
    bool m_shouldReconnect = false;
    bool m_authFehlgeschlagen = false;
    bool m_warOffline = false;
    QList<qint64> m_raeume;
};

} // namespace norvana
