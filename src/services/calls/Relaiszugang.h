#pragma once

#include "services/calls/VoiceCallService.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class HttpClient;

// The "iceServers" entries for the URIs in their order: "stun:" without,
// "turn:"/"turns:" with the credentials, other schemes left out; at most 8.
QVariantList iceServerEintraege(const QStringList& uris, const QString& username, const QString& credential);

// The credential endpoint's reply, read strictly: a field of the wrong kind
// throws TypFehler; "username" and "password" of any kind are taken as text.
struct RelaisDaten
{
    QStringList uris;
    std::optional<QString> username;
    std::optional<QString> password;
    static constexpr qint64 standardTtl = 86400;
    qint64 ttl = standardTtl;

    static RelaisDaten ausJson(const Json& antwort);
    // The reply body; text that is no readable JSON throws FormatFehler.
    static RelaisDaten ausAntwort(const QByteArray& body);
};

// The relay credentials of the call service, fetched from the association's
// server and kept for most of their lifetime. One per process, shared by all calls.
class Relaiszugang
{
public:
    using ClientFabrik = std::function<std::unique_ptr<HttpClient>()>;

    static constexpr int hoechstEintraege = 8;
    static constexpr qint64 zeitLimitMs = 10000;
    static constexpr qint64 standardTtl = RelaisDaten::standardTtl;

    // clients: one per request (default: the pinned client with a 10 s connection time-out).
    explicit Relaiszugang(ApiKern* api, ClientFabrik clients = {});
    ~Relaiszugang();

    // Never throws: every failure is an empty list and the code in fehler.
    QCoro::Task<RelaisAuskunft> _getIceServers();

    const std::optional<QVariantMap>& iceCache() const { return m_iceCache; }
    const QDateTime& iceCacheBis() const { return m_iceCacheBis; }
    const QString& turnFehler() const { return m_turnFehler; }

    // Seconds of a lifetime the credentials are used: 90 %, short ones whole.
    static qint64 cacheSekunden(qint64 ttl);

private:
    RelaisAuskunft scheitern(const QString& code);

    ApiKern* m_api;
    ClientFabrik m_clients;
    std::optional<QVariantMap> m_iceCache;
    QDateTime m_iceCacheBis;
    QString m_turnFehler;
};

} // namespace norvana
