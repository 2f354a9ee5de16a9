#include "BenachrichtigungsEndpunkte.h"
#include "StandinServer.h"

#include <QDateTime>
#include <QTimer>

namespace norvana::standin {

namespace {

QByteArray zeile(const Json& ereignis)
{
    return QByteArray::fromStdString(ereignis.dump()) + '\n';
}

Json ereignis(const QString& art, const QString& thema)
{
    Json j = Json::object();
    j["id"] = zufallsToken().left(12).toStdString();
    j["time"] = QDateTime::currentSecsSinceEpoch();
    j["event"] = art.toStdString();
    j["topic"] = thema.toStdString();
    return j;
}

} // namespace

BenachrichtigungsEndpunkte::BenachrichtigungsEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/auth/ntfy_token.php"),
                     [this](const Anfrage& a) { return pushToken(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/tickets/poll_notifications_member.php"),
                     [this](const Anfrage& a) { return ticketAbruf(a); });
    m_keepalive = new QTimer(&m_server);
    m_keepalive->setInterval(kKeepaliveMs);
    QObject::connect(m_keepalive, &QTimer::timeout, &m_server, [this] {
        for (const QString& mitglied : std::as_const(m_themen))
            senden(ereignis(QStringLiteral("keepalive"), QStringLiteral("norvana_") + mitglied));
    });
    m_keepalive->start();
}

BenachrichtigungsEndpunkte::~BenachrichtigungsEndpunkte() = default;

Antwort BenachrichtigungsEndpunkte::pushToken(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QString mitglied = sitzung->mitglied.toLower();
    const QString token = QStringLiteral("tk_") + zufallsToken().left(24);
    m_pushTokens.insert(token, mitglied);
    if (!m_themen.contains(mitglied)) {
        m_themen.insert(mitglied);
        m_server.bediene(QStringLiteral("GET"), QStringLiteral("/ntfy/norvana_%1/json").arg(mitglied),
                         [this, mitglied](const Anfrage& a) { return thema(mitglied, a); });
    }
    m_server.melde(QStringLiteral("Push-Token für %1 ausgegeben").arg(sitzung->mitglied));
    Json j = Json::object();
    j["success"] = true;
    j["ntfy_token"] = token.toStdString();
    return jsonAntwort(j);
}

Antwort BenachrichtigungsEndpunkte::thema(const QString& mitglied, const Anfrage& anfrage)
{
    if (m_pushTokens.value(bearerToken(anfrage)) != mitglied)
        return fehlerAntwort(403, QStringLiteral("forbidden"));
    const QString name = QStringLiteral("norvana_") + mitglied;
    QTimer::singleShot(kBegruessungNachMs, &m_server, [this, name] {
        Json j = ereignis(QStringLiteral("message"), name);
        j["title"] = "Willkommen zurück";
        j["message"] = "Ihr Verein ist für Sie erreichbar. Neue Nachrichten erscheinen hier.";
        j["tags"] = Json::array({"info"});
        senden(j);
    });
    m_server.melde(QStringLiteral("Push-Abonnement %1 geöffnet").arg(name));
    Antwort a = Antwort::mitTyp(200, "application/x-ndjson", zeile(ereignis(QStringLiteral("open"), name)));
    a.offenHalten = true;
    return a;
}

void BenachrichtigungsEndpunkte::senden(const Json& ereignis)
{
    // The stand-in's streams all belong to the one member on this machine.
    m_server.stromSenden(zeile(ereignis));
}

Antwort BenachrichtigungsEndpunkte::ticketAbruf(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    Json j = Json::object();
    j["success"] = true;
    Json liste = Json::array();
    if (!m_abgerufen.contains(sitzung->mitglied)) {
        m_abgerufen.insert(sitzung->mitglied);
        Json n = Json::object();
        n["title"] = "Ihr Anliegen wurde beantwortet";
        n["message"] = "Zu Ihrem Anliegen gibt es eine neue Antwort.";
        n["ticket_id"] = 1042;
        liste.push_back(n);
    }
    j["count"] = liste.size();
    j["notifications"] = liste;
    return jsonAntwort(j);
}

} // namespace norvana::standin
