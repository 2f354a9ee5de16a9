#include "StaatsangehoerigkeitEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

void StaatsangehoerigkeitEndpunkte::anbieten(StandinServer& server)
{
    server.bediene(QStringLiteral("GET"), QLatin1String(ListePfad),
                   [](const Anfrage&) { return jsonAntwort(liste()); });
}

Json StaatsangehoerigkeitEndpunkte::liste()
{
    // As the association's table has them: in no particular order, a few without continent.
    static const char* const eintraege[][2] = {
        {"deutsch", "Europa"},
        {"österreichisch", "Europa"},
        {"schweizerisch", "Europa"},
        {"polnisch", "Europa"},
        {"rumänisch", "Europa"},
        {"bulgarisch", "Europa"},
        {"italienisch", "Europa"},
        {"französisch", "Europa"},
        {"griechisch", "Europa"},
        {"kroatisch", "Europa"},
        {"spanisch", "Europa"},
        {"niederländisch", "Europa"},
        {"ukrainisch", "Europa"},
        {"russisch", "Europa"},
        {"britisch", "Europa"},
        {"serbisch", "Europa"},
        {"bosnisch", "Europa"},
        {"albanisch", "Europa"},
        {"kosovarisch", "Europa"},
        {"moldauisch", "Europa"},
        {"türkisch", "Asien"},
        {"syrisch", "Asien"},
        {"afghanisch", "Asien"},
        {"irakisch", "Asien"},
        {"iranisch", "Asien"},
        {"vietnamesisch", "Asien"},
        {"indisch", "Asien"},
        {"chinesisch", "Asien"},
        {"georgisch", "Asien"},
        {"eritreisch", "Afrika"},
        {"nigerianisch", "Afrika"},
        {"marokkanisch", "Afrika"},
        {"somalisch", "Afrika"},
        {"ägyptisch", "Afrika"},
        {"brasilianisch", "Amerika"},
        {"kolumbianisch", "Amerika"},
        {"US-amerikanisch", "Amerika"},
        {"australisch", "Australien/Ozeanien"},
        {"staatenlos", ""},
        {"ungeklärt", ""},
    };
    Json daten = Json::array();
    for (const auto& e : eintraege)
        daten.push_back({{"bezeichnung", e[0]}, {"kontinent", e[1]}});
    return {{"success", true}, {"data", daten}};
}

} // namespace norvana::standin
