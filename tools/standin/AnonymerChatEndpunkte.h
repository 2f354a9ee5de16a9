#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace norvana::standin {

class LiveKanal;
class StandinServer;

// The public chat for visitors who are not signed in, under
// "/api/public/anonymous_chat/": one conversation per visitor id, a guest
// number and a token of its own for the live channel, and a staff answer a
// few seconds after every message (in the message list and on the channel).
class AnonymerChatEndpunkte
{
public:
    static constexpr const char* InitPfad = "/api/public/anonymous_chat/init.php";
    static constexpr const char* NachrichtenPfad = "/api/public/anonymous_chat/messages.php";
    static constexpr const char* SendenPfad = "/api/public/anonymous_chat/send.php";
    static constexpr int kAntwortNachMs = 4000;
    static constexpr qint64 kErstesGespraech = 7001;

    AnonymerChatEndpunkte(StandinServer& server, LiveKanal& live);
    ~AnonymerChatEndpunkte();

    // Whether that guest number belongs to an opened chat (the live channel asks).
    bool gastGueltig(const QString& nummer) const;

private:
    struct Besucher
    {
        QString nummer;
        QString token;
        qint64 gespraech = 0;
        QList<Json> nachrichten;
    };

    Antwort init(const Anfrage& anfrage);
    Antwort nachrichten(const Anfrage& anfrage);
    Antwort senden(const Anfrage& anfrage);
    // The visitor of a request's "anonymous_id" and "conversation_id", or nullptr.
    Besucher* besucher(const Json& koerper);
    Json nachricht(qint64 gespraech, bool staff, const QString& text);
    void antworten(const QString& id, qint64 gespraech);

    StandinServer& m_server;
    LiveKanal& m_live;
    QObject m_kontext;
    QHash<QString, Besucher> m_besucher;
    qint64 m_naechstesGespraech = kErstesGespraech;
    qint64 m_naechsteNachricht = 20001;
};

} // namespace norvana::standin
