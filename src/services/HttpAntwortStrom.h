#pragma once

#include "services/HttpAnfrage.h"

#include <QCoroTask>
#include <chrono>
#include <optional>

namespace norvana {

// A reply whose head has arrived; the body is still on its way.
// Dropping it aborts whatever is left of the transfer.
class HttpAntwortStrom
{
public:
    virtual ~HttpAntwortStrom() = default;

    virtual int status() const = 0;
    virtual const HttpKopfzeilen& headers() const = 0;

    // Reads the rest of the body (call once). Throws TransportFehler when the
    // transfer breaks, ZeitUeberschreitung when zeitLimit runs out first
    // (the transfer is then aborted).
    virtual QCoro::Task<QByteArray> koerper(std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt) = 0;
};

} // namespace norvana
