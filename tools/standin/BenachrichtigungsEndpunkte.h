#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QSet>

class QTimer;

namespace norvana::standin {

class StandinServer;

// Push messages and the ticket poll: "/api/auth/ntfy_token.php" hands out a
// push token, the member's topic "/ntfy/norvana_<nr>/json" is a stream that
// greets, sends one welcome message a few seconds later and keep-alives after
// that; the ticket poll reports one answered concern on its first call.
class BenachrichtigungsEndpunkte
{
public:
    explicit BenachrichtigungsEndpunkte(StandinServer& server);
    ~BenachrichtigungsEndpunkte();

    static constexpr int kBegruessungNachMs = 3000;
    static constexpr int kKeepaliveMs = 45000;

    // One event on every open push stream.
    void senden(const Json& ereignis);

private:
    Antwort pushToken(const Anfrage& anfrage);
    Antwort thema(const QString& mitglied, const Anfrage& anfrage);
    Antwort ticketAbruf(const Anfrage& anfrage);

    StandinServer& m_server;
    QHash<QString, QString> m_pushTokens; // push token -> member
    QSet<QString> m_themen;               // topics with a registered path
    QSet<QString> m_abgerufen;            // members whose first poll was answered
    QTimer* m_keepalive = nullptr;
};

} // namespace norvana::standin
