#include "models/chat/LiveEreignisse.h"

#include "utils/TypFehler.h"
#include "utils/Uhr.h"

namespace norvana {

namespace {

// Absent and null both take the default.
const Json* wert(const Json& frame, const char* key)
{
    const Json* w = json::feld(frame, key);
    return w && !w->is_null() ? w : nullptr;
}

[[noreturn]] void falscheArt(const char* key, const char* art)
{
    throw TypFehler(QStringLiteral("\"%1\" is not %2").arg(QLatin1String(key), QLatin1String(art)));
}

qint64 ganz(const Json& frame, const char* key, qint64 vorgabe = 0)
{
    const Json* w = wert(frame, key);
    if (!w)
        return vorgabe;
    const std::optional<qint64> zahl = json::ganzzahl(*w);
    if (!zahl)
        falscheArt(key, "an integer");
    return *zahl;
}

QString text(const Json& frame, const char* key, const QString& vorgabe = {})
{
    const Json* w = wert(frame, key);
    if (!w)
        return vorgabe;
    if (!w->is_string())
        falscheArt(key, "a text");
    return json::q(w->get<std::string>());
}

// Checked for its kind only.
void nurText(const Json& frame, const char* key) { (void)text(frame, key); }

bool wahr(const Json& frame, const char* key)
{
    const Json* w = wert(frame, key);
    if (!w)
        return false;
    if (!w->is_boolean())
        falscheArt(key, "a bool");
    return w->get<bool>();
}

// Any kind, as text; empty when absent.
QString textForm(const Json& frame, const char* key)
{
    const Json* w = wert(frame, key);
    if (!w)
        return {};
    if (w->is_string())
        return json::q(w->get<std::string>());
    return QString::fromUtf8(json::schreiben(*w));
}

QList<qint64> ganzListe(const Json& frame, const char* key)
{
    QList<qint64> liste;
    const Json* w = wert(frame, key);
    if (!w)
        return liste;
    if (!w->is_array())
        falscheArt(key, "a list of integers");
    for (const Json& e : *w) {
        const std::optional<qint64> zahl = json::ganzzahl(e);
        if (!zahl)
            falscheArt(key, "a list of integers");
        liste << *zahl;
    }
    return liste;
}

QDateTime zeitpunkt(const Json& frame, const char* key)
{
    QString t = text(frame, key).trimmed();
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime z = t.isEmpty() ? QDateTime() : QDateTime::fromString(t, Qt::ISODateWithMs);
    return z.isValid() ? z : Uhr::jetzt();
}

} // namespace

ChatMessage ChatMessage::ausJson(const Json& frame)
{
    ChatMessage m;
    m.id = ganz(frame, "message_id");
    m.conversationId = ganz(frame, "conversation_id");
    m.senderId = ganz(frame, "sender_id");
    m.senderMitgliedernummer = textForm(frame, "sender_mitgliedernummer");
    m.senderName = text(frame, "sender_name");
    m.senderRole = text(frame, "sender_role");
    m.isAdmin = wahr(frame, "is_admin");
    const QString uebersetzt = textForm(frame, "translated_message");
    m.message = uebersetzt.isEmpty() ? text(frame, "message") : uebersetzt;
    m.createdAt = zeitpunkt(frame, "created_at");
    const Json* automatisch = json::feld(frame, "automatische_antwort");
    m.automatischeAntwort = automatisch && automatisch->is_boolean() && automatisch->get<bool>();
    return m;
}

TypingEvent TypingEvent::ausJson(const Json& frame)
{
    TypingEvent e;
    e.userName = text(frame, "user_name");
    e.isAdmin = wahr(frame, "is_admin");
    return e;
}

CallOfferEvent CallOfferEvent::ausJson(const Json& frame)
{
    CallOfferEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.callerId = textForm(frame, "caller_id");
    e.callerName = text(frame, "caller_name");
    e.sdp = text(frame, "sdp");
    e.sdpType = text(frame, "sdp_type", e.sdpType);
    return e;
}

CallAnswerEvent CallAnswerEvent::ausJson(const Json& frame)
{
    CallAnswerEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.answererName = text(frame, "answerer_name");
    e.sdp = text(frame, "sdp");
    e.sdpType = text(frame, "sdp_type", e.sdpType);
    return e;
}

CallRejectedEvent CallRejectedEvent::ausJson(const Json& frame)
{
    CallRejectedEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    nurText(frame, "rejected_by");
    e.reason = text(frame, "reason", e.reason);
    return e;
}

CallEndedEvent CallEndedEvent::ausJson(const Json& frame)
{
    CallEndedEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    nurText(frame, "ended_by");
    nurText(frame, "reason");
    return e;
}

IceCandidateEvent IceCandidateEvent::ausJson(const Json& frame)
{
    IceCandidateEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.candidate = text(frame, "candidate");
    e.sdpMid = text(frame, "sdp_mid");
    e.sdpMlineIndex = int(ganz(frame, "sdp_mline_index"));
    return e;
}

RemoteOfferEvent RemoteOfferEvent::ausJson(const Json& frame)
{
    RemoteOfferEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.controllerId = wert(frame, "controller_id") ? textForm(frame, "controller_id") : textForm(frame, "caller_id");
    e.controllerName = wert(frame, "controller_name") ? text(frame, "controller_name") : text(frame, "caller_name");
    e.sdp = text(frame, "sdp");
    e.sdpType = text(frame, "sdp_type", e.sdpType);
    return e;
}

RemoteAnswerEvent RemoteAnswerEvent::ausJson(const Json& frame)
{
    (void)ganz(frame, "conversation_id");
    nurText(frame, "sdp");
    nurText(frame, "sdp_type");
    return {};
}

RemoteRejectedEvent RemoteRejectedEvent::ausJson(const Json& frame)
{
    (void)ganz(frame, "conversation_id");
    nurText(frame, "rejected_by");
    nurText(frame, "reason");
    return {};
}

RemoteEndedEvent RemoteEndedEvent::ausJson(const Json& frame)
{
    RemoteEndedEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    nurText(frame, "ended_by");
    nurText(frame, "reason");
    return e;
}

RemoteIceEvent RemoteIceEvent::ausJson(const Json& frame)
{
    const IceCandidateEvent ice = IceCandidateEvent::ausJson(frame);
    RemoteIceEvent e;
    e.conversationId = ice.conversationId;
    e.candidate = ice.candidate;
    e.sdpMid = ice.sdpMid;
    e.sdpMlineIndex = ice.sdpMlineIndex;
    return e;
}

ReadReceiptEvent ReadReceiptEvent::ausJson(const Json& frame)
{
    ReadReceiptEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.messageIds = ganzListe(frame, "message_ids");
    e.status = text(frame, "status", e.status);
    nurText(frame, "read_by");
    nurText(frame, "timestamp");
    if (const Json* ablauf = wert(frame, "expires"); ablauf && ablauf->is_object()) {
        for (auto it = ablauf->begin(); it != ablauf->end(); ++it) {
            const Json& v = it.value();
            std::optional<QString> bis;
            if (v.is_string())
                bis = json::q(v.get<std::string>());
            else if (!v.is_null())
                bis = QString::fromUtf8(json::schreiben(v));
            e.expires.insert(json::q(it.key()), bis);
        }
    }
    return e;
}

MessageExpiredEvent MessageExpiredEvent::ausJson(const Json& frame)
{
    MessageExpiredEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.messageIds = ganzListe(frame, "message_ids");
    nurText(frame, "timestamp");
    return e;
}

ReactionUpdateEvent ReactionUpdateEvent::ausJson(const Json& frame)
{
    ReactionUpdateEvent e;
    e.conversationId = ganz(frame, "conversation_id");
    e.messageId = ganz(frame, "message_id");
    if (wert(frame, "reaction")) {
        const QString reaktion = textForm(frame, "reaction");
        if (!reaktion.isEmpty())
            e.reaction = reaktion;
    }
    return e;
}

NewDeviceLoginEvent NewDeviceLoginEvent::ausJson(const Json& frame)
{
    NewDeviceLoginEvent e;
    e.deviceName = text(frame, "device_name", e.deviceName);
    e.ipAddress = text(frame, "ip_address", e.ipAddress);
    nurText(frame, "platform");
    nurText(frame, "timestamp");
    return e;
}

TicketNotificationEvent TicketNotificationEvent::ausJson(const Json& frame)
{
    TicketNotificationEvent e;
    e.ticketId = ganz(frame, "ticket_id");
    e.title = text(frame, "title", e.title);
    e.message = text(frame, "message");
    nurText(frame, "timestamp");
    return e;
}

} // namespace norvana
