#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QList>
#include <variant>

namespace norvana::standin {

class StandinServer;

// The member's support chat: "/api/chat/start.php" gives each member one
// conversation that already holds a short exchange with staff (with a PDF
// attached), "/api/chat/messages.php" its history and "/api/chat/send.php"
// appends the member's message. "upload.php" takes files with an optional
// text, "download.php" gives an attachment back, "mark_read.php" marks staff
// messages read (they expire a day later), "react.php" sets or removes a
// reaction and "support_status.php" tells who of the staff is online.
// Signed-in members only, and only their own conversation and attachments;
// the upload, which carries no token, is checked by member number.
class ChatEndpunkte
{
public:
    explicit ChatEndpunkte(StandinServer& server);

    static constexpr const char* StartPfad = "/api/chat/start.php";
    static constexpr const char* NachrichtenPfad = "/api/chat/messages.php";
    static constexpr const char* SendenPfad = "/api/chat/send.php";
    static constexpr const char* UploadPfad = "/api/chat/upload.php";
    static constexpr const char* DownloadPfad = "/api/chat/download.php";
    static constexpr const char* LesenPfad = "/api/chat/mark_read.php";
    static constexpr const char* ReaktionPfad = "/api/chat/react.php";
    static constexpr const char* StatusPfad = "/api/chat/support_status.php";
    static constexpr int maxDateien = 10;
    static constexpr qint64 maxBytes = 52428800;

    // The id of the member's last message in their conversation, 0 when none.
    qint64 letzteMitgliedNachricht(const QString& mitglied) const;

private:
    struct Gespraech
    {
        qint64 id = 0;
        QString mitglied;
        QList<Json> nachrichten;
    };
    struct Anhang
    {
        qint64 gespraech = 0;
        QString dateiname;
        QByteArray daten;
    };

    Antwort start(const Anfrage& anfrage);
    Antwort nachrichten(const Anfrage& anfrage);
    Antwort senden(const Anfrage& anfrage);
    Antwort hochladen(const Anfrage& anfrage);
    Antwort herunterladen(const Anfrage& anfrage);
    Antwort lesen(const Anfrage& anfrage);
    Antwort reagieren(const Anfrage& anfrage);
    Antwort status(const Anfrage& anfrage);
    Json anhangAblegen(qint64 gespraech, const QString& dateiname, const QByteArray& daten);
    // The caller's conversation named in the body, or an error reply.
    std::variant<Gespraech*, Antwort> eigenesGespraech(const Anfrage& anfrage, Json& koerper);
    Json zeile(const QString& text, const QString& name, const QString& rolle, bool eigen, const QDateTime& zeit);

    StandinServer& m_server;
    QHash<QString, Gespraech> m_gespraeche; // member (lower case) -> conversation
    qint64 m_naechstesGespraech = 17;
    qint64 m_naechsteNachricht = 501;
    QHash<qint64, Anhang> m_anhaenge;
    qint64 m_naechsterAnhang = 3001;
};

} // namespace norvana::standin
