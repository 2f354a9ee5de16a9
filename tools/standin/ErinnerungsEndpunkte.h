#pragma once

#include "StandinHilfen.h"

#include <QHash>

namespace norvana::standin {

class StandinServer;

// The member's SMS reminder and weather-warning preferences: nothing is
// decided at first, so the client asks once; saving or "later" stops the
// question for this run of the stand-in.
class ErinnerungsEndpunkte
{
public:
    explicit ErinnerungsEndpunkte(StandinServer& server);

private:
    Antwort benachrichtigung(const Anfrage& anfrage);

    StandinServer& m_server;
    QHash<QString, Json> m_stand; // member -> preferences
};

} // namespace norvana::standin
