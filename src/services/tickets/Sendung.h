#pragma once

#include "services/network/HttpClient.h"

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

// Sends on a client that stays alive until the request has ended, also when
// the service that started it is gone meanwhile (a closed client ends its
// requests later, from the event loop).
QCoro::Task<HttpAntwort> sendeGehalten(std::shared_ptr<HttpClient> client, HttpAnfrage anfrage,
                                       std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);

// Whether the service that started a request still exists; each request
// keeps its own copy and looks after every wait.
using Lebt = std::shared_ptr<bool>;

} // namespace norvana
