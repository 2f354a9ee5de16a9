#include "TerminEndpunkte.h"
#include "StandinServer.h"
#include "TerminAlleinEndpunkte.h"
#include "TerminAnreiseEndpunkte.h"
#include "TerminCheckinEndpunkte.h"
#include "TerminTreffpunktEndpunkte.h"

namespace norvana::standin {

TerminEndpunkte::TerminEndpunkte(StandinServer& server)
    : m_server(server), m_treffpunkt(std::make_unique<TerminTreffpunktEndpunkte>(server, m_demo)),
      m_allein(std::make_unique<TerminAlleinEndpunkte>(server, m_demo)),
      m_checkin(std::make_unique<TerminCheckinEndpunkte>(server, m_demo)),
      m_anreise(std::make_unique<TerminAnreiseEndpunkte>(server, m_demo))
{
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/termine/my_termine.php"),
                     [this](const Anfrage& a) { return meineTermine(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/termine/respond.php"),
                     [this](const Anfrage& a) { return antworten(a); });
}

TerminEndpunkte::~TerminEndpunkte() = default;

Antwort TerminEndpunkte::meineTermine(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QString filter = anfrage.query.queryItemValue(QStringLiteral("filter"));
    const QDate von = QDate::fromString(anfrage.query.queryItemValue(QStringLiteral("from")), Qt::ISODate);
    const QDate bis = QDate::fromString(anfrage.query.queryItemValue(QStringLiteral("to")), Qt::ISODate);
    return jsonAntwort(Json{{"success", true},
                            {"termine", m_demo.liste(filter.isEmpty() ? QStringLiteral("upcoming") : filter, von, bis)},
                            {"pending_count", m_demo.offeneAntworten()}});
}

Antwort TerminEndpunkte::antworten(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Json* termin = koerper ? m_demo.termin(json::ganzzahl(*koerper, "termin_id").value_or(0)) : nullptr;
    if (!termin)
        return fehlerAntwort(404, QStringLiteral("Termin nicht gefunden."));
    const QString antwort = json::text(*koerper, "response").value_or(QString());
    if (antwort != QLatin1String("confirmed") && antwort != QLatin1String("declined")
        && antwort != QLatin1String("rescheduling"))
        return fehlerAntwort(400, QStringLiteral("Ungültige Antwort."));
    (*termin)["response"] = json::s(antwort);
    if (const std::optional<QString> grund = json::text(*koerper, "reason"))
        (*termin)["rescheduling_reason"] = json::s(*grund);
    m_server.melde(QStringLiteral("Termin %1: %2").arg(json::ganzzahl(*termin, "id").value_or(0)).arg(antwort));
    return jsonAntwort(Json{{"success", true}, {"message", "Antwort gespeichert."}});
}

} // namespace norvana::standin
