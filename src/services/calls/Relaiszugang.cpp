#include "services/calls/Relaiszugang.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiKern.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/Json.h"
#include "utils/JsonZahl.h"
#include "utils/TypFehler.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QPointer>
#include <chrono>

namespace norvana {

namespace {

const QString relaisTag = QStringLiteral("CALL");
const QString pfad = QStringLiteral("/api/auth/turn_credentials.php");

LoggerService& relaisLog()
{
    return Dienste::hole<LoggerService>();
}

void konsole(const QString& zeile)
{
    qDebug().noquote() << zeile;
}

bool beginnt(const QString& uri, const char* schema)
{
    return uri.startsWith(QLatin1String(schema));
}

bool istStun(const QString& uri)
{
    return beginnt(uri, "stun:");
}

bool istTurn(const QString& uri)
{
    return beginnt(uri, "turn:") || beginnt(uri, "turns:");
}

// Any JSON value as text; absent and null are none.
std::optional<QString> wertAlsText(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (f->is_string())
        return json::q(f->get<std::string>());
    return json::q(f->dump());
}

QStringList uriListe(const Json& j)
{
    const Json* f = json::feld(j, "uris");
    if (!f || f->is_null())
        return {};
    if (!f->is_array())
        throw TypFehler(QStringLiteral("\"uris\" is not a list"));
    QStringList uris;
    for (const Json& e : *f)
        uris << (e.is_string() ? json::q(e.get<std::string>()) : json::q(e.dump()));
    return uris;
}

qint64 lebensdauer(const Json& j)
{
    const Json* f = json::feld(j, "ttl");
    if (!f || f->is_null())
        return RelaisDaten::standardTtl;
    if (!f->is_number())
        throw TypFehler(QStringLiteral("\"ttl\" is not a number"));
    const std::optional<qint64> ttl = json::ganzzahlAbgeschnitten(*f);
    if (!ttl)
        throw TypFehler(QStringLiteral("\"ttl\" is out of range"));
    return *ttl;
}

} // namespace

RelaisDaten RelaisDaten::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        throw TypFehler(QStringLiteral("reply is not a JSON object"));
    return RelaisDaten{uriListe(antwort), wertAlsText(antwort, "username"), wertAlsText(antwort, "password"),
                       lebensdauer(antwort)};
}

RelaisDaten RelaisDaten::ausAntwort(const QByteArray& body)
{
    const std::optional<Json> j = json::parsen(body);
    if (!j)
        throw FormatFehler(QStringLiteral("reply is no readable JSON"));
    return ausJson(*j);
}

QVariantList iceServerEintraege(const QStringList& uris, const QString& username, const QString& credential)
{
    QVariantList eintraege;
    for (const QString& uri : uris) {
        if (istStun(uri))
            eintraege << QVariantMap{{QStringLiteral("urls"), uri}};
        else if (istTurn(uri))
            eintraege << QVariantMap{{QStringLiteral("urls"), uri},
                                     {QStringLiteral("username"), username},
                                     {QStringLiteral("credential"), credential}};
    }
    if (eintraege.size() <= Relaiszugang::hoechstEintraege)
        return eintraege;
    // Only relay candidates are allowed, so a STUN entry does nothing: over the
    // limit STUN entries go first, the order of the rest stays.
    qsizetype zuViel = eintraege.size() - Relaiszugang::hoechstEintraege;
    for (qsizetype i = eintraege.size() - 1; i >= 0 && zuViel > 0; --i) {
        if (istStun(eintraege.at(i).toMap().value(QStringLiteral("urls")).toString())) {
            eintraege.removeAt(i);
            --zuViel;
        }
    }
    while (eintraege.size() > Relaiszugang::hoechstEintraege)
        eintraege.removeLast();
    return eintraege;
}

Relaiszugang::Relaiszugang(ApiKern* api, ClientFabrik clients) : m_api(api), m_clients(std::move(clients))
{
    if (!m_clients)
        m_clients = [] {
            // It carries the member's token: the server's pinned trust, like every other request.
            return HttpClientFactory::createPinnedHttpClient(std::chrono::milliseconds(zeitLimitMs));
        };
}

Relaiszugang::~Relaiszugang() = default;

qint64 Relaiszugang::cacheSekunden(qint64 ttl)
{
    // Split so that no lifetime the server names overflows: 9/10 of 10q + r is 9q + 9r/10.
    return ttl > 60 ? ttl / 10 * 9 + ttl % 10 * 9 / 10 : ttl;
}

RelaisAuskunft Relaiszugang::scheitern(const QString& code)
{
    m_turnFehler = code;
    return RelaisAuskunft{{}, code};
}

QCoro::Task<RelaisAuskunft> Relaiszugang::_getIceServers()
{
    if (m_iceCache && m_iceCacheBis.isValid() && Uhr::jetzt() < m_iceCacheBis)
        co_return RelaisAuskunft{m_iceCache->value(QStringLiteral("iceServers")).toList(), {}};

    std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
    if (!token && m_api) {
        relaisLog().warning(relaisTag, QStringLiteral(
                               "VoiceCallService: kein Zugangstoken — erneuere einmal, bevor der Anruf aufgegeben wird"));
        auto erneuern = m_api->refreshAccessToken();
        co_await erneuern;
        token = m_api->token();
    }
    if (!token) {
        relaisLog().error(relaisTag, QStringLiteral("VoiceCallService: kein Zugangstoken auch nach der Erneuerung — nicht "
                                        "angemeldet, Anruf nicht moeglich"));
        co_return scheitern(QStringLiteral("NICHT_ANGEMELDET"));
    }

    // Its own client for this one request, closed on every path.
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
        if (antwort.status != 200) {
            const QString status = QString::number(antwort.status);
            konsole(QStringLiteral("[VoiceCall] TURN fetch failed (%1) — call will fail (no ICE servers)").arg(status));
            relaisLog().error(relaisTag, QStringLiteral("VoiceCallService: turn_credentials abgelehnt (%1)").arg(status));
            co_return scheitern(QStringLiteral("TURN_ABGELEHNT_") + status);
        }
        RelaisDaten daten = RelaisDaten::ausAntwort(antwort.body);
        QStringList uris = std::move(daten.uris);
        const auto& username = daten.username;
        const auto& password = daten.password;
        const qint64 ttl = daten.ttl;

        QVariantList eintraege;
        if (!uris.isEmpty() && username && password) {
            QStringList geordnet;
            for (const QString& u : uris)
                if (istStun(u))
                    geordnet << u;
            for (const QString& u : uris)
                if (istTurn(u))
                    geordnet << u;
            eintraege = iceServerEintraege(geordnet, *username, *password);
        }
        if (eintraege.isEmpty()) {
            konsole(QStringLiteral("[VoiceCall] turn_credentials response missing uris/username/password — call will fail"));
            relaisLog().error(relaisTag, QStringLiteral("VoiceCallService: turn_credentials ohne uris/username/password — Antwort unbrauchbar"));
            co_return scheitern(QStringLiteral("TURN_ANTWORT_UNBRAUCHBAR"));
        }
        m_turnFehler.clear();
        m_iceCache = QVariantMap{{QStringLiteral("iceServers"), eintraege}};
        const qint64 sekunden = cacheSekunden(ttl);
        m_iceCacheBis = Uhr::jetzt().addSecs(sekunden);
        konsole(QStringLiteral("[VoiceCall] Ephemeral TURN fetched (%1 ICE entries), cached %2s of %3s TTL")
                    .arg(QString::number(eintraege.size()), QString::number(sekunden), QString::number(ttl)));
        co_return RelaisAuskunft{eintraege, {}};
    } catch (...) {
        const QString fehler = fehlerText(std::current_exception());
        konsole(QStringLiteral("[VoiceCall] TURN fetch error: %1 — call will fail (no ICE servers)").arg(fehler));
        relaisLog().error(relaisTag, QStringLiteral("VoiceCallService: turn_credentials nicht erreichbar: ") + fehler);
        co_return scheitern(QStringLiteral("TURN_NICHT_ERREICHBAR"));
    }
}

} // namespace norvana
