#include "GeraeteEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

GeraeteEndpunkte::GeraeteEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QLatin1String(RegistrierPfad),
                     [this](const Anfrage& a) { return registrieren(a); });
    m_server.bediene(QStringLiteral("POST"), QLatin1String(PruefPfad),
                     [this](const Anfrage& a) { return pruefen(a); });
}

Antwort GeraeteEndpunkte::registrieren(const Anfrage& anfrage)
{
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString deviceId = json::text(*koerper, "device_id").value_or(QString()).trimmed();
    if (deviceId.isEmpty())
        return fehlerAntwort(400, QStringLiteral("device_id fehlt."));

    const StandinDaten::Geraet& geraet = m_server.daten().registriere(deviceId, *koerper);
    m_server.melde(QStringLiteral("device registered: %1")
                       .arg(json::text(geraet.angaben, "device_name").value_or(deviceId)));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Gerät registriert.";
    j["device_key"] = json::s(geraet.schluessel);
    return jsonAntwort(j);
}

// Also the extended-data update, which sends only the key and the changed values.
Antwort GeraeteEndpunkte::pruefen(const Anfrage& anfrage)
{
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    StandinDaten::Geraet* geraet =
        m_server.daten().geraetMitSchluessel(json::text(*koerper, "device_key").value_or(QString()));
    // 403 makes the client register anew, which is what a key from an earlier run needs.
    if (!geraet)
        return fehlerAntwort(403, QStringLiteral("Geräteschlüssel unbekannt oder widerrufen."));

    m_server.daten().aktualisiere(*geraet, *koerper);
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Gerät gültig.";
    return jsonAntwort(j);
}

} // namespace norvana::standin
