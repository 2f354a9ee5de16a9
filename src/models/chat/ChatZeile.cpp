#include "models/chat/ChatZeile.h"

#include <QDateTime>

namespace norvana {

namespace {

// A text field: a string, or a number written as the server wrote it; null counts as absent.
bool textLesen(const Json& o, const char* key, std::optional<QString>& ziel, quint32& felder, quint32 bit)
{
    const Json* f = json::feld(o, key);
    if (!f)
        return true;
    felder |= bit;
    if (f->is_null()) {
        ziel.reset();
        return true;
    }
    if (f->is_string()) {
        ziel = json::q(f->get<std::string>());
        return true;
    }
    if (f->is_number()) {
        ziel = json::q(f->dump());
        return true;
    }
    return false;
}

// A flag counts only as the JSON value true; 1 or "true" count as false.
bool wahrLesen(const Json& o, const char* key, bool& ziel, quint32& felder, quint32 bit)
{
    const Json* f = json::feld(o, key);
    if (!f)
        return true;
    felder |= bit;
    ziel = f->is_boolean() && f->get<bool>();
    return true;
}

Json textOderNull(const std::optional<QString>& t)
{
    return t ? Json(json::s(*t)) : Json();
}

} // namespace

std::optional<QDateTime> chatZeit(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QDateTime d = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(QString(*text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool ChatAnhangDaten::istBild() const
{
    const QString e = endung.toLower();
    return e == u"png" || e == u"jpg" || e == u"jpeg";
}

QString ChatAnhangDaten::art() const
{
    if (endung.toLower() == u"pdf")
        return QStringLiteral("pdf");
    return istBild() ? QStringLiteral("bild") : QStringLiteral("datei");
}

std::optional<ChatAnhangDaten> ChatAnhangDaten::ausJson(const Json& o)
{
    if (!o.is_object())
        return std::nullopt;
    ChatAnhangDaten a;
    quint32 egal = 0;
    std::optional<QString> name, endung, groesse;
    if (!textLesen(o, "id", a.idText, egal, 1) || !textLesen(o, "filename", name, egal, 1)
        || !textLesen(o, "extension", endung, egal, 1) || !textLesen(o, "size", groesse, egal, 1))
        return std::nullopt;
    // A size of 1023.7 bytes counts as 1023.
    if (const Json* f = json::feld(o, "size"); f && f->is_number_float()) {
        const double d = f->get<double>();
        if (d >= -9.0e18 && d <= 9.0e18)
            groesse = QString::number(qint64(d));
    }
    if (a.idText) {
        bool ok = false;
        const qint64 n = a.idText->trimmed().toLongLong(&ok);
        if (ok)
            a.id = n;
    }
    a.dateiname = name.value_or(QString());
    a.endung = endung.value_or(QString());
    if (groesse) {
        bool ok = false;
        const qint64 n = groesse->trimmed().toLongLong(&ok);
        if (ok)
            a.groesse = n;
    }
    return a;
}

Json ChatAnhangDaten::toJson() const
{
    Json j = Json::object();
    if (id)
        j["id"] = *id;
    else if (idText)
        j["id"] = json::s(*idText);
    j["filename"] = json::s(dateiname);
    j["extension"] = json::s(endung);
    if (groesse)
        j["size"] = *groesse;
    return j;
}

bool ChatZeile::gleicheId(const ChatZeile& andere) const
{
    return idText && andere.idText && idIstZahl == andere.idIstZahl && *idText == *andere.idText;
}

bool ChatZeile::gelesen() const
{
    return isRead || status == QStringLiteral("read");
}

std::optional<QDateTime> ChatZeile::erstellt() const
{
    return chatZeit(createdAt);
}

std::optional<QDateTime> ChatZeile::ablauf() const
{
    return chatZeit(expiresAt);
}

std::optional<QDateTime> ChatZeile::gelesenUm() const
{
    return chatZeit(readAt);
}

void ChatZeile::uebernehmen(const ChatZeile& g)
{
    const quint32 f = g.felder;
    if (f & fId) {
        id = g.id;
        idText = g.idText;
        idIstZahl = g.idIstZahl;
    }
    if (f & fMessage)
        message = g.message;
    if (f & fOriginal)
        originalMessage = g.originalMessage;
    if (f & fSenderId)
        senderId = g.senderId;
    if (f & fSenderName)
        senderName = g.senderName;
    if (f & fSenderRole)
        senderRole = g.senderRole;
    if (f & fIsOwn)
        isOwn = g.isOwn;
    if (f & fStatus)
        status = g.status;
    if (f & fIsRead)
        isRead = g.isRead;
    if (f & fReadAt)
        readAt = g.readAt;
    if (f & fExpiresAt)
        expiresAt = g.expiresAt;
    if (f & fDeletedAt)
        deletedAt = g.deletedAt;
    if (f & fCreatedAt)
        createdAt = g.createdAt;
    if (f & fAutomatisch)
        automatisch = g.automatisch;
    if (f & fReaction)
        reaction = g.reaction;
    if (f & fAttachments)
        attachments = g.attachments;
    felder |= f;
}

std::optional<ChatZeile> ChatZeile::ausJson(const Json& o)
{
    if (!o.is_object())
        return std::nullopt;
    ChatZeile z;
    quint32& f = z.felder;
    if (!textLesen(o, "id", z.idText, f, fId) || !textLesen(o, "message", z.message, f, fMessage)
        || !textLesen(o, "original_message", z.originalMessage, f, fOriginal)
        || !textLesen(o, "sender_name", z.senderName, f, fSenderName)
        || !textLesen(o, "sender_role", z.senderRole, f, fSenderRole) || !wahrLesen(o, "is_own", z.isOwn, f, fIsOwn)
        || !textLesen(o, "status", z.status, f, fStatus) || !wahrLesen(o, "is_read", z.isRead, f, fIsRead)
        || !textLesen(o, "read_at", z.readAt, f, fReadAt) || !textLesen(o, "expires_at", z.expiresAt, f, fExpiresAt)
        || !textLesen(o, "deleted_at", z.deletedAt, f, fDeletedAt)
        || !textLesen(o, "created_at", z.createdAt, f, fCreatedAt)
        || !wahrLesen(o, "automatisch", z.automatisch, f, fAutomatisch)
        || !textLesen(o, "reaction", z.reaction, f, fReaction))
        return std::nullopt;
    if (const Json* idFeld = json::feld(o, "id"); idFeld && idFeld->is_number_integer()) {
        z.idIstZahl = true;
        // Beyond qint64 it is no id, as an unreadable text is none.
        z.id = json::ganzzahl(*idFeld);
    } else if (z.idText) {
        bool ok = false;
        const qint64 n = z.idText->trimmed().toLongLong(&ok);
        if (ok)
            z.id = n;
    }
    if (const Json* s = json::feld(o, "sender_id")) {
        f |= fSenderId;
        z.senderId = json::ganzzahlOderText(*s);
    }
    if (const Json* liste = json::feld(o, "attachments")) {
        f |= fAttachments;
        if (liste->is_array()) {
            for (const Json& a : *liste) {
                std::optional<ChatAnhangDaten> d = ChatAnhangDaten::ausJson(a);
                if (!d)
                    return std::nullopt;
                z.attachments.append(std::move(*d));
            }
        } else if (!liste->is_null()) {
            return std::nullopt;
        }
    }
    return z;
}

Json ChatZeile::toJson() const
{
    Json j = Json::object();
    if (idIstZahl && id)
        j["id"] = *id;
    else
        j["id"] = textOderNull(idText);
    j["message"] = textOderNull(message);
    j["sender_name"] = textOderNull(senderName);
    j["sender_role"] = textOderNull(senderRole);
    j["is_own"] = isOwn;
    if (status)
        j["status"] = json::s(*status);
    j["is_read"] = isRead;
    if (readAt)
        j["read_at"] = json::s(*readAt);
    if (expiresAt)
        j["expires_at"] = json::s(*expiresAt);
    if (deletedAt)
        j["deleted_at"] = json::s(*deletedAt);
    j["created_at"] = textOderNull(createdAt);
    if (reaction)
        j["reaction"] = json::s(*reaction);
    Json liste = Json::array();
    for (const ChatAnhangDaten& a : attachments)
        liste.push_back(a.toJson());
    j["attachments"] = liste;
    return j;
}

} // namespace norvana
