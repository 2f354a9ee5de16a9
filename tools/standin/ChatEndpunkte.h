#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QList>
#include <variant>

namespace norvana::standin {

class StandinServer;

// The member's support chat: "/api/chat/start.php" gives each member one
// conversation that already holds a short exchange with staff,
// "/api/chat/messages.php" its history and "/api/chat/send.php" appends the
// member's message. Signed-in members only, and only their own conversation.
class ChatEndpunkte
{
public:
    explicit ChatEndpunkte(StandinServer& server);

    static constexpr const char* StartPfad = "/api/chat/start.php";
    static constexpr const char* NachrichtenPfad = "/api/chat/messages.php";
    static constexpr const char* SendenPfad = "/api/chat/send.php";

private:
    struct Gespraech
    {
        qint64 id = 0;
        QString mitglied;
        QList<Json> nachrichten;
    };

    Antwort start(const Anfrage& anfrage);
    Antwort nachrichten(const Anfrage& anfrage);
    Antwort senden(const Anfrage& anfrage);
    // The caller's conversation named in the body, or an error reply.
    std::variant<Gespraech*, Antwort> eigenesGespraech(const Anfrage& anfrage, Json& koerper);
    Json zeile(const QString& text, const QString& name, const QString& rolle, bool eigen, const QDateTime& zeit);

    StandinServer& m_server;
    QHash<QString, Gespraech> m_gespraeche; // member (lower case) -> conversation
    qint64 m_naechstesGespraech = 17;
    qint64 m_naechsteNachricht = 501;
};

} // namespace norvana::standin
