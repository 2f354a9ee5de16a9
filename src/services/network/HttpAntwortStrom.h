#pragma once

#include "services/network/HttpAnfrage.h"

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

    // Reads the body chunk by chunk instead of koerper() (large downloads):
    // the bytes that arrived since the last call, never empty; nullopt once
    // the body has ended. Throws TransportFehler when the transfer breaks,
    // ZeitUeberschreitung when nothing arrives within zeitLimit (the transfer
    // is then aborted). This default hands over the whole body at once.
    virtual QCoro::Task<std::optional<QByteArray>> stueck(std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);

private:
    bool m_ganzGelesen = false;
};

} // namespace norvana
