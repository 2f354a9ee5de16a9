#include "TerminAlleinEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "utils/Uhr.h"

namespace norvana::standin {

TerminAlleinEndpunkte::TerminAlleinEndpunkte(StandinServer& server, TerminDemo& demo) : m_server(server), m_demo(demo)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termin_allein/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Antwort TerminAlleinEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin || !termin->contains("mitglied_gefragt_am"))
        return jsonAntwort(Json{{"success", false}, {"fehler", "nicht_gefragt"}}, 409);
    const std::string stand = termin->value("feedback_status", std::string("offen"));
    if (stand != "offen")
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_entschieden"}, {"feedback_status", stand}}, 409);
    const qint64 antwort = json::ganzzahl(*koerper, "antwort").value_or(0);
    if (antwort != 1 && antwort != 2)
        return fehlerAntwort(400, QStringLiteral("Ungültige Antwort."));
    const char* entschieden = antwort == 1 ? "wahrgenommen" : "nicht_wahrgenommen";
    const std::string am = json::s(zeitText(Uhr::jetzt()));
    (*termin)["feedback_status"] = entschieden;
    (*termin)["markiert_weg"] = "app";
    (*termin)["markiert_am"] = am;
    m_server.melde(QStringLiteral("Termin allein: %1").arg(QLatin1String(entschieden)));
    return jsonAntwort(
        Json{{"success", true}, {"feedback_status", entschieden}, {"markiert_weg", "app"}, {"markiert_am", am}});
}

} // namespace norvana::standin
