#pragma once

#include "StandinHilfen.h"

#include <QHash>

namespace norvana::standin {

class StandinServer;

// The member's SMS reminder and weather-warning preferences. The demo member
// kFragt has decided nothing yet, so the client asks once; saving or "later"
// stops the question for this run of the stand-in. kWetterFragt keeps weather
// warnings apart and is asked about them once. The others have decided.
class ErinnerungsEndpunkte
{
public:
    explicit ErinnerungsEndpunkte(StandinServer& server);

    static inline const QString kFragt = QStringLiteral("M10002");
    static inline const QString kWetterFragt = QStringLiteral("M10001");

private:
    Antwort benachrichtigung(const Anfrage& anfrage);

    StandinServer& m_server;
    QHash<QString, Json> m_stand; // member -> preferences
};

} // namespace norvana::standin
