#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The weather at the member's home place: a demo situation around the
// current hour, with an hour list, a week of days and one official warning.
class WetterEndpunkte
{
public:
    explicit WetterEndpunkte(StandinServer& server);

    // The reply for this moment (also for tests of the stand-in).
    static Json lage(const QDateTime& jetzt);

private:
    Antwort wetter(const Anfrage& anfrage);

    StandinServer& m_server;
};

} // namespace norvana::standin
