#include "ErreichbarkeitEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

ErreichbarkeitEndpunkte::ErreichbarkeitEndpunkte(StandinServer& server)
{
    auto erreichbar = [](const Anfrage&) {
        Json j = Json::object();
        j["success"] = true;
        return jsonAntwort(j);
    };
    const QString head = QStringLiteral("HEAD");
    // The base address as the client writes it, with and without the closing slash.
    server.bediene(head, QStringLiteral("/api"), erreichbar);
    server.bediene(head, QStringLiteral("/api/"), erreichbar);
    server.bediene(head, QLatin1String(LatenzPfad), erreichbar);
}

} // namespace norvana::standin
