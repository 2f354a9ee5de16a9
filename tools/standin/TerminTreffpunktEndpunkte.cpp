#include "TerminTreffpunktEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"

namespace norvana::standin {

TerminTreffpunktEndpunkte::TerminTreffpunktEndpunkte(StandinServer& server, TerminDemo& demo)
    : m_server(server), m_demo(demo)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_treffpunkt/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Antwort TerminTreffpunktEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin || !json::wahrheit(*termin, "braucht_mich").value_or(false))
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    static const char* const arten[] = {"termin_ort", "abholung", "bahnhof", "haltestelle", "anderer"};
    const qint64 nummer = json::ganzzahl(*koerper, "nummer").value_or(0);
    if (nummer < 1 || nummer > 5)
        return fehlerAntwort(400, QStringLiteral("Ungültige Auswahl."));
    m_demo.treffpunktSetzen(json::ganzzahl(*koerper, "termin_id").value_or(0), QLatin1String(arten[nummer - 1]));
    if (const std::optional<QString> text = json::text(*koerper, "text"))
        (*termin)["treffpunkt_antwort_text"] = json::s(*text);
    else
        termin->erase("treffpunkt_antwort_text");
    m_server.melde(QStringLiteral("Treffpunkt gewählt: %1").arg(QLatin1String(arten[nummer - 1])));
    return jsonAntwort(Json{{"success", true}, {"message", "Treffpunkt gespeichert."}});
}

} // namespace norvana::standin
