#include "TerminCheckinEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QRandomGenerator>

namespace norvana::standin {

namespace {

const Json tcBegleiter{{"name", "Sandra Keller"}, {"funktion", "Vorstand"}};

} // namespace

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
    const qint64 id = koerper ? json::ganzzahl(*koerper, "termin_id").value_or(0) : 0;
    Json* termin = koerper ? m_demo.termin(id) : nullptr;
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
    const QString art = json::text(*koerper, "art").value_or(QStringLiteral("checkin"));
    const QString phase = json::text(*stand, "phase").value_or(QString());
    const QString erwartet = phase == QLatin1String("bereit")   ? QStringLiteral("checkin")
                             : phase == QLatin1String("laeuft") ? QStringLiteral("checkout")
                                                                : QString();
    if (art != erwartet)
        return fehlerAntwort(409, QStringLiteral("Der Check-in steht anders."));
    const QString code =
        QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    if (id == TerminDemo::heuteBegleitet)
        begleiten(id, art);
    return jsonAntwort(Json{{"success", true},
                            {"art", json::s(art)},
                            {"qr", json::s(QStringLiteral("NORVANA-CI:") + zufallsToken().left(24))},
                            {"code", json::s(code)},
                            {"gueltig_sekunden", gueltigSekunden}});
}

void TerminCheckinEndpunkte::begleiten(qint64 terminId, const QString& art)
{
    const QString plan = QString::number(terminId) + QLatin1Char('-') + art;
    if (m_geplant.contains(plan))
        return;
    m_geplant.insert(plan);
    const bool ein = art == QLatin1String("checkin");
    qint64 nachMs = m_server.optionen().begleitungNachMs + (ein ? 0 : checkoutSpaeterMs);
    // The companion checks out once the appointment is over, never before it has begun.
    if (const Json* termin = m_demo.termin(terminId); termin && !ein) {
        const QDateTime ende = QDateTime::fromString(json::q(termin->value("termin_date", std::string())),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   .addSecs(60 * termin->value("duration_minutes", qint64(60)));
        if (ende.isValid())
            nachMs = std::max(nachMs, Uhr::jetzt().msecsTo(ende));
    }
    m_server.melde(QStringLiteral("Check-in: Termin %1 – die Begleitung scannt den %2-Code in %3 s")
                       .arg(terminId)
                       .arg(ein ? QStringLiteral("Check-in") : QStringLiteral("Check-out"))
                       .arg(nachMs / 1000));
    Zeitgeber::einmal(&m_server, nachMs, [this, terminId, art] { scannen(terminId, art); });
}

void TerminCheckinEndpunkte::scannen(qint64 terminId, const QString& art)
{
    Json* termin = m_demo.termin(terminId);
    if (!termin || !termin->contains("checkin"))
        return;
    Json& stand = (*termin)["checkin"];
    const QString jetzt = zeitText(Uhr::jetzt());
    if (art == QLatin1String("checkin")) {
        stand = Json{
            {"phase", "laeuft"}, {"checkin_am", json::s(jetzt)}, {"kanal_ein", "code"}, {"begleiter", tcBegleiter}};
        // Last: it changes the appointment that stand points into.
        m_demo.angekommen(terminId);
        m_server.melde(QStringLiteral("Check-in: Termin %1 läuft (eingecheckt von Sandra Keller)").arg(terminId));
        return;
    }
    const QDateTime beginn = QDateTime::fromString(json::text(stand, "checkin_am").value_or(QString()),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    stand["phase"] = "fertig";
    stand["checkout_am"] = json::s(jetzt);
    stand["kanal_aus"] = "code";
    stand["begleiter_ende"] = tcBegleiter;
    if (beginn.isValid())
        stand["dauer_minuten"] = beginn.secsTo(Uhr::jetzt()) / 60;
    // Last: it changes the appointment that stand points into.
    m_demo.angekommen(terminId);
    m_server.melde(QStringLiteral("Check-in: Termin %1 abgeschlossen (ausgecheckt von Sandra Keller)").arg(terminId));
}

} // namespace norvana::standin
