#include "TerminCheckinEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"

#include <QRandomGenerator>

namespace norvana::standin {

TerminCheckinEndpunkte::TerminCheckinEndpunkte(StandinServer& server, TerminDemo& demo) : m_server(server), m_demo(demo)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_checkin/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Antwort TerminCheckinEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin)
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    const QString aktion = json::text(*koerper, "action").value_or(QString());
    const Json* stand = json::feld(*termin, "checkin");
    if (aktion == QLatin1String("lesen"))
        return jsonAntwort(Json{{"success", true}, {"checkin", stand ? *stand : Json()}});
    if (aktion != QLatin1String("code"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
    if (!stand)
        return fehlerAntwort(403, QStringLiteral("Kein Check-in für diesen Termin."));
    const QString code =
        QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    const QString art = json::text(*koerper, "art").value_or(QStringLiteral("checkin"));
    return jsonAntwort(Json{{"success", true},
                            {"art", json::s(art)},
                            {"qr", json::s(QStringLiteral("NORVANA-CI:") + zufallsToken().left(24))},
                            {"code", json::s(code)},
                            {"gueltig_sekunden", gueltigSekunden}});
}

} // namespace norvana::standin
