#include "LiveKanal.h"
#include "MitarbeiterGegenstelle.h"
#include "StandinServer.h"
#include "TestServer.h"

#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QDateTime>
#include <QWebSocket>

namespace norvana::standin {

namespace {

const QString kPfad = QStringLiteral("/wss/");

std::string jetzt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

Json tippen()
{
    return Json{{"type", "typing"}, {"user_name", "Sabine Krüger"}, {"is_admin", true}};
}

} // namespace

struct LiveKanal::Flut
{
    Zeitgeber takt;
    qint64 beginn = 0;
    int anzahl = 0;
    int gesendet = 0;
    int proSekunde = 0;
    QList<qint64> gespraeche;
};

LiveKanal::LiveKanal(StandinServer& server) : m_server(server)
{
    m_mitarbeiter = std::make_unique<MitarbeiterGegenstelle>(
        [this](const Json& frame) { anMitglied(frame); }, [this](const QString& text) { m_server.melde(text); },
        [this] { return m_server.relaisKonfiguration(QStringLiteral("staff")); });
    QObject::connect(&m_server.http(), &test::TestServer::wsVerbunden, &m_kontext,
                     [this](QWebSocket* ws) { verbunden(ws); });
}

LiveKanal::~LiveKanal() = default;

void LiveKanal::verbunden(QWebSocket* ws)
{
    if (test::TestServer::wsPfad(ws) != kPfad) {
        ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    m_teilnehmer.insert(ws, {});
    QObject::connect(ws, &QWebSocket::textMessageReceived, &m_kontext,
                     [this, ws](const QString& text) { empfangen(ws, text); });
    QObject::connect(ws, &QWebSocket::disconnected, &m_kontext, [this, ws] {
        const Teilnehmer t = m_teilnehmer.take(ws);
        if (t.angemeldet)
            m_server.melde(QStringLiteral("  WS %1 getrennt").arg(t.mitglied));
    });
}

void LiveKanal::empfangen(QWebSocket* ws, const QString& text)
{
    const std::optional<Json> frame = json::parsen(text.toUtf8());
    if (!frame || !frame->is_object())
        return;
    const QString typ = json::text(*frame, "type").value_or(QString());
    if (typ == QLatin1String("auth")) {
        anmelden(ws, *frame);
        return;
    }
    auto it = m_teilnehmer.find(ws);
    if (it == m_teilnehmer.end() || !it->angemeldet) {
        senden(ws, Json{{"type", "error"}, {"error", "Nicht angemeldet"}});
        return;
    }
    const std::optional<qint64> gespraech = json::ganzzahl(*frame, "conversation_id");
    if (typ == QLatin1String("join") && gespraech) {
        it->gespraech = *gespraech;
        senden(ws, Json{{"type", "joined"}, {"conversation_id", *gespraech}});
    } else if (typ == QLatin1String("message") && !it->gast) {
        nachricht(ws, *frame);
    } else if (!it->gast && gespraech && typ.startsWith(QLatin1String("call_"))) {
        if (typ == QLatin1String("call_offer"))
            m_aktivesMitglied = it->mitglied;
        m_mitarbeiter->rahmen(*frame);
    } else if (!it->gast && gespraech &&
               (typ == QLatin1String("ice_candidate") || typ.startsWith(QLatin1String("remote_")))) {
        m_mitarbeiter->rahmen(*frame);
    }
}

void LiveKanal::anmelden(QWebSocket* ws, const Json& frame)
{
    const QString mitglied = json::text(frame, "mitgliedernummer").value_or(QString());
    const QString token = json::text(frame, "token").value_or(QString());
    StandinDaten::Sitzung* sitzung = token.isEmpty() ? nullptr : m_server.daten().sitzungMitZugang(token);
    if (!sitzung && m_gastPruefung && m_gastPruefung(mitglied)) {
        // A visitor: no demo traffic, the staff answer what they write.
        Teilnehmer& t = m_teilnehmer[ws];
        t.mitglied = mitglied;
        t.angemeldet = true;
        t.gast = true;
        t.gespraech = 0;
        m_server.melde(QStringLiteral("  WS auth %1 (Gast) -> ok").arg(mitglied));
        senden(ws, Json{{"type", "auth_success"}});
        return;
    }
    if (!sitzung || sitzung->mitglied.compare(mitglied, Qt::CaseInsensitive) != 0) {
        m_server.melde(QStringLiteral("  WS auth %1 -> abgelehnt").arg(mitglied));
        senden(ws, Json{{"type", "auth_error"}, {"error", token.isEmpty() ? "Token fehlt" : "Token ungültig"}});
        return;
    }
    Teilnehmer& t = m_teilnehmer[ws];
    const bool erstesMal = !t.angemeldet;
    t.mitglied = sitzung->mitglied;
    t.angemeldet = true;
    m_server.melde(QStringLiteral("  WS auth %1 -> ok").arg(t.mitglied));
    senden(ws, Json{{"type", "auth_success"}});
    m_aktivesMitglied = t.mitglied;
    if (erstesMal)
        demoStarten(ws);
}

void LiveKanal::demoStarten(QWebSocket* ws)
{
    const Teilnehmer& t = m_teilnehmer[ws];
    const StandinDaten::Mitglied* m = m_server.daten().mitglied(t.mitglied);
    const QString vorname = m ? m->vorname : QString();
    spaeter(ws, kTippenNachMs, [] { return tippen(); });
    spaeter(ws, kBegruessungNachMs, [this, ws, vorname] {
        return mitarbeiterNachricht(m_teilnehmer.value(ws).gespraech,
                                    QStringLiteral("Hallo %1, schön, dass Sie da sind! Wenn Sie Fragen haben, "
                                                   "schreiben Sie uns einfach hier.")
                                        .arg(vorname));
    });
    spaeter(ws, kTicketNachMs, [] {
        return Json{{"type", "ticket_notification"},
                    {"ticket_id", 4711},
                    {"title", "Ihr Anliegen wurde beantwortet"},
                    {"message", "Zu Ihrer Frage zum Mitgliedsbeitrag gibt es eine Antwort."},
                    {"timestamp", jetzt()}};
    });
}

void LiveKanal::nachricht(QWebSocket* ws, const Json& frame)
{
    const Teilnehmer& t = m_teilnehmer[ws];
    const qint64 gespraech = json::ganzzahl(frame, "conversation_id").value_or(t.gespraech);
    const QString text = json::text(frame, "message").value_or(QString());
    // The member's own message comes back like every other member's client would see it.
    m_letzteMitgliedNachricht = m_naechsteNachricht++;
    senden(ws, Json{{"type", "new_message"},
                    {"message_id", m_letzteMitgliedNachricht},
                    {"conversation_id", gespraech},
                    {"sender_mitgliedernummer", json::s(t.mitglied)},
                    {"sender_name", ""},
                    {"message", json::s(text)},
                    {"created_at", jetzt()}});
    spaeter(ws, kAntwortNachMs / 2, [] { return tippen(); });
    spaeter(ws, kAntwortNachMs, [this, gespraech] {
        return mitarbeiterNachricht(gespraech, QStringLiteral("Danke für Ihre Nachricht, wir kümmern uns darum."));
    });
}

Json LiveKanal::mitarbeiterNachricht(qint64 gespraech, const QString& text)
{
    return Json{{"type", "new_message"},
                {"message_id", m_naechsteNachricht++},
                {"conversation_id", gespraech},
                {"sender_id", 900},
                {"sender_name", "Sabine Krüger"},
                {"sender_role", "Mitgliederbetreuung"},
                {"is_admin", true},
                {"message", json::s(text)},
                {"created_at", jetzt()}};
}

void LiveKanal::anGespraech(qint64 gespraech, const Json& frame)
{
    for (auto it = m_teilnehmer.cbegin(); it != m_teilnehmer.cend(); ++it)
        if (it->angemeldet && it->gespraech == gespraech)
            senden(it.key(), frame);
}

QList<QWebSocket*> LiveKanal::verbindungenVon(const QString& mitglied) const
{
    QList<QWebSocket*> liste;
    for (auto it = m_teilnehmer.begin(); it != m_teilnehmer.end(); ++it)
        if (it->angemeldet && it->mitglied.compare(mitglied, Qt::CaseInsensitive) == 0)
            liste << it.key();
    return liste;
}

void LiveKanal::mitarbeiterAntwortet(const QString& mitglied, qint64 gespraech, int nummer,
                                     std::function<void(const Json&)> ablegen)
{
    static const QStringList antworten{
        QStringLiteral("Danke für Ihre Nachricht, ich sehe mir das gleich an."),
        QStringLiteral("Das klären wir gern. Können Sie mir noch sagen, seit wann das so ist?"),
        QStringLiteral("Alles klar, ich habe es notiert. Mehr dazu finden Sie auch unter www.norvana-ev.de."),
        QStringLiteral("Gern geschehen! Melden Sie sich jederzeit wieder."),
    };
    const QString text = antworten[nummer % antworten.size()];
    Zeitgeber::einmal(&m_kontext, kAntwortNachMs / 2, [this, mitglied] {
        for (QWebSocket* ws : verbindungenVon(mitglied))
            senden(ws, tippen());
    });
    Zeitgeber::einmal(&m_kontext, kAntwortNachMs, [this, mitglied, gespraech, text, ablegen = std::move(ablegen)] {
        const Json frame = mitarbeiterNachricht(gespraech, text);
        for (QWebSocket* ws : verbindungenVon(mitglied))
            senden(ws, frame);
        if (ablegen)
            ablegen(frame);
    });
}

bool LiveKanal::anMitglied(const Json& frame)
{
    const QList<QWebSocket*> liste = m_aktivesMitglied.isEmpty() ? QList<QWebSocket*>{} : verbindungenVon(m_aktivesMitglied);
    for (QWebSocket* ws : liste)
        if (!m_teilnehmer.value(ws).gast)
            senden(ws, frame);
    return !liste.isEmpty();
}

qint64 LiveKanal::aktivesGespraech() const
{
    for (auto it = m_teilnehmer.cbegin(); it != m_teilnehmer.cend(); ++it)
        if (it->angemeldet && !it->gast && it->mitglied == m_aktivesMitglied)
            return it->gespraech;
    return kGespraech;
}

qint64 LiveKanal::mitarbeiterSchreibt(const QString& text)
{
    const Json frame = mitarbeiterNachricht(aktivesGespraech(), text);
    anMitglied(frame);
    return frame.value("message_id", qint64(0));
}

bool LiveKanal::flutLaeuft() const
{
    return m_flut && m_flut->takt.isActive();
}

bool LiveKanal::flut(int anzahl, int proSekunde, int gespraeche)
{
    if (flutLaeuft() || m_aktivesMitglied.isEmpty() || anzahl <= 0 || proSekunde <= 0 || gespraeche <= 0)
        return false;
    m_flut = std::make_unique<Flut>();
    m_flut->anzahl = anzahl;
    m_flut->proSekunde = proSekunde;
    const qint64 eigenes = aktivesGespraech();
    m_flut->gespraeche << eigenes;
    // The others are ones the member's chat has not joined: they reach the member as notices.
    for (int k = 1; k < gespraeche; ++k)
        m_flut->gespraeche << 700000 + k;
    m_server.melde(QStringLiteral("Burst of %1 messages at %2/s over %3 conversations started")
                       .arg(anzahl)
                       .arg(proSekunde)
                       .arg(gespraeche));
    m_flut->beginn = Uhr::monoton();
    QObject::connect(&m_flut->takt, &Zeitgeber::timeout, &m_kontext, [this] {
        Flut& f = *m_flut;
        // Due by now at the rate asked for: a step that came late catches up.
        const qint64 faellig = std::min<qint64>(f.anzahl, (Uhr::monoton() - f.beginn) * f.proSekunde / 1000);
        for (; f.gesendet < faellig; ++f.gesendet) {
            const qint64 gespraech = f.gespraeche.at(f.gesendet % f.gespraeche.size());
            anMitglied(mitarbeiterNachricht(
                gespraech, QStringLiteral("Nachricht %1 von %2: Vielen Dank, wir haben Ihre Unterlagen erhalten und "
                                          "melden uns in Kürze bei Ihnen.")
                               .arg(f.gesendet + 1)
                               .arg(f.anzahl)));
        }
        if (f.gesendet >= f.anzahl) {
            m_server.melde(
                QStringLiteral("Burst of %1 messages sent in %2 ms").arg(f.anzahl).arg(Uhr::monoton() - f.beginn));
            f.takt.stop();
        }
    });
    m_flut->takt.start(kFlutSchrittMs);
    return true;
}

void LiveKanal::spaeter(QWebSocket* ws, int ms, std::function<Json()> frame)
{
    // The socket is the context: a closed one gets nothing.
    Zeitgeber::einmal(ws, ms, [ws, frame = std::move(frame)] { senden(ws, frame()); });
}

void LiveKanal::senden(QWebSocket* ws, const Json& frame)
{
    ws->sendTextMessage(QString::fromUtf8(json::schreiben(frame)));
}

} // namespace norvana::standin
