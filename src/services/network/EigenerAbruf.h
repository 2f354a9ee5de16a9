#pragma once

#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace norvana::eigenerAbruf {

// For the services that keep a client of their own (their own time limits,
// breaker or user agent) instead of the REST client: the one way to build
// their headers and to check and read their replies.

// Headers in this order: "Content-Type: application/json" (JSON bodies),
// "User-Agent", "Authorization: Bearer" (with a token), "X-Device-Key".
struct Kopf
{
    QByteArray userAgent;
    bool jsonInhalt = true;
    std::optional<QString> token;
    std::optional<QString> geraeteSchluessel;
    // Some endpoints expect the key header even without a key (then empty).
    bool schluesselAuchLeer = false;
};
HttpKopfzeilen kopfzeilen(const Kopf& kopf);

// A reply checked once: its status, and its body read through the one
// depth-limited reader when the status is accepted.
struct Antwort
{
    int status = 0;
    bool statusOk = false;
    std::optional<Json> json;

    bool istObjekt() const { return json && json->is_object(); }
    // An object whose "success" is JSON true.
    bool erfolg() const;
    // The reply object; an empty object for anything else.
    const Json& objekt() const;
};

// The caller's logger at the caller's level and tag.
using LogZeile = std::function<void(const QString&)>;

// A status outside gute is logged as "<was>: HTTP <status>" through log
// (when given) and leaves the body unread.
Antwort lesen(const HttpAntwort& antwort, const QString& was = {}, const LogZeile& log = {},
              const QList<int>& gute = {200});

} // namespace norvana::eigenerAbruf
