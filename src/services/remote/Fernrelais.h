#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class HttpClient;

// The relay credentials of remote support, kept apart from the calls' own:
// no token refresh, the server's order of addresses, no failure code. One
// per agent, shared by all of its sessions.
class Fernrelais
{
public:
    using ClientFabrik = std::function<std::unique_ptr<HttpClient>()>;

    static constexpr qint64 zeitLimitMs = 10000;
    static constexpr qint64 standardTtl = 86400;

    // clients: one per request (default: the pinned client with a 10 s connection time-out).
    explicit Fernrelais(ApiKern* api, ClientFabrik clients = {});
    ~Fernrelais();

    // {"iceServers": entries}; the list is empty on every failure. Never throws.
    QCoro::Task<QVariantMap> _getIceServers();

    const std::optional<QVariantMap>& iceCache() const { return m_iceCache; }
    const QDateTime& iceCacheBis() const { return m_iceCacheBis; }

private:
    ApiKern* m_api;
    ClientFabrik m_clients;
    std::optional<QVariantMap> m_iceCache;
    QDateTime m_iceCacheBis;
};

} // namespace norvana
