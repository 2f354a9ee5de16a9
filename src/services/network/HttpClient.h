#pragma once

#include "services/network/HttpAnfrage.h"
#include "services/network/HttpAntwort.h"
#include "services/network/HttpAntwortStrom.h"

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class AnfrageAbbruch;

// An HTTPS client. Made by HttpClientFactory (pinned or system trust) or
// wrapped by ResilientHttpClient; every way of sending goes through oeffnen().
//
// Errors: a reply with any HTTP status (also 4xx/5xx) is an answer, never an
// error. Failures below HTTP throw TransportFehler; a time limit given to one
// of the calls below throws ZeitUeberschreitung and aborts the request.
// Without a time limit a request is bounded by the client's connection
// time-out and, once written, by its silence limit (HttpAnfrage::stilleLimit,
// 30 s without a byte) and its deadline (HttpAnfrage::frist, 60 s for the
// whole reply once the request has left; an upload while it leaves and a
// download's body a minimum rate instead): ZeitUeberschreitung. A reply body over its limit
// (HttpAnfrage::maxKoerper) and a malformed or cut reply throw a
// TransportFehler. The pinned client follows no redirect off the origin of
// the request (the 3xx is the answer); no client carries Authorization or
// X-Device-Key to another scheme, host or port.
//
// A Content-Type of application/json or text/... without a charset parameter
// is sent with "; charset=utf-8" added when there is a body (bodies are UTF-8).
// Cookies are neither stored nor sent.
//
//   auto senden = client.post(ServerAdresse::endpunkt("/api/x.php"), kopf, json::schreiben(body), 10s);
//   const HttpAntwort antwort = co_await senden;   // status, headers, body
//
// Keep the client alive until every request and body read on it has ended.
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    // Sends the request; completes when the reply's head has arrived.
    // abbruch (optional) lets the caller give up early.
    virtual QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                                    std::shared_ptr<AnfrageAbbruch> abbruch = nullptr) = 0;
    // Aborts every running request (TransportFehler::Art::abgebrochen) and
    // refuses new ones.
    virtual void close() = 0;

    // Head and body; zeitLimit covers the whole call.
    QCoro::Task<HttpAntwort> send(HttpAnfrage anfrage, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // These three are requests for JSON: the JSON body limit and the deadline
    // hold whatever Content-Type the reply names.
    QCoro::Task<HttpAntwort> send(QByteArray methode, QUrl url, HttpKopfzeilen headers, QByteArray body,
                                  std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<HttpAntwort> get(QUrl url, HttpKopfzeilen headers,
                                 std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<HttpAntwort> post(QUrl url, HttpKopfzeilen headers, QByteArray body,
                                  std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);

    // Only the head under a time limit (sending plus the reply's head); the
    // body is read afterwards through the stream, with or without a limit.
    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> kopfHolen(HttpAnfrage anfrage, std::chrono::milliseconds zeitLimit);
};

} // namespace norvana
