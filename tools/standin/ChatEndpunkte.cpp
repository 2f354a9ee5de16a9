#include "ChatEndpunkte.h"
#include "LiveKanal.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <algorithm>

namespace norvana::standin {

ChatEndpunkte::ChatEndpunkte(StandinServer& server) : m_server(server)
{
    server.bediene(QStringLiteral("POST"), QLatin1String(StartPfad), [this](const Anfrage& a) { return start(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(NachrichtenPfad),
                   [this](const Anfrage& a) { return nachrichten(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(SendenPfad), [this](const Anfrage& a) { return senden(a); });
}

Json ChatEndpunkte::zeile(const QString& text, const QString& name, const QString& rolle, bool eigen,
                          const QDateTime& zeit)
{
    Json z = Json::object();
    z["id"] = m_naechsteNachricht++;
    z["message"] = json::s(text);
    z["original_message"] = json::s(text);
    z["sender_id"] = eigen ? 0 : 3;
    z["sender_name"] = json::s(name);
    z["sender_role"] = json::s(rolle);
    z["is_own"] = eigen;
    z["status"] = eigen ? "read" : "sent";
    z["is_read"] = true;
    z["created_at"] = json::s(zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    z["attachments"] = Json::array();
    return z;
}

Antwort ChatEndpunkte::start(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<QString> nummer = koerper ? json::text(*koerper, "mitgliedernummer") : std::nullopt;
    if (!nummer || nummer->compare(sitzung->mitglied, Qt::CaseInsensitive) != 0)
        return fehlerAntwort(403, QStringLiteral("Keine Berechtigung."));
    const QString mitglied = sitzung->mitglied.toLower();
    if (!m_gespraeche.contains(mitglied)) {
        Gespraech g;
        g.id = m_naechstesGespraech++;
        g.mitglied = mitglied;
        const QDateTime jetzt = Uhr::jetzt();
        g.nachrichten << zeile(QStringLiteral("Guten Tag! Hier ist das Team von NORVANA. Wie können wir helfen?"),
                               QStringLiteral("Sabine Krüger"), QStringLiteral("schriftfuehrer"), false,
                               jetzt.addDays(-1).addSecs(-3600));
        g.nachrichten << zeile(QStringLiteral("Ich brauche Begleitung zum Termin beim Jobcenter."),
                               QStringLiteral("Mitglied"), QStringLiteral("mitglied"), true,
                               jetzt.addDays(-1).addSecs(-3000));
        g.nachrichten << zeile(QStringLiteral("Gern. Schicken Sie uns bitte das Einladungsschreiben, dann planen wir das."),
                               QStringLiteral("Sabine Krüger"), QStringLiteral("schriftfuehrer"), false,
                               jetzt.addSecs(-600));
        m_gespraeche.insert(mitglied, g);
        m_server.melde(QStringLiteral("Chat %1 für %2 eröffnet").arg(g.id).arg(sitzung->mitglied));
    }
    Json j = Json::object();
    j["success"] = true;
    j["conversation_id"] = m_gespraeche[mitglied].id;
    j["message"] = "Chat gestartet";
    return jsonAntwort(j);
}

std::variant<ChatEndpunkte::Gespraech*, Antwort> ChatEndpunkte::eigenesGespraech(const Anfrage& anfrage,
                                                                                  Json& koerper)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> k = jsonKoerper(anfrage);
    if (!k)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    koerper = *k;
    const std::optional<qint64> id = json::ganzzahlOderText(koerper, "conversation_id");
    auto it = m_gespraeche.find(sitzung->mitglied.toLower());
    // Another member's conversation is as unknown as one that does not exist.
    if (!id || it == m_gespraeche.end() || it->id != *id)
        return fehlerAntwort(404, QStringLiteral("Unterhaltung nicht gefunden."));
    return &*it;
}

Antwort ChatEndpunkte::nachrichten(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    const Gespraech* g = std::get<Gespraech*>(ergebnis);
    Json liste = Json::array();
    for (const Json& z : g->nachrichten)
        liste.push_back(z);
    Json j = Json::object();
    j["success"] = true;
    j["messages"] = liste;
    return jsonAntwort(j);
}

Antwort ChatEndpunkte::senden(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    Gespraech* g = std::get<Gespraech*>(ergebnis);
    const std::optional<QString> text = json::text(koerper, "message");
    if (!text || text->trimmed().isEmpty())
        return fehlerAntwort(400, QStringLiteral("Nachricht fehlt."));
    const QDateTime jetzt = Uhr::jetzt();
    Json z = zeile(text->trimmed(), QStringLiteral("Mitglied"), QStringLiteral("mitglied"), true, jetzt);
    z["status"] = "sent";
    z["is_read"] = false;
    g->nachrichten.append(z);
    // Only the length: the console is no place for what someone wrote.
    m_server.melde(QStringLiteral("Chat %1: Nachricht erhalten (%2 Zeichen)").arg(g->id).arg(text->trimmed().size()));
    // The staff member answers on the live channel; the history keeps the answer.
    const QString mitglied = g->mitglied;
    const int eigene = int(std::count_if(g->nachrichten.begin(), g->nachrichten.end(),
                                         [](const Json& n) { return n.value("is_own", false); }));
    m_server.live().mitarbeiterAntwortet(mitglied, g->id, eigene - 1, [this, mitglied](const Json& frame) {
        auto it = m_gespraeche.find(mitglied.toLower());
        if (it == m_gespraeche.end())
            return;
        Json z = zeile(json::text(frame, "message").value_or(QString()), QStringLiteral("Sabine Krüger"),
                       QStringLiteral("beisitzer"), false, Uhr::jetzt());
        it->nachrichten.append(z);
    });
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Nachricht gesendet";
    j["message_id"] = z["id"];
    j["created_at"] = z["created_at"];
    return jsonAntwort(j);
}

} // namespace norvana::standin
