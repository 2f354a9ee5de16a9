#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QList>

namespace norvana::standin {

class StandinServer;

// Confirmations of chats started on the association's web site: the demo
// member kFragt (not the one signed in at once, whose walk the end-to-end
// test checks undisturbed) has one open request with three numbers; the
// stand-in's console names the number "the web chat shows".
// The right number confirms, another one ends the request as wrong, "nein"
// declines; an answered request is gone (410).
class WebChatEndpunkte
{
public:
    explicit WebChatEndpunkte(StandinServer& server);

    static inline const QString kFragt = QStringLiteral("M10002");

private:
    struct Anfrage_
    {
        qint64 id = 0;
        QList<int> zahlen;
        int richtig = 0;
        bool offen = true;
    };

    Antwort bestaetigen(const Anfrage& anfrage);

    StandinServer& m_server;
    QHash<QString, Anfrage_> m_anfragen; // member -> their request
    qint64 m_naechsteId = 31;
};

} // namespace norvana::standin
