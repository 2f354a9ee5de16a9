#include "AnonymerChatEndpunkte.h"
#include "LiveKanal.h"
#include "StandinServer.h"

#include "utils/Zeitgeber.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace norvana::standin {

namespace {

bool idGueltig(const QString& id)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_-]{16,64}$"));
    return muster.match(id.trimmed()).hasMatch();
}

QString zufallsText()
{
    QString t;
    for (int i = 0; i < 24; ++i)
        t += QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(256), 2, 16, QLatin1Char('0'));
    return t;
}

} // namespace

AnonymerChatEndpunkte::AnonymerChatEndpunkte(StandinServer& server, LiveKanal& live) : m_server(server), m_live(live)
{
    m_server.bediene(QStringLiteral("POST"), QLatin1String(InitPfad), [this](const Anfrage& a) { return init(a); });
    m_server.bediene(QStringLiteral("POST"), QLatin1String(NachrichtenPfad),
                     [this](const Anfrage& a) { return nachrichten(a); });
    m_server.bediene(QStringLiteral("POST"), QLatin1String(SendenPfad), [this](const Anfrage& a) { return senden(a); });
    m_live.setzeGastPruefung([this](const QString& n) { return gastGueltig(n); });
}

AnonymerChatEndpunkte::~AnonymerChatEndpunkte()
{
    m_live.setzeGastPruefung({});
}

bool AnonymerChatEndpunkte::gastGueltig(const QString& nummer) const
{
    for (const Besucher& b : m_besucher)
        if (b.nummer == nummer)
            return true;
    return false;
}

Antwort AnonymerChatEndpunkte::init(const Anfrage& anfrage)
{
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<QString> id = koerper ? json::text(*koerper, "anonymous_id") : std::nullopt;
    if (!id || !idGueltig(*id))
        return fehlerAntwort(400, QStringLiteral("Ungültige Besucher-ID."));
    auto it = m_besucher.find(*id);
    if (it == m_besucher.end()) {
        Besucher b;
        b.gespraech = m_naechstesGespraech++;
        b.nummer = QStringLiteral("G%1").arg(b.gespraech);
        it = m_besucher.insert(*id, b);
    }
    // A fresh token for every opening: the previous one is no longer good on the channel.
    it->token = zufallsText();
    m_server.melde(QStringLiteral("Anonymer Chat geöffnet: %1, Gespräch %2").arg(it->nummer).arg(it->gespraech));
    Json j = Json::object();
    j["success"] = true;
    j["mitgliedernummer"] = json::s(it->nummer);
    j["name"] = "Gast " + json::s(it->nummer.mid(1));
    j["token"] = json::s(it->token);
    j["conversation_id"] = it->gespraech;
    return jsonAntwort(j);
}

AnonymerChatEndpunkte::Besucher* AnonymerChatEndpunkte::besucher(const Json& koerper)
{
    const std::optional<QString> id = json::text(koerper, "anonymous_id");
    const std::optional<qint64> gespraech = json::ganzzahl(koerper, "conversation_id");
    if (!id || !gespraech)
        return nullptr;
    auto it = m_besucher.find(*id);
    if (it == m_besucher.end() || it->gespraech != *gespraech)
        return nullptr;
    return &*it;
}

Antwort AnonymerChatEndpunkte::nachrichten(const Anfrage& anfrage)
{
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Besucher* b = koerper ? besucher(*koerper) : nullptr;
    if (!b)
        return fehlerAntwort(403, QStringLiteral("Unbekanntes Gespräch."));
    const qint64 letzte = json::ganzzahl(*koerper, "last_message_id").value_or(0);
    Json items = Json::array();
    for (const Json& n : std::as_const(b->nachrichten))
        if (json::ganzzahl(n, "id").value_or(0) > letzte)
            items.push_back(n);
    return jsonAntwort(Json{{"success", true}, {"items", items}});
}

Antwort AnonymerChatEndpunkte::senden(const Anfrage& anfrage)
{
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    Besucher* b = koerper ? besucher(*koerper) : nullptr;
    if (!b)
        return fehlerAntwort(403, QStringLiteral("Unbekanntes Gespräch."));
    const std::optional<QString> text = json::text(*koerper, "message");
    if (!text || text->trimmed().isEmpty())
        return fehlerAntwort(400, QStringLiteral("Nachricht fehlt."));
    const Json neu = nachricht(b->gespraech, false, *text);
    b->nachrichten.append(neu);
    // Only the length: the console is no place for what someone wrote.
    m_server.melde(QStringLiteral("  Anonymer Chat %1: Nachricht (%2 Zeichen)").arg(b->nummer).arg(text->size()));
    antworten(json::text(*koerper, "anonymous_id").value_or(QString()), b->gespraech);
    return jsonAntwort(Json{{"success", true}, {"message_id", neu["id"]}}, 201);
}

Json AnonymerChatEndpunkte::nachricht(qint64 gespraech, bool staff, const QString& text)
{
    Json n{{"id", m_naechsteNachricht++},
           {"conversation_id", gespraech},
           {"sender_id", staff ? 900 : 0},
           {"sender_name", staff ? Json("Sabine Krüger") : Json(nullptr)},
           {"sender_role", staff ? Json("Mitgliederbetreuung") : Json(nullptr)},
           {"is_admin", staff},
           {"message", json::s(text)},
           {"created_at", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()}};
    return n;
}

void AnonymerChatEndpunkte::antworten(const QString& id, qint64 gespraech)
{
    Zeitgeber::einmal(&m_kontext, kAntwortNachMs / 2, [this, gespraech] {
        m_live.anGespraech(gespraech, Json{{"type", "typing"}, {"user_name", "Sabine Krüger"}, {"is_admin", true}});
    });
    Zeitgeber::einmal(&m_kontext, kAntwortNachMs, [this, id, gespraech] {
        auto it = m_besucher.find(id);
        if (it == m_besucher.end())
            return;
        const Json antwort = nachricht(gespraech, true,
                                       QStringLiteral("Hallo, hier ist Sabine vom Vorstand. Danke für Ihre Nachricht! "
                                                      "Ich schaue mir das gleich an. Mehr Infos: "
                                                      "https://www.norvana-ev.de/hilfe"));
        it->nachrichten.append(antwort);
        // The live channel brings it at once; the client's poll brings the same message again.
        Json frame = antwort;
        frame["type"] = "new_message";
        frame["message_id"] = antwort["id"];
        frame.erase("id");
        m_live.anGespraech(gespraech, frame);
    });
}

} // namespace norvana::standin
