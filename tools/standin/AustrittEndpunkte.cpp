#include "AustrittEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

std::string tagText(const QDate& tag)
{
    return json::s(tag.toString(Qt::ISODate));
}

} // namespace

AustrittEndpunkte::AustrittEndpunkte(StandinServer& server) : m_server(server), m_start(Uhr::jetzt().date())
{
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/mitgliedschaft/stand.php"),
                     [this](const Anfrage& a) { return fortschritt(a); });
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/austritt/status.php"),
                     [this](const Anfrage& a) { return status(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/austritt/erklaeren.php"),
                     [this](const Anfrage& a) { return erklaeren(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/austritt/zuruecknehmen.php"),
                     [this](const Anfrage& a) { return zuruecknehmen(a); });
}

const QString* AustrittEndpunkte::mitglied(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* s = m_server.angemeldet(anfrage);
    return s ? &s->mitglied : nullptr;
}

QDate AustrittEndpunkte::aufnahme() const
{
    return m_start.addDays(-10);
}

QDate AustrittEndpunkte::widerrufBis() const
{
    return aufnahme().addDays(WiderrufTage);
}

// Three months' notice to the end of a month.
QDate AustrittEndpunkte::kuendigungZum() const
{
    const QDate d = Uhr::jetzt().date().addMonths(3);
    return QDate(d.year(), d.month(), d.daysInMonth());
}

Json AustrittEndpunkte::stand(const QString& nummer)
{
    const StandinDaten::Mitglied* m = m_server.daten().mitglied(nummer);
    const auto it = m_austritte.constFind(nummer);
    const bool ausgetreten = it != m_austritte.constEnd() && it->art == QLatin1String("widerruf");
    const bool kuendigt = it != m_austritte.constEnd() && it->art == QLatin1String("kuendigung");
    const QDate heute = Uhr::jetzt().date();
    Json j = Json::object();
    j["status"] = ausgetreten ? "widerrufen" : json::s(m ? m->status : QStringLiteral("active"));
    j["ausgetreten"] = ausgetreten;
    j["art"] = it != m_austritte.constEnd() && it->art ? Json(json::s(*it->art)) : Json(nullptr);
    j["eingang"] = it != m_austritte.constEnd() ? Json(json::s(zeitText(it->eingang))) : Json(nullptr);
    j["zum"] = it != m_austritte.constEnd() ? Json(tagText(it->zum)) : Json(nullptr);
    j["zugang_bis"] = ausgetreten ? Json(tagText(it->zum.addDays(30))) : Json(nullptr);
    j["zuruecknehmbar"] = kuendigt && heute < it->zum;
    j["kuendigung_heute_zum"] = ausgetreten || kuendigt ? Json(nullptr) : Json(tagText(kuendigungZum()));
    j["widerruf_moeglich_bis"] = tagText(widerrufBis());
    j["widerruf_moeglich"] = !ausgetreten && heute <= widerrufBis();
    j["bestritten"] = false;
    j["datenkopie_verfuegbar"] = ausgetreten;
    return j;
}

Antwort AustrittEndpunkte::mitAustritt(const QString& nummer, Json antwort)
{
    antwort["austritt"] = stand(nummer);
    return jsonAntwort(antwort);
}

Antwort AustrittEndpunkte::fortschritt(const Anfrage& anfrage)
{
    if (!mitglied(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QDate a = aufnahme();
    const Json stand{{"antrag_abgeschickt_am", json::s(zeitText(QDateTime(a.addDays(-6), QTime(18, 42))))},
                     {"verifizierung_abgeschlossen_am", json::s(zeitText(QDateTime(a.addDays(-2), QTime(10, 15))))},
                     {"aufnahme_am", tagText(a)}};
    return jsonAntwort(Json{{"success", true}, {"stand", stand}});
}

Antwort AustrittEndpunkte::status(const Anfrage& anfrage)
{
    const QString* nummer = mitglied(anfrage);
    if (!nummer)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    return mitAustritt(*nummer, Json{{"success", true}});
}

Antwort AustrittEndpunkte::erklaeren(const Anfrage& anfrage)
{
    const QString* nummer = mitglied(anfrage);
    if (!nummer)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString art = koerper ? json::text(*koerper, "art").value_or(QString()) : QString();
    const auto it = m_austritte.constFind(*nummer);
    if (art == QLatin1String("kuendigung")) {
        if (it != m_austritte.constEnd())
            return mitAustritt(*nummer,
                               Json{{"success", true}, {"ergebnis", "bereits_vorgemerkt"}, {"zum", tagText(it->zum)}});
        m_austritte.insert(*nummer, Austritt{QStringLiteral("kuendigung"), Uhr::jetzt(), kuendigungZum()});
        m_server.melde(QStringLiteral("%1 cancelled the membership").arg(*nummer));
        return mitAustritt(
            *nummer, Json{{"success", true}, {"ergebnis", "kuendigung_vorgemerkt"}, {"zum", tagText(kuendigungZum())}});
    }
    if (art == QLatin1String("widerruf")) {
        if (Uhr::jetzt().date() > widerrufBis())
            return mitAustritt(
                *nummer,
                Json{{"success", false}, {"ergebnis", "widerruf_zu_spaet"}, {"widerruf_bis", tagText(widerrufBis())}});
        m_austritte.insert(*nummer, Austritt{QStringLiteral("widerruf"), Uhr::jetzt(), Uhr::jetzt().date()});
        m_server.melde(QStringLiteral("%1 revoked the membership").arg(*nummer));
        return mitAustritt(*nummer, Json{{"success", true}, {"ergebnis", "widerruf_wirksam"}});
    }
    return fehlerAntwort(400, QStringLiteral("art fehlt."));
}

Antwort AustrittEndpunkte::zuruecknehmen(const Anfrage& anfrage)
{
    const QString* nummer = mitglied(anfrage);
    if (!nummer)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const auto it = m_austritte.constFind(*nummer);
    if (it == m_austritte.constEnd() || it->art != QLatin1String("kuendigung"))
        return mitAustritt(*nummer, Json{{"success", false}, {"message", "Keine Kündigung offen."}});
    m_austritte.remove(*nummer);
    m_server.melde(QStringLiteral("%1 took the cancellation back").arg(*nummer));
    return mitAustritt(*nummer, Json{{"success", true}, {"grund", "zurueckgenommen"}});
}

} // namespace norvana::standin
