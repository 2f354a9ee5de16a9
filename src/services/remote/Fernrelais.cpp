#include "services/remote/Fernrelais.h"

#include "services/api/ApiKern.h"
#include "services/calls/Relaiszugang.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "utils/Fehler.h"
#include "utils/Json.h"
#include "utils/TypFehler.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <chrono>
#include <cmath>

namespace norvana {

namespace {

const QString pfad = QStringLiteral("/api/auth/turn_credentials.php");

QVariantMap leer()
{
    return QVariantMap{{QStringLiteral("iceServers"), QVariantList{}}};
}

} // namespace

Fernrelais::Fernrelais(ApiKern* api, ClientFabrik clients) : m_api(api), m_clients(std::move(clients))
{
    if (!m_clients)
        m_clients = [] {
            // The request carries the member's token: the server's pinned trust, like every other request.
            return HttpClientFactory::createPinnedHttpClient(std::chrono::milliseconds(zeitLimitMs));
        };
}

Fernrelais::~Fernrelais() = default;

QCoro::Task<QVariantMap> Fernrelais::_getIceServers()
{
    if (m_iceCache && m_iceCacheBis.isValid() && Uhr::jetzt() < m_iceCacheBis)
        co_return QVariantMap(*m_iceCache);

    const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
    if (!token)
        co_return leer();

    std::shared_ptr<HttpClient> client = m_clients();
    struct Schliessen {
        std::shared_ptr<HttpClient> c;
        ~Schliessen() { c->close(); }
    } schliessen{client};

    try {
        HttpKopfzeilen kopf;
        kopf.append(qMakePair(QByteArray("Authorization"), "Bearer " + token->toUtf8()));
        auto holen = client->get(ServerAdresse::endpunkt(pfad), kopf, std::chrono::milliseconds(zeitLimitMs));
        const HttpAntwort antwort = co_await holen;
        if (antwort.status != 200)
            co_return leer();
        const RelaisDaten daten = RelaisDaten::ausAntwort(antwort.body);
        const QStringList& liste = daten.uris;
        const auto& username = daten.username;
        const auto& password = daten.password;
        const qint64 lebensdauer = daten.ttl;
        if (liste.isEmpty() || !username || !password)
            co_return leer();
        const QVariantList eintraege = iceServerEintraege(liste, *username, *password);
        if (eintraege.isEmpty())
            co_return leer();
        m_iceCache = QVariantMap{{QStringLiteral("iceServers"), eintraege}};
        const qint64 sekunden = lebensdauer > 60 ? lebensdauer * 9 / 10 : lebensdauer;
        m_iceCacheBis = Uhr::jetzt().addSecs(sekunden);
        co_return QVariantMap(*m_iceCache);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[RemoteAgent] TURN fetch error: ") + fehlerText(std::current_exception());
        co_return leer();
    }
}

} // namespace norvana
