#pragma once

#include "models/werkzeuge/RechnerVerlauf.h"

#include <QCoroTask>

namespace norvana {

class ApiService;

// The calculator's server-kept history, as typed replies. Never raises.
QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufListe(ApiService& api);
QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufHinzu(ApiService& api, QString ausdruck, QString ergebnis);
QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufLoeschen(ApiService& api, qint64 id);
QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufLeeren(ApiService& api);

} // namespace norvana
