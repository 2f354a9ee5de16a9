#pragma once

#include "models/chat/ChatZeile.h"
#include "utils/chat/ChatAnhangLaden.h"

#include <QDateTime>
#include <QMap>
#include <optional>

namespace norvana {

// The common head of a chat reply: "success" and "message" (a text or a number; other shapes are empty).
struct ChatAntwortKopf
{
    bool erfolg = false;
    QString meldung;
    // "success" as the log shows it when it is not true.
    QString erfolgText;
    static ChatAntwortKopf ausJson(const Json& antwort);
};

struct ChatStartAntwort
{
    ChatAntwortKopf kopf;
    // An integer, or a text holding one.
    std::optional<qint64> conversationId;
    static ChatStartAntwort ausJson(const Json& antwort);
};

struct ChatVerlaufAntwort
{
    ChatAntwortKopf kopf;
    QList<ChatZeile> zeilen;
    // Entries that were no row.
    int verworfen = 0;
    static ChatVerlaufAntwort ausJson(const Json& antwort);
};

// The reply to a sent text or an upload: the key of the reply itself, else of its "data".
struct ChatGesendetAntwort
{
    ChatAntwortKopf kopf;
    ChatZeile zeile;
    // The text the server stored (uploads), if any.
    std::optional<QString> text;
    // datenZuerst: the upload reply prefers its "data" object over the reply.
    static std::optional<ChatGesendetAntwort> ausJson(const Json& antwort, bool datenZuerst);
};

// The reply to a sent text: its head and, when readable, the stored row.
struct ChatSendeAntwort
{
    ChatAntwortKopf kopf;
    std::optional<ChatGesendetAntwort> gesendet;
    static ChatSendeAntwort ausJson(const Json& antwort);
};

// The reply to an upload, read as ChatSendeAntwort but from its "data" first.
struct ChatUploadAntwort
{
    ChatAntwortKopf kopf;
    std::optional<ChatGesendetAntwort> gesendet;
    static ChatUploadAntwort ausJson(const Json& antwort);
};

// The reply to a download: the file's name, its Base64 content or its stream
// address (top level before "data"), and the picture a preview shows ("data"
// → "file_data", else "content"). Values that are no text are in their JSON form.
struct ChatDownloadAntwort
{
    ChatAntwortKopf kopf;
    ChatAnhangQuelle datei;
    std::optional<QString> bild;
    static ChatDownloadAntwort ausJson(const Json& antwort);
};

struct ChatGelesenAntwort
{
    ChatAntwortKopf kopf;
    // Message id as text to its "expires_at".
    QMap<QString, QString> ablauf;
    static ChatGelesenAntwort ausJson(const Json& antwort);
};

struct SupportGegenueber
{
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<qint64> secondsSinceActive;
};

struct SupportStatusAntwort
{
    ChatAntwortKopf kopf;
    bool anyOnline = false;
    std::optional<SupportGegenueber> ersterOnline;
    std::optional<SupportGegenueber> zuletztAktiv;
    bool imTermin = false;
    std::optional<QString> terminBis;
    static SupportStatusAntwort ausJson(const Json& antwort);
};

struct NetzAuskunft
{
    QString connectionType;
    QString quality;
    static NetzAuskunft ausJson(const Json& info);
};

} // namespace norvana
