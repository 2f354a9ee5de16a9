#include "AnrufEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <QMessageAuthenticationCode>

namespace norvana::standin {

void AnrufEndpunkte::anbieten(StandinServer& server)
{
    // Made anew at each start: no relay secret lives in the source.
    const QByteArray geheimnis = zufallsToken().toLatin1();
    server.bediene(QStringLiteral("GET"), QLatin1String(ZugangPfad), [&server, geheimnis](const Anfrage& a) {
        return zugang(server, a, geheimnis);
    });
}

Antwort AnrufEndpunkte::zugang(StandinServer& server, const Anfrage& anfrage, const QByteArray& geheimnis)
{
    StandinDaten::Sitzung* sitzung = server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const qint64 ablauf = Uhr::jetzt().toSecsSinceEpoch() + Lebensdauer;
    const QString name = QStringLiteral("%1:%2").arg(ablauf).arg(sitzung->mitglied);
    const QByteArray passwort =
        QMessageAuthenticationCode::hash(name.toUtf8(), geheimnis, QCryptographicHash::Sha1).toBase64();
    // A relay on this machine (for example coturn with the same secret) makes calls work locally.
    Json j = Json::object();
    j["uris"] = Json::array({"stun:127.0.0.1:3478", "turn:127.0.0.1:3478?transport=udp",
                             "turn:127.0.0.1:3478?transport=tcp"});
    j["username"] = name.toStdString();
    j["password"] = passwort.toStdString();
    j["ttl"] = Lebensdauer;
    server.melde(QStringLiteral("Relais-Zugang für %1 ausgegeben").arg(sitzung->mitglied));
    return jsonAntwort(j);
}

} // namespace norvana::standin
