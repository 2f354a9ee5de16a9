#include "AnrufEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <QMessageAuthenticationCode>

namespace norvana::standin {

void AnrufEndpunkte::anbieten(StandinServer& server)
{
    server.bediene(QStringLiteral("GET"), QLatin1String(ZugangPfad),
                   [&server](const Anfrage& a) { return zugang(server, a); });
}

AnrufEndpunkte::Zugang AnrufEndpunkte::zugangFuer(const StandinServer& server, const QString& nutzer)
{
    const qint64 ablauf = Uhr::jetzt().toSecsSinceEpoch() + Lebensdauer;
    Zugang z;
    z.name = QStringLiteral("%1:%2").arg(ablauf).arg(nutzer);
    z.passwort = QString::fromLatin1(QMessageAuthenticationCode::hash(z.name.toUtf8(), server.optionen().relaisGeheimnis,
                                                                      QCryptographicHash::Sha1)
                                         .toBase64());
    const QString port = QString::number(server.optionen().relaisPort);
    // The relay that scripts/run starts next to the stand-in.
    z.uris = {QStringLiteral("stun:127.0.0.1:") + port, QStringLiteral("turn:127.0.0.1:%1?transport=udp").arg(port),
              QStringLiteral("turn:127.0.0.1:%1?transport=tcp").arg(port)};
    return z;
}

Antwort AnrufEndpunkte::zugang(StandinServer& server, const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const Zugang z = zugangFuer(server, sitzung->mitglied);
    Json uris = Json::array();
    for (const QString& u : z.uris)
        uris.push_back(json::s(u));
    Json j = Json::object();
    j["uris"] = uris;
    j["username"] = json::s(z.name);
    j["password"] = json::s(z.passwort);
    j["ttl"] = Lebensdauer;
    server.melde(QStringLiteral("Relais-Zugang für %1 ausgegeben").arg(sitzung->mitglied));
    return jsonAntwort(j);
}

} // namespace norvana::standin
