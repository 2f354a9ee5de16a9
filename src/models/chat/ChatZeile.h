#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One file of a chat message as the server lists it.
struct ChatAnhangDaten
{
    // The id as the server wrote it (an integer or a text holding one).
    std::optional<QString> idText;
    std::optional<qint64> id;
    QString dateiname;
    QString endung;
    // "size" in whole bytes: a number truncated, a text parsed as an integer.
    std::optional<qint64> groesse;

    bool istBild() const;
    // "pdf", "bild" or "datei" by the lower-cased extension.
    QString art() const;
    bool operator==(const ChatAnhangDaten&) const = default;
    // nullopt when the entry is no object or a key has another shape.
    static std::optional<ChatAnhangDaten> ausJson(const Json& objekt);
    Json toJson() const;
};

// One row of the member's chat: a message with its attachments, reaction,
// read state and expiry. Rows keep their local key across history loads.
struct ChatZeile
{
    // Which keys the server sent, so a history load overwrites only those.
    enum Feld : quint32 {
        fId = 1u << 0, fMessage = 1u << 1, fOriginal = 1u << 2, fSenderId = 1u << 3, fSenderName = 1u << 4,
        fSenderRole = 1u << 5, fIsOwn = 1u << 6, fStatus = 1u << 7, fIsRead = 1u << 8, fReadAt = 1u << 9,
        fExpiresAt = 1u << 10, fDeletedAt = 1u << 11, fCreatedAt = 1u << 12, fAutomatisch = 1u << 13,
        fReaction = 1u << 14, fAttachments = 1u << 15
    };

    // Local identity of the row in this window; never sent.
    quint64 schluessel = 0;
    // The id as the server wrote it: 5 and "5" are different rows.
    std::optional<qint64> id;
    std::optional<QString> idText;
    bool idIstZahl = false;
    std::optional<QString> message;
    std::optional<QString> originalMessage;
    std::optional<qint64> senderId;
    std::optional<QString> senderName;
    std::optional<QString> senderRole;
    bool isOwn = false;
    std::optional<QString> status;
    bool isRead = false;
    std::optional<QString> readAt;
    std::optional<QString> expiresAt;
    std::optional<QString> deletedAt;
    std::optional<QString> createdAt;
    bool automatisch = false;
    std::optional<QString> reaction;
    QList<ChatAnhangDaten> attachments;
    quint32 felder = 0;

    bool gleicheId(const ChatZeile& andere) const;
    bool geloescht() const { return deletedAt.has_value(); }
    // "is_read" true or "status" "read".
    bool gelesen() const;
    std::optional<QDateTime> erstellt() const;
    std::optional<QDateTime> ablauf() const;
    std::optional<QDateTime> gelesenUm() const;
    // The key fields of this row that the other row sent replace these.
    void uebernehmen(const ChatZeile& geladen);

    // nullopt when the row is no object or a key has another shape than a row has.
    static std::optional<ChatZeile> ausJson(const Json& objekt);
    Json toJson() const;
};

// ISO-8601 with "T" or a blank; nullopt for anything else.
std::optional<QDateTime> chatZeit(const std::optional<QString>& text);

} // namespace norvana
