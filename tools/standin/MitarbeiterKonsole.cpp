#include "MitarbeiterKonsole.h"

#include "BenachrichtigungsEndpunkte.h"
#include "ChatEndpunkte.h"
#include "DatenPruefungEndpunkte.h"
#include "KontaktEndpunkte.h"
#include "LiveKanal.h"
#include "MitarbeiterGegenstelle.h"
#include "StandinServer.h"
#include "VisitenkartenEndpunkte.h"
#include "VollmachtEndpunkte.h"

#include <QDateTime>
#include <QSocketNotifier>

#include <unistd.h>

namespace norvana::standin {

namespace {

std::string konsolenZeit()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace

MitarbeiterKonsole::MitarbeiterKonsole(StandinServer& server, QObject* parent) : QObject(parent), m_server(server) {}

MitarbeiterKonsole::~MitarbeiterKonsole() = default;

QStringList MitarbeiterKonsole::hilfe()
{
    return {
        QStringLiteral("Staff console commands:"),
        QStringLiteral("  call video | call voice   ring the member; the staff peer sends a test picture and tone"),
        QStringLiteral("  support                   offer remote support; frames received are reported"),
        QStringLiteral(
            "  input                     send harmless input into the shared screen (move, click, Shift, wheel)"),
        QStringLiteral(
            "  hold                      hold Shift and the right button down (the member's end releases them)"),
        QStringLiteral("  hangup                    end the running call or remote-support session"),
        QStringLiteral("  chat <text>               a staff chat message"),
        QStringLiteral("  typing                    the staff member is typing"),
        QStringLiteral("  burst [n] [per-s] [conv]  n staff messages (5000) at per-s a second (1000) over conv"),
        QStringLiteral("                            conversations (5), the member's own first"),
        QStringLiteral("  read                      read receipt for the member's last message"),
        QStringLiteral("  react [name]              staff reaction to the member's last message (default thumbsUp)"),
        QStringLiteral("  expire                    the member's last message expires"),
        QStringLiteral("  ticket                    a ticket notice"),
        QStringLiteral("  push [text]               a push event on the member's push stream"),
        QStringLiteral("  member active|trial|fee|verification|unverified"),
        QStringLiteral(
            "                            the signed-in member becomes a regular member, a trial member, one with"),
        QStringLiteral("                            an open fee, one with a pending verification or one who has not "
                       "verified yet"),
        QStringLiteral("                            (the client sees it on reload)"),
        QStringLiteral(
            "  cards limit|ok            business-card codes refused with HTTP 429 (30 sheets today), or given again"),
        QStringLiteral("  datacheck                 staff start a data check for the member (codes appear here)"),
        QStringLiteral("  contacts due              the member's e-mail address and mobile number are due again"),
        QStringLiteral(
            "  poa turkish               the member's power-of-attorney request becomes a new one in Turkish"),
        QStringLiteral("                            with a reading copy (asked at the next start)"),
        QStringLiteral("  help                      this list"),
    };
}

void MitarbeiterKonsole::lesenAus(int dateiNummer)
{
    m_datei = dateiNummer;
    m_melder = new QSocketNotifier(dateiNummer, QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &MitarbeiterKonsole::lesbar);
}

void MitarbeiterKonsole::lesbar()
{
    char puffer[4096];
    const ssize_t n = ::read(m_datei, puffer, sizeof puffer);
    if (n <= 0) {
        // The terminal or pipe is gone: stop reading, the server goes on.
        m_melder->setEnabled(false);
        return;
    }
    m_puffer.append(puffer, n);
    for (qsizetype ende = m_puffer.indexOf('\n'); ende >= 0; ende = m_puffer.indexOf('\n')) {
        const QString zeile = QString::fromUtf8(m_puffer.left(ende)).trimmed();
        m_puffer.remove(0, ende + 1);
        if (!zeile.isEmpty() && !befehl(zeile))
            m_server.melde(QStringLiteral("Unknown command \"%1\" (help lists them)").arg(zeile.section(u' ', 0, 0)));
    }
}

bool MitarbeiterKonsole::befehl(const QString& zeile)
{
    const QString wort = zeile.section(u' ', 0, 0).toLower();
    const QString rest = zeile.section(u' ', 1).trimmed();
    LiveKanal& live = m_server.live();
    const auto ohneMitglied = [this] {
        m_server.melde(QStringLiteral("No member is signed in on the live channel."));
    };
    if (wort == QLatin1String("help")) {
        for (const QString& z : hilfe())
            m_server.melde(z);
        return true;
    }
    if (wort == QLatin1String("call")) {
        if (rest != QLatin1String("video") && rest != QLatin1String("voice"))
            return false;
        if (live.aktivesMitglied().isEmpty())
            ohneMitglied();
        else
            live.mitarbeiter().anrufen(live.aktivesGespraech(), rest == QLatin1String("video"));
        return true;
    }
    if (wort == QLatin1String("support")) {
        if (live.aktivesMitglied().isEmpty())
            ohneMitglied();
        else
            live.mitarbeiter().fernwartungAnbieten(live.aktivesGespraech());
        return true;
    }
    if (wort == QLatin1String("input")) {
        live.mitarbeiter().eingabeSenden();
        return true;
    }
    if (wort == QLatin1String("hold")) {
        live.mitarbeiter().festhalten();
        return true;
    }
    if (wort == QLatin1String("hangup")) {
        live.mitarbeiter().auflegen();
        return true;
    }
    if (wort == QLatin1String("chat")) {
        const QString text = rest.isEmpty() ? QStringLiteral("Hallo, hier ist Sabine aus der Mitgliederbetreuung.") : rest;
        if (live.aktivesMitglied().isEmpty())
            ohneMitglied();
        else
            m_server.melde(QStringLiteral("Staff message %1 sent").arg(live.mitarbeiterSchreibt(text)));
        return true;
    }
    if (wort == QLatin1String("burst")) {
        const QStringList teile = rest.split(u' ', Qt::SkipEmptyParts);
        const int grenzen[][3] = {{5000, 1, 100000}, {1000, 1, 10000}, {5, 1, 100}};
        int werte[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = true;
            werte[i] = i < teile.size() ? teile[i].toInt(&ok) : grenzen[i][0];
            if (!ok || werte[i] < grenzen[i][1] || werte[i] > grenzen[i][2] || teile.size() > 3)
                return false;
        }
        if (live.aktivesMitglied().isEmpty())
            ohneMitglied();
        else if (!live.flut(werte[0], werte[1], werte[2]))
            m_server.melde(QStringLiteral("A burst is still running."));
        return true;
    }
    const qint64 gespraech = live.aktivesGespraech();
    if (wort == QLatin1String("typing")) {
        if (!live.anMitglied(Json{{"type", "typing"}, {"user_name", "Sabine Krüger"}, {"is_admin", true}}))
            ohneMitglied();
        return true;
    }
    if (wort == QLatin1String("read") || wort == QLatin1String("react") || wort == QLatin1String("expire")) {
        const qint64 nachricht = std::max(live.letzteMitgliedNachricht(),
                                          m_server.chat().letzteMitgliedNachricht(live.aktivesMitglied()));
        if (nachricht <= 0) {
            m_server.melde(QStringLiteral("The member has written nothing yet."));
            return true;
        }
        Json frame;
        if (wort == QLatin1String("read"))
            frame = Json{{"type", "read_receipt"},   {"conversation_id", gespraech}, {"message_ids", Json::array({nachricht})},
                         {"status", "read"},         {"read_by", "Sabine Krüger"},   {"timestamp", konsolenZeit()}};
        else if (wort == QLatin1String("react"))
            frame = Json{{"type", "reaction_update"},
                         {"conversation_id", gespraech},
                         {"message_id", nachricht},
                         {"reaction", json::s(rest.isEmpty() ? QStringLiteral("thumbsUp") : rest)}};
        else
            frame = Json{{"type", "message_expired"},
                         {"conversation_id", gespraech},
                         {"message_ids", Json::array({nachricht})},
                         {"timestamp", konsolenZeit()}};
        if (live.anMitglied(frame))
            m_server.melde(QStringLiteral("%1 for message %2 sent").arg(QString::fromStdString(frame["type"])).arg(nachricht));
        else
            ohneMitglied();
        return true;
    }
    if (wort == QLatin1String("ticket")) {
        const Json frame{{"type", "ticket_notification"},
                         {"ticket_id", 4711},
                         {"title", "Neue Antwort zu Ihrem Anliegen"},
                         {"message", "Die Mitgliederbetreuung hat Ihr Anliegen kommentiert."},
                         {"timestamp", konsolenZeit()}};
        if (!live.anMitglied(frame))
            ohneMitglied();
        return true;
    }
    if (wort == QLatin1String("push")) {
        Json e = Json::object();
        e["id"] = zufallsToken().left(12).toStdString();
        e["time"] = QDateTime::currentSecsSinceEpoch();
        e["event"] = "message";
        // Also when no chat is open: the push stream is the signed-in member's, not the chat's.
        const QString mitglied =
            live.aktivesMitglied().isEmpty() ? m_server.daten().mitglieder().first().nummer : live.aktivesMitglied();
        e["topic"] = json::s(QStringLiteral("norvana_") + mitglied.toLower());
        e["title"] = "Nachricht vom Verein";
        e["message"] = json::s(rest.isEmpty() ? QStringLiteral("Es gibt Neuigkeiten in Ihrem Mitgliederbereich.") : rest);
        m_server.push().senden(e);
        m_server.melde(
            QStringLiteral("Push event sent to %1 (the client shows it as a desktop notification)").arg(mitglied));
        return true;
    }
    if (wort == QLatin1String("cards")) {
        if (rest != QLatin1String("limit") && rest != QLatin1String("ok"))
            return false;
        VisitenkartenEndpunkte::setzeTageslimit(rest == QLatin1String("limit"));
        m_server.melde(rest == QLatin1String("limit") ? QStringLiteral("Business-card codes are refused (HTTP 429).")
                                                      : QStringLiteral("Business-card codes are given again."));
        return true;
    }
    if (wort == QLatin1String("contacts") && rest == QLatin1String("due")) {
        m_server.kontakt().allesFaellig(live.aktivesMitglied().isEmpty() ? m_server.daten().mitglieder().first().nummer
                                                                         : live.aktivesMitglied());
        return true;
    }
    if (wort == QLatin1String("datacheck")) {
        m_server.datenPruefung().starten(live.aktivesMitglied().isEmpty() ? m_server.daten().mitglieder().first().nummer
                                                                          : live.aktivesMitglied());
        return true;
    }
    if (wort == QLatin1String("poa") && rest == QLatin1String("turkish")) {
        m_server.vollmacht().inAndererSprache(
            live.aktivesMitglied().isEmpty() ? m_server.daten().mitglieder().first().nummer : live.aktivesMitglied());
        return true;
    }
    if (wort == QLatin1String("member")) {
        const QString nummer = live.aktivesMitglied().isEmpty() ? m_server.daten().mitglieder().first().nummer
                                                                 : live.aktivesMitglied();
        if (!m_server.daten().profilSetzen(nummer, rest.toLower()))
            return false;
        m_server.melde(QStringLiteral("Member %1 is now \"%2\"").arg(nummer, rest.toLower()));
        return true;
    }
    return false;
}

} // namespace norvana::standin
