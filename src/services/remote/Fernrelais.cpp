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

std::optional<QString> alsText(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (f->is_string())
        return json::q(f->get<std::string>());
    return json::q(f->dump());
}

QStringList uris(const Json& j)
{
    const Json* f = json::feld(j, "uris");
    if (!f || f->is_null())
        return {};
    if (!f->is_array())
        throw TypFehler(QStringLiteral("\"uris\" is not a list"));
    QStringList liste;
    for (const Json& e : *f)
        liste << (e.is_string() ? json::q(e.get<std::string>()) : json::q(e.dump()));
    return liste;
}

qint64 ttl(const Json& j)
{
    const Json* f = json::feld(j, "ttl");
    if (!f || f->is_null())
        return Fernrelais::standardTtl;
    if (!f->is_number())
        throw TypFehler(QStringLiteral("\"ttl\" is not a number"));
    if (f->is_number_float())
        return qint64(std::trunc(f->get<double>()));
    return f->get<qint64>();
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
        const Json j = Json::parse(antwort.body.toStdString());
        if (!j.is_object())
            throw TypFehler(QStringLiteral("reply is not a JSON object"));
        const QStringList liste = uris(j);
        const auto username = alsText(j, "username");
        const auto password = alsText(j, "password");
        const qint64 lebensdauer = ttl(j);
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
