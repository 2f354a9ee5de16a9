#include "WebChatEndpunkte.h"
#include "StandinServer.h"

#include <QRandomGenerator>

namespace norvana::standin {

WebChatEndpunkte::WebChatEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/web_chat_bestaetigen.php"),
                     [this](const Anfrage& a) { return bestaetigen(a); });
}

Antwort WebChatEndpunkte::bestaetigen(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<QString> aktion = koerper ? json::text(*koerper, "aktion") : std::nullopt;
    const QString mitglied = sitzung->mitglied;

    if (aktion == QLatin1String("offen")) {
        if (mitglied != kFragt)
            return jsonAntwort(Json{{"success", true}});
        if (!m_anfragen.contains(mitglied)) {
            Anfrage_ neu;
            neu.id = m_naechsteId++;
            while (neu.zahlen.size() < 3) {
                const int z = int(QRandomGenerator::global()->bounded(100, 1000));
                if (!neu.zahlen.contains(z))
                    neu.zahlen << z;
            }
            neu.richtig = neu.zahlen[int(QRandomGenerator::global()->bounded(3))];
            m_anfragen.insert(mitglied, neu);
            m_server.melde(QStringLiteral("Web-Chat: %1 soll bestätigen, im Web-Chat steht die Zahl %2")
                               .arg(mitglied)
                               .arg(neu.richtig));
        }
        const Anfrage_& a = m_anfragen[mitglied];
        if (!a.offen)
            return jsonAntwort(Json{{"success", true}});
        Json zahlen = Json::array();
        for (int z : a.zahlen)
            zahlen.push_back(z);
        return jsonAntwort(Json{{"success", true}, {"anfrage", {{"id", a.id}, {"zahlen", zahlen}}}});
    }

    if (aktion == QLatin1String("antworten")) {
        auto it = m_anfragen.find(mitglied);
        const std::optional<qint64> id = json::ganzzahl(*koerper, "id");
        if (it == m_anfragen.end() || !it->offen || id != it->id)
            return jsonAntwort(Json{{"success", false}, {"grund", "keine"}}, 410);
        it->offen = false;
        if (json::text(*koerper, "antwort") == QLatin1String("nein"))
            return jsonAntwort(Json{{"success", true}, {"status", "abgelehnt"}});
        if (json::ganzzahl(*koerper, "zahl") == it->richtig)
            return jsonAntwort(Json{{"success", true}, {"status", "bestaetigt"}});
        return jsonAntwort(Json{{"success", false}, {"status", "falsch"}}, 409);
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
