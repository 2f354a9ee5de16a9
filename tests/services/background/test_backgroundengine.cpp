#include "Abwarten.h"
#include "DebugMitschrift.h"
#include "FakeAnrufKlingel.h"
#include "FakeBenachrichtigungen.h"
#include "FakeNrvKlingel.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "services/Dienste.h"
#include "services/background/BackgroundEngine.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/FehlerWaechter.h"

#include <QFloat16>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

using namespace norvana;
using test::TestServer;
using test::TestZertifikate;

namespace {

const QString vorsatz = QStringLiteral("[BackgroundService] ");

// A preference store that counts how often it is re-read.
class ZaehlendeEinstellungen final : public Einstellungen
{
public:
    QVariant wert(const QString& key) const override { return m_speicher.wert(key); }
    void setzen(const QString& key, const QVariant& value) override { m_speicher.setzen(key, value); }
    void entfernen(const QString& key) override { m_speicher.entfernen(key); }
    bool enthaelt(const QString& key) const override { return m_speicher.enthaelt(key); }
    QStringList schluessel() const override { return m_speicher.schluessel(); }
    void neuLaden() override { ++neuGeladen; }

    int neuGeladen = 0;

private:
    SpeicherEinstellungen m_speicher;
};

QVariantMap zugang(const QString& token, const QString& nummer)
{
    return {{QStringLiteral("token"), token}, {QStringLiteral("mitgliedernummer"), nummer}};
}

// A local port where nothing listens.
quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

QUrl aufPort(quint16 port)
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
}

} // namespace

class TestBackgroundEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<test::DebugMitschrift> m_konsole;
    std::shared_ptr<test::FakeAnrufKlingel> m_anruf;
    std::shared_ptr<test::FakeBenachrichtigungen> m_meldungen;
    std::shared_ptr<test::FakeNrvKlingel> m_klingel;
    std::shared_ptr<ZaehlendeEinstellungen> m_einstellungen;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<BackgroundEngine> m_engine;
    int m_beendet = 0;

    QStringList zeilen() const
    {
        QStringList ergebnis;
        for (const QString& z : m_konsole->mit(vorsatz))
            ergebnis << z.mid(vorsatz.size());
        return ergebnis;
    }
    bool zeileKommt(const QString& zeile) const
    {
        return test::bisWahr([this, zeile] { return zeilen().contains(zeile); });
    }
    int zaehle(const QString& zeile) const { return int(zeilen().count(zeile)); }

    void starten()
    {
        test::abwarten(m_engine->onStart([this] { ++m_beendet; }));
        m_konsole->leeren();
    }

    bool serverStarten(const TestZertifikate::Kette* kette = nullptr)
    {
        m_server = std::make_unique<TestServer>();
        if (kette)
            m_server->setzeKette(*kette);
        if (!m_server->starten())
            return false;
        test::serverAuf(m_server->basis());
        return true;
    }

    // Signs in and waits until the server has the auth frame.
    bool anmelden(const QString& token = QStringLiteral("tok-1"), const QString& nummer = QStringLiteral("M1"))
    {
        const int vorher = int(authFrames().size());
        m_engine->setCredentials(zugang(token, nummer));
        return test::bisWahr([this, vorher] { return authFrames().size() > vorher && m_engine->verbunden(); });
    }

    QList<Json> frames(const QString& typ) const
    {
        QList<Json> ergebnis;
        for (const QString& text : m_server->wsNachrichten()) {
            const auto j = json::parsen(text.toUtf8());
            if (j && json::text(*j, "type") == typ)
                ergebnis << *j;
        }
        return ergebnis;
    }
    QList<Json> authFrames() const { return frames(QStringLiteral("auth")); }

    qint64 zaehlerVersuche() const
    {
        return m_einstellungen->ganzzahl(QStringLiteral("battery_usage_bg_ws_reconnects")).value_or(0);
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 37)));
        m_konsole = std::make_unique<test::DebugMitschrift>();
        m_anruf = std::make_shared<test::FakeAnrufKlingel>();
        Dienste::setze<AnrufKlingel>(m_anruf);
        m_meldungen = std::make_shared<test::FakeBenachrichtigungen>();
        m_klingel = std::make_shared<test::FakeNrvKlingel>();
        m_einstellungen = std::make_shared<ZaehlendeEinstellungen>();
        Plattform::setze<Benachrichtigungen>(m_meldungen);
        Plattform::setze<NrvKlingel>(m_klingel);
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_engine = std::make_unique<BackgroundEngine>();
        m_beendet = 0;
    }

    void cleanup()
    {
        m_engine.reset();
        m_server.reset();
        test::serverAuf(QUrl());
        Plattform::zuruecksetzen();
        m_meldungen.reset();
        m_klingel.reset();
        m_einstellungen.reset();
        Dienste::setze<AnrufKlingel>(nullptr);
        m_anruf.reset();
        m_konsole.reset();
        m_uhr.reset();
    }

    // --- start and commands -------------------------------------------------

    void start()
    {
        m_einstellungen->setzen(QStringLiteral("l10n_notifConnected"), QStringLiteral("Connected"));
        test::abwarten(m_engine->onStart());
        QCOMPARE(zeilen(), (QStringList{QStringLiteral("onStart called"), QStringLiteral("Notifications initialized"),
                                        QStringLiteral("Service ready - waiting for credentials")}));
        QVERIFY(m_engine->laeuft());
        QCOMPARE(FehlerWaechter::engine(), QStringLiteral("dienst"));
        QCOMPARE(m_meldungen->eingerichtet, 1);
        QCOMPARE(m_meldungen->kanaele, BackgroundEngine::kanaele());
        QCOMPARE(m_engine->statusTexte().verbunden, QStringLiteral("Connected"));
        QCOMPARE(m_engine->statusTexte().wiederverbinden, QStringLiteral("Verbindung wird wiederhergestellt..."));
        QCOMPARE(m_engine->statusTexte().warteAufAnmeldung, QStringLiteral("Warte auf Anmeldung..."));
        QVERIFY(!m_engine->verbunden());
        QVERIFY(!m_engine->verbindet());
        QCOMPARE(m_engine->versuche(), 0);
    }

    void startOhneBenachrichtigungen()
    {
        FehlerWaechter::ausgabe = [](const QString&, const Json&, LogLevel) {};
        m_meldungen->einrichtenWirft = true;
        test::abwarten(m_engine->onStart());
        FehlerWaechter::ausgabe = nullptr;
        QVERIFY(!zeilen().contains(QStringLiteral("Notifications initialized")));
        QVERIFY(m_engine->laeuft());
        QCOMPARE(zeilen().last(), QStringLiteral("Service ready - waiting for credentials"));
    }

    void kanaele_data()
    {
        QTest::addColumn<int>("stelle");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<bool>("maximal");
        QTest::newRow("chat") << 0 << "chat_messages" << "Chat Nachrichten"
                              << "Benachrichtigungen für neue Chat-Nachrichten" << false;
        QTest::newRow("dringend") << 1 << "urgent_chat_messages" << "Dringende Nachrichten"
                                  << "Wichtige Nachrichten vom Vereinsvorstand" << true;
        QTest::newRow("anrufe") << 2 << "voice_calls" << "Sprachanrufe" << "Benachrichtigungen für eingehende Anrufe"
                                << true;
        QTest::newRow("tickets") << 3 << "norvanaev_tickets" << "NORVANA Tickets"
                                 << "Ticket-Updates und Benachrichtigungen" << false;
    }

    void kanaele()
    {
        QFETCH(int, stelle);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, beschreibung);
        QFETCH(bool, maximal);
        QCOMPARE(BackgroundEngine::kanaele().size(), 4);
        const BenachrichtigungsKanal& k = BackgroundEngine::kanaele().at(stelle);
        QCOMPARE(k.id, id);
        QCOMPARE(k.name, name);
        QCOMPARE(k.beschreibung, beschreibung);
        QCOMPARE(k.wichtigkeit == BenachrichtigungsKanal::Wichtigkeit::maximal, maximal);
    }

    void befehleOhneLaufendenDienst()
    {
        m_engine->setCredentials(zugang(QStringLiteral("t"), QStringLiteral("M1")));
        m_engine->clearCredentials();
        m_engine->stopService();
        QVERIFY(zeilen().isEmpty());
    }

    void zugangUnvollstaendig_data()
    {
        QTest::addColumn<QVariant>("daten");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("keine Karte") << QVariant(QStringLiteral("tok")) << QStringList{};
        QTest::newRow("nichts") << QVariant() << QStringList{};
        QTest::newRow("ohne Token") << QVariant(QVariantMap{{"mitgliedernummer", "M1"}})
                                    << QStringList{"Credentials received: user=M1, connected=false, connecting=false"};
        QTest::newRow("leerer Token") << QVariant(zugang("", "M1"))
                                      << QStringList{"Credentials received: user=M1, connected=false, connecting=false"};
        QTest::newRow("ohne Nummer") << QVariant(QVariantMap{{"token", "t"}})
                                     << QStringList{"Credentials received: user=, connected=false, connecting=false"};
    }

    void zugangUnvollstaendig()
    {
        QFETCH(QVariant, daten);
        QFETCH(QStringList, erwartet);
        starten();
        m_engine->setCredentials(daten);
        QCOMPARE(zeilen(), erwartet);
        QVERIFY(!m_engine->verbindet());
        m_engine->connect();
        QCOMPARE(zeilen().last(), QStringLiteral("No credentials - cannot connect"));
        m_engine->scheduleReconnect();
        QCOMPARE(zeilen().last(), QStringLiteral("No credentials - not reconnecting"));
        QVERIFY(!m_engine->wiederverbindenGeplant());
    }

    void warten_data()
    {
        QTest::addColumn<int>("versuche");
        QTest::addColumn<qint64>("sekunden");
        QTest::newRow("verbindung abgerissen") << 0 << qint64(2);
        QTest::newRow("1") << 1 << qint64(4);
        QTest::newRow("2") << 2 << qint64(8);
        QTest::newRow("3") << 3 << qint64(16);
        QTest::newRow("4") << 4 << qint64(30);
        QTest::newRow("9") << 9 << qint64(30);
    }

    void warten()
    {
        QFETCH(int, versuche);
        QFETCH(qint64, sekunden);
        QCOMPARE(BackgroundEngine::wartezeitSekunden(versuche), sekunden);
    }

    // --- connection against the local server ----------------------------------

    void verbindenUndAnmelden()
    {
        QVERIFY(serverStarten());
        QCOMPARE(BackgroundEngine::adresse(),
                 QUrl(QStringLiteral("wss://127.0.0.1:%1/wss/").arg(m_server->port())));
        starten();
        QVERIFY(anmelden(QStringLiteral("tok-1"), QStringLiteral("M1")));

        QCOMPARE(zeilen(), (QStringList{
                               "Credentials received: user=M1, connected=false, connecting=false",
                               "Token changed: true, User changed: true",
                               "Starting connection...",
                               "Connecting to WebSocket (attempt 1)...",
                               "WebSocket connected!",
                               "Auth message sent for user M1",
                           }));
        QCOMPARE(m_server->wsVerbindungen().size(), 1);
        QCOMPARE(TestServer::wsPfad(m_server->wsVerbindungen().first()), QStringLiteral("/wss/"));
        QCOMPARE(authFrames().size(), 1);
        QCOMPARE(authFrames().first(), (Json{{"type", "auth"}, {"mitgliedernummer", "M1"}, {"token", "tok-1"}}));
        QVERIFY(!m_engine->verbindet());
        QCOMPARE(m_engine->versuche(), 0);
        QVERIFY(m_engine->pingLaeuft());
        QCOMPARE(zaehlerVersuche(), 1);
    }

    void gleicheDatenAendernNichts_data()
    {
        QTest::addColumn<bool>("verbundenAbwarten");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("verbunden") << true << "Already connected with same credentials - skipping";
        QTest::newRow("im Aufbau") << false << "Already connecting with same credentials - skipping";
    }

    void gleicheDatenAendernNichts()
    {
        QFETCH(bool, verbundenAbwarten);
        QFETCH(QString, zeile);
        QVERIFY(serverStarten());
        starten();
        if (verbundenAbwarten)
            QVERIFY(anmelden());
        else
            m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));
        m_konsole->leeren();

        m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));
        QCOMPARE(zeilen(), (QStringList{QStringLiteral("Credentials received: user=M1, connected=%1, connecting=%2")
                                            .arg(verbundenAbwarten ? "true" : "false",
                                                 verbundenAbwarten ? "false" : "true"),
                                        "Token changed: false, User changed: false", zeile}));
        QVERIFY(test::bisWahr([this] { return m_engine->verbunden() && authFrames().size() == 1; }));
        QCOMPARE(m_server->wsVerbindungen().size(), 1);
        QCOMPARE(zaehlerVersuche(), 1);
    }

    void neuerTokenVerbindetNeu()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden(QStringLiteral("tok-1")));
        m_konsole->leeren();

        QVERIFY(anmelden(QStringLiteral("tok-2")));
        QCOMPARE(zeilen(), (QStringList{
                               "Credentials received: user=M1, connected=true, connecting=false",
                               "Token changed: true, User changed: false",
                               "Credentials changed - reconnecting...",
                               "Disconnecting...",
                               "Starting connection...",
                               "Connecting to WebSocket (attempt 1)...",
                               "WebSocket connected!",
                               "Auth message sent for user M1",
                           }));
        QCOMPARE(json::text(authFrames().last(), "token"), QStringLiteral("tok-2"));
        // The old socket is closed normally.
        QVERIFY(test::bisWahr([this] { return m_server->wsVerbindungen().size() == 1; }));
        QVERIFY(!zeilen().contains(QStringLiteral("WebSocket closed")));
        QVERIFY(!m_engine->wiederverbindenGeplant());
    }

    void neueDatenWaehrendAufbau()
    {
        QVERIFY(serverStarten());
        starten();
        m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));
        m_engine->setCredentials(zugang(QStringLiteral("tok-2"), QStringLiteral("M1")));
        QVERIFY(test::bisWahr([this] { return authFrames().size() == 1; }));
        QCOMPARE(json::text(authFrames().first(), "token"), QStringLiteral("tok-2"));
        QCOMPARE(zaehle(QStringLiteral("Connecting to WebSocket (attempt 1)...")), 1);
        QCOMPARE(m_server->wsVerbindungen().size(), 1);
    }

    void rueckzugBeiFehlschlaegen()
    {
        test::serverAuf(aufPort(freierPort()));
        starten();
        m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));

        const QList<int> erwartet{4, 8, 16, 30, 30, 30};
        for (int i = 0; i < erwartet.size(); ++i) {
            const int versuch = i + 1;
            const QString warten = QStringLiteral("Reconnecting in %1s...").arg(erwartet[i]);
            QVERIFY2(test::bisWahr([&] { return zaehle(warten) == (erwartet[i] == 30 ? versuch - 3 : 1); }),
                     qPrintable(warten));
            QCOMPARE(m_engine->versuche(), versuch);
            QVERIFY(!m_engine->verbindet());
            QVERIFY(m_engine->wiederverbindenGeplant());

            const QString naechster = QStringLiteral("Connecting to WebSocket (attempt %1)...").arg(versuch + 1);
            m_uhr->vorspulen(erwartet[i] * 1000 - 1);
            QVERIFY(!zeilen().contains(naechster));
            m_uhr->vorspulen(1);
            QVERIFY(zeilen().contains(naechster));
        }
        QVERIFY(zeilen().filter(QStringLiteral("Connection failed: ")).size() >= erwartet.size());
        QCOMPARE(zaehlerVersuche(), erwartet.size() + 1);
    }

    void bereitFristAbgelaufen()
    {
        QTcpServer stumm; // takes the connection and never answers the handshake
        QVERIFY(stumm.listen(QHostAddress::LocalHost, 0));
        test::serverAuf(aufPort(stumm.serverPort()));
        starten();
        m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));
        QVERIFY(test::bisWahr([&] { return stumm.hasPendingConnections(); }));

        m_uhr->vorspulen(BackgroundEngine::bereitZeitMs - 1);
        QVERIFY(m_engine->verbindet());
        m_uhr->vorspulen(1);
        QCOMPARE(zeilen().mid(zeilen().size() - 2),
                 (QStringList{"Connection failed: TimeoutException after 0:00:15.000000: Future not completed",
                              "Reconnecting in 4s..."}));
        QVERIFY(!m_engine->verbindet());
        QVERIFY(!m_engine->verbunden());
    }

    void fremdeAutoritaetAbgelehnt_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("foreign authority") << 0;
        QTest::newRow("expired") << 1;
        QTest::newRow("wrong host name") << 2;
        QTest::newRow("self-signed") << 3;
        QTest::newRow("right root, other name") << 4;
    }

    void fremdeAutoritaetAbgelehnt()
    {
        QFETCH(int, fall);
        const TestZertifikate::Kette* ketten[] = {&TestZertifikate::abfaenger(), &TestZertifikate::abgelaufen(),
                                                  &TestZertifikate::nurLocalhost(), &TestZertifikate::selbstSigniert(),
                                                  &TestZertifikate::andererName()};
        QVERIFY(serverStarten(ketten[fall]));
        starten();
        m_engine->setCredentials(zugang(QStringLiteral("tok-1"), QStringLiteral("M1")));
        QVERIFY(zeileKommt(QStringLiteral("Reconnecting in 4s...")));
        QCOMPARE(zeilen().filter(QStringLiteral("Connection failed: ")).size(), 1);
        QVERIFY(!zeilen().contains(QStringLiteral("WebSocket connected!")));
        QVERIFY(m_server->wsVerbindungen().isEmpty());
        QVERIFY(m_server->wsNachrichten().isEmpty());
    }

    void abbruchVerbindetNachZweiSekunden()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden());
        m_konsole->leeren();

        m_server->wsTrenneAlle();
        QVERIFY(zeileKommt(QStringLiteral("Reconnecting in 2s...")));
        QCOMPARE(zeilen(), (QStringList{"WebSocket closed", "Reconnecting in 2s..."}));
        QVERIFY(!m_engine->verbunden());
        QVERIFY(!m_engine->pingLaeuft());

        m_uhr->vorspulen(1999);
        QCOMPARE(authFrames().size(), 1);
        m_uhr->vorspulen(1);
        QVERIFY(test::bisWahr([this] { return authFrames().size() == 2 && m_engine->verbunden(); }));
        QVERIFY(zeilen().contains(QStringLiteral("Connecting to WebSocket (attempt 1)...")));
    }

    void ping()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden());

        m_uhr->vorspulen(BackgroundEngine::pingMs - 1);
        QCOMPARE(zaehle(QStringLiteral("Ping sent")), 0);
        m_uhr->vorspulen(1);
        QCOMPARE(zaehle(QStringLiteral("Ping sent")), 1);
        QVERIFY(test::bisWahr([this] { return frames(QStringLiteral("ping")).size() == 1; }));
        QCOMPARE(frames(QStringLiteral("ping")).first(), (Json{{"type", "ping"}}));
        m_uhr->vorspulen(BackgroundEngine::pingMs);
        QVERIFY(test::bisWahr([this] { return frames(QStringLiteral("ping")).size() == 2; }));

        m_server->wsSendeAnAlle(QStringLiteral("{\"type\":\"pong\"}"));
        QVERIFY(zeileKommt(QStringLiteral("Pong received - connection alive")));
    }

    void empfangeneFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("meldungen");
        QTest::newRow("fremde Nachricht")
            << R"({"type":"new_message","sender_mitgliedernummer":"M2","sender_name":"Anna","message":"Hallo","conversation_id":3})"
            << "Chat notification shown (fullScreen: false)" << 1;
        QTest::newRow("eigene Nachricht")
            << R"({"type":"new_message","sender_mitgliedernummer":"M1","message":"Hallo"})"
            << "Skipping notification for own message" << 0;
        QTest::newRow("kein JSON") << "nicht json" << "Error parsing message: " << 0;
        QTest::newRow("kein Objekt") << "[1,2]" << "Error parsing message: " << 0;
        // Would overflow the stack where the ticket id is written out.
        const int tiefe = 30'000;
        QTest::newRow("zu tief verschachtelt")
            << QStringLiteral("{\"type\":\"system_notification\",\"ticket_id\":%1%2}")
                   .arg(QString(tiefe, QLatin1Char('[')), QString(tiefe, QLatin1Char(']')))
            << "Error parsing message: FormatException: frame is not JSON" << 0;
    }

    void empfangeneFrames()
    {
        QFETCH(QString, frame);
        QFETCH(QString, zeile);
        QFETCH(int, meldungen);
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden(QStringLiteral("tok-1"), QStringLiteral("M1")));
        m_konsole->leeren();

        m_server->wsSendeAnAlle(frame);
        QVERIFY(test::bisWahr([&] {
            const QStringList alle = zeilen();
            return std::any_of(alle.cbegin(), alle.cend(), [&](const QString& z) { return z.startsWith(zeile); });
        }));
        // A long frame shows its start only.
        const QString gezeigt = frame.size() <= 300 ? frame : frame.left(300) + QStringLiteral(" …");
        QCOMPARE(zeilen().first(), QStringLiteral("Message received: ") + gezeigt);
        QCOMPARE(m_meldungen->gezeigt.size(), meldungen);
        QVERIFY(m_engine->verbunden());
    }

    void abmelden()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden());
        m_konsole->leeren();

        m_engine->clearCredentials();
        QCOMPARE(zeilen(), (QStringList{"Clearing credentials...", "Disconnecting..."}));
        QVERIFY(test::bisWahr([this] { return m_server->wsVerbindungen().isEmpty(); }));
        QVERIFY(!m_engine->verbunden());
        QVERIFY(!m_engine->pingLaeuft());
        QVERIFY(!m_engine->wiederverbindenGeplant());
        m_uhr->vorspulen(60'000);
        QCOMPARE(zeilen(), (QStringList{"Clearing credentials...", "Disconnecting..."}));

        // A later sign-in connects again.
        QVERIFY(anmelden(QStringLiteral("tok-3")));
        QCOMPARE(json::text(authFrames().last(), "token"), QStringLiteral("tok-3"));
    }

    void dienstBeenden()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden());
        m_konsole->leeren();

        m_engine->stopService();
        QCOMPARE(zeilen(), (QStringList{"Stopping service...", "Disconnecting..."}));
        QCOMPARE(m_beendet, 1);
        QVERIFY(!m_engine->laeuft());
        QVERIFY(test::bisWahr([this] { return m_server->wsVerbindungen().isEmpty(); }));
        m_engine->setCredentials(zugang(QStringLiteral("tok-9"), QStringLiteral("M1")));
        QCOMPARE(zeilen().size(), 2);
    }

    // --- the ring screen's decision -------------------------------------------

    void ablehnenAmKlingelbildschirm()
    {
        QVERIFY(serverStarten());
        starten();
        QVERIFY(anmelden());

        m_klingel->entscheiden(QStringLiteral("ablehnen"), 12);
        QVERIFY(test::bisWahr([this] { return frames(QStringLiteral("call_reject")).size() == 1; }));
        QCOMPARE(frames(QStringLiteral("call_reject")).first(),
                 (Json{{"type", "call_reject"}, {"conversation_id", 12}, {"reason", "declined"}}));
        QVERIFY(zeilen().contains(QStringLiteral("Ablehnen fuer Gespraech 12")));
        QCOMPARE(m_anruf->vergessenZahl, 1);
        QCOMPARE(m_klingel->verborgen, 1);
    }

    void klingelEntscheidung_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<bool>("wirft");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("aufgeraeumt");
        QTest::newRow("ablehnen ohne Verbindung") << "ablehnen" << false
                                                  << QStringList{"Ablehnen fuer Gespraech 7"} << 1;
        QTest::newRow("annehmen") << "annehmen" << false << QStringList{} << 0;
        QTest::newRow("Fehler") << "ablehnen" << true
                                << QStringList{"Ablehnen fehlgeschlagen: ring screen gone"} << 0;
    }

    void klingelEntscheidung()
    {
        QFETCH(QString, aktion);
        QFETCH(bool, wirft);
        QFETCH(QStringList, erwartet);
        QFETCH(int, aufgeraeumt);
        starten();
        m_klingel->ansehenWirft = wirft;
        m_klingel->entscheiden(aktion, 7);
        QCOMPARE(m_klingel->angesehen, 1);
        QCOMPARE(zeilen(), erwartet);
        QCOMPARE(m_anruf->vergessenZahl, aufgeraeumt);
        QCOMPARE(m_klingel->verborgen, aufgeraeumt);
    }

    // --- frame handling ---------------------------------------------------------

    void frames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("eigene");
        QTest::addColumn<QVariantMap>("einstellungen");
        QTest::addColumn<bool>("klingelZeigt");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("vollbild");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("angebote");
        QTest::addColumn<int>("abgeraeumt");

        const QVariantMap keine;
        const QString chat = QStringLiteral("chat_messages");
        const QString dringend = QStringLiteral("urgent_chat_messages");
        const QString anrufe = QStringLiteral("voice_calls");
        const QString tickets = QStringLiteral("norvanaev_tickets");
        const auto chatZeilen = [](const QString& wer, bool voll) {
            const QString b = voll ? QStringLiteral("true") : QStringLiteral("false");
            return QStringList{QStringLiteral("Handling message type: new_message"),
                               QStringLiteral("Chat notification from %1 (urgent: %2)").arg(wer, b),
                               QStringLiteral("Chat notification shown (fullScreen: %1)").arg(b)};
        };
        const int anruf = BackgroundEngine::anrufMeldungsId;
        const int fern = BackgroundEngine::fernzugriffMeldungsId;

        QTest::newRow("eigene Nachricht, Nummer")
            << QByteArray(R"({"type":"new_message","sender_mitgliedernummer":"M1","sender_name":"Ich","message":"x"})")
            << "M1" << keine << false
            << QStringList{"Handling message type: new_message", "Skipping notification for own message"} << ""
            << "" << "" << "" << false << 0 << 0 << 0;
        QTest::newRow("eigene Nachricht, Id als Zahl")
            << QByteArray(R"({"type":"new_message","sender_id":10001,"message":"x"})") << "10001" << keine << false
            << QStringList{"Handling message type: new_message", "Skipping notification for own message"} << ""
            << "" << "" << "" << false << 0 << 0 << 0;
        QTest::newRow("eigene Nummer unbekannt")
            << QByteArray(R"({"type":"new_message","sender_mitgliedernummer":"M1","sender_name":"Anna","message":"Hallo","conversation_id":3})")
            << "" << keine << false << chatZeilen("Anna", false) << chat << "Anna" << "Hallo" << "chat:3" << false
            << 3 << 0 << 0;
        QTest::newRow("fremde Nachricht")
            << QByteArray(R"({"type":"new_message","sender_mitgliedernummer":"M2","sender_id":"5","sender_name":"Anna","message":"Hallo","conversation_id":"3"})")
            << "M1" << keine << false << chatZeilen("Anna", false) << chat << "Anna" << "Hallo" << "chat:3" << false
            << 3 << 0 << 0;
        QTest::newRow("Vorschau gewinnt")
            << QByteArray(R"({"type":"new_message","sender_name":"Anna","message":"Sehr lang","vorschau":"  Kurz  ","conversation_id":3})")
            << "M1" << keine << false << chatZeilen("Anna", false) << chat << "Anna" << "Kurz" << "chat:3" << false
            << 3 << 0 << 0;
        QTest::newRow("leere Vorschau")
            << QByteArray(R"({"type":"new_message","sender_name":"Anna","message":"Hallo","vorschau":"   ","conversation_id":3})")
            << "M1" << keine << false << chatZeilen("Anna", false) << chat << "Anna" << "Hallo" << "chat:3" << false
            << 3 << 0 << 0;
        QTest::newRow("ohne Text und Absender")
            << QByteArray(R"({"type":"new_message"})") << "M1" << keine << false << chatZeilen("Support", false)
            << chat << "Support" << "Neue Nachricht" << "chat:" << false << 37 << 0 << 0;
        QTest::newRow("ohne Text, Text der App")
            << QByteArray(R"({"type":"new_message","conversation_id":4})") << "M1"
            << QVariantMap{{"l10n_notifNewMessageFrom", "New message"}} << false << chatZeilen("Support", false)
            << chat << "Support" << "New message" << "chat:4" << false << 4 << 0 << 0;
        QTest::newRow("Kassierer")
            << QByteArray(R"({"type":"new_message","sender_name":"Bernd","sender_role":"Kassierer","message":"Bitte melden","conversation_id":8})")
            << "M1" << keine << false << chatZeilen("Bernd", true) << dringend << QString::fromUtf8("🚨 DRINGEND: Bernd")
            << "Bitte melden" << "chat:8" << true << 8 << 0 << 0;
        QTest::newRow("Kassierer leise")
            << QByteArray(R"({"type":"new_message","sender_name":"Bernd","sender_role":"Kassierer","leise":true,"message":"Info","conversation_id":8})")
            << "M1" << keine << false << chatZeilen("Bernd", false) << chat << "Bernd" << "Info" << "chat:8" << false
            << 8 << 0 << 0;
        QTest::newRow("Kassierer leise 1")
            << QByteArray(R"({"type":"new_message","sender_name":"Bernd","sender_role":"kassierer","leise":1,"message":"Info","conversation_id":8})")
            << "M1" << keine << false << chatZeilen("Bernd", false) << chat << "Bernd" << "Info" << "chat:8" << false
            << 8 << 0 << 0;
        QTest::newRow("Vorsitzer, Vorsatz der App")
            << QByteArray(R"({"type":"new_message","sender_name":"Carla","sender_role":"2. VORSITZER","message":"Termin","conversation_id":2})")
            << "M1" << QVariantMap{{"l10n_notifUrgentPrefix", "URGENT"}} << false << chatZeilen("Carla", true)
            << dringend << QString::fromUtf8("🚨 URGENT: Carla") << "Termin" << "chat:2" << true << 2 << 0 << 0;
        QTest::newRow("Schatzmeister")
            << QByteArray(R"({"type":"new_message","sender_name":"Dirk","sender_role":"schatzmeister","message":"x","conversation_id":2})")
            << "M1" << keine << false << chatZeilen("Dirk", true) << dringend << QString::fromUtf8("🚨 DRINGEND: Dirk")
            << "x" << "chat:2" << true << 2 << 0 << 0;
        QTest::newRow("Mitgliedergrunder")
            << QByteArray(R"({"type":"new_message","sender_name":"Fritz","sender_role":"Mitgliedergrunder","message":"x","conversation_id":2})")
            << "M1" << keine << false << chatZeilen("Fritz", true) << dringend
            << QString::fromUtf8("🚨 DRINGEND: Fritz") << "x" << "chat:2" << true << 2 << 0 << 0;
        QTest::newRow("dringend")
            << QByteArray(R"({"type":"new_message","sender_name":"Gabi","sender_role":"mitglied","urgent":true,"message":"x","conversation_id":2})")
            << "M1" << keine << false << chatZeilen("Gabi", true) << dringend << QString::fromUtf8("🚨 DRINGEND: Gabi")
            << "x" << "chat:2" << true << 2 << 0 << 0;
        QTest::newRow("dringend 1 und leise")
            << QByteArray(R"({"type":"new_message","sender_name":"Gabi","urgent":1,"leise":true,"message":"x","conversation_id":2})")
            << "M1" << keine << false << chatZeilen("Gabi", true) << dringend << QString::fromUtf8("🚨 DRINGEND: Gabi")
            << "x" << "chat:2" << true << 2 << 0 << 0;
        QTest::newRow("dringend als Text zählt nicht")
            << QByteArray(R"({"type":"new_message","sender_name":"Gabi","urgent":"true","message":"x","conversation_id":2})")
            << "M1" << keine << false << chatZeilen("Gabi", false) << chat << "Gabi" << "x" << "chat:2" << false << 2
            << 0 << 0;

        const QByteArray sdp = "\"v=0\\r\\nm=audio 9 UDP/TLS/RTP/SAVPF 111\\r\\n\"";
        const QStringList klingeln{"Handling message type: call_offer", "Klingeln: Dora (conv 5, SDP 38 Zeichen)"};
        QTest::newRow("Anruf, Klingelbildschirm gezeigt")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","caller_id":77,"conversation_id":5,"sdp":)" + sdp + "}")
            << "M1" << keine << true << klingeln << "" << "" << "" << "" << false << 0 << 1 << 0;
        QTest::newRow("Anruf, Klingelbildschirm abgelehnt")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","caller_id":77,"conversation_id":5,"sdp":)" + sdp + "}")
            << "M1" << keine << false << (klingeln + QStringList{"Klingelmeldung abgelehnt — schlichte Meldung"})
            << anrufe << "Eingehender Anruf" << "Dora is calling..." << "call:77" << true << anruf << 1 << 0;
        QTest::newRow("Anruf ohne Angebot")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","caller_id":77,"conversation_id":5})") << "M1"
            << keine << true
            << QStringList{"Handling message type: call_offer", "Klingeln: Dora (conv 5, SDP 0 Zeichen)",
                           "Klingeln OHNE Angebot — nur Meldung"}
            << anrufe << "Eingehender Anruf" << "Dora is calling..." << "call:77" << true << anruf << 0 << 0;
        QTest::newRow("Anruf, Gespräch 0")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","caller_id":"77","conversation_id":0,"sdp":)" + sdp + "}")
            << "M1" << keine << true
            << QStringList{"Handling message type: call_offer", "Klingeln: Dora (conv 0, SDP 38 Zeichen)"} << anrufe
            << "Eingehender Anruf" << "Dora is calling..." << "call:77" << true << anruf << 0 << 0;
        QTest::newRow("Anruf, Gespräch keine Zahl")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","conversation_id":"x","sdp":)" + sdp + "}")
            << "M1" << keine << true
            << QStringList{"Handling message type: call_offer", "Klingeln: Dora (conv 0, SDP 38 Zeichen)"} << anrufe
            << "Eingehender Anruf" << "Dora is calling..." << "call:" << true << anruf << 0 << 0;
        QTest::newRow("Anruf, leerer Name, Texte der App")
            << QByteArray(R"({"type":"call_offer","caller_name":"  ","caller_id":77})") << "M1"
            << QVariantMap{{"l10n_unknown", "Unknown"},
                           {"l10n_notifIncomingCall", "Incoming call"},
                           {"l10n_notifCallingYou", "is calling you"}}
            << false
            << QStringList{"Handling message type: call_offer", "Klingeln: Unknown (conv 0, SDP 0 Zeichen)",
                           "Klingeln OHNE Angebot — nur Meldung"}
            << anrufe << "Incoming call" << "Unknown is calling you" << "call:77" << true << anruf << 0 << 0;
        // A Latin name first would turn the Arabic line left to right.
        QTest::newRow("Anruf, lateinischer Name, arabische Texte")
            << QByteArray(R"({"type":"call_offer","caller_name":"Dora","caller_id":77})") << "M1"
            << QVariantMap{{"l10n_notifIncomingCall", QStringLiteral("مكالمة واردة")},
                           {"l10n_notifCallingYou", QStringLiteral("يتصل بك...")}}
            << false
            << QStringList{"Handling message type: call_offer", "Klingeln: Dora (conv 0, SDP 0 Zeichen)",
                           "Klingeln OHNE Angebot — nur Meldung"}
            << anrufe << QStringLiteral("مكالمة واردة") << QStringLiteral("\u200f\u2068Dora\u2069 يتصل بك...")
            << "call:77" << true << anruf << 0 << 0;
        QTest::newRow("Kassierer, arabischer Vorsatz")
            << QByteArray(R"({"type":"new_message","sender_name":"Bernd","sender_role":"Kassierer","message":"x","conversation_id":8})")
            << "M1" << QVariantMap{{"l10n_notifUrgentPrefix", QStringLiteral("عاجل")}} << false
            << chatZeilen("Bernd", true) << dringend << QStringLiteral("🚨 عاجل: \u2068Bernd\u2069") << "x" << "chat:8"
            << true << 8 << 0 << 0;
        QTest::newRow("Anruf ohne Namen")
            << QByteArray(R"({"type":"call_offer"})") << "M1" << keine << false
            << QStringList{"Handling message type: call_offer", "Klingeln: Unbekannt (conv 0, SDP 0 Zeichen)",
                           "Klingeln OHNE Angebot — nur Meldung"}
            << anrufe << "Eingehender Anruf" << "Unbekannt is calling..." << "call:" << true << anruf << 0 << 0;

        const QStringList fernZeilen{"Handling message type: remote_offer", "Remote notification shown"};
        QTest::newRow("Fernzugriff, Name des Steuernden")
            << QByteArray(R"({"type":"remote_offer","controller_name":"Eva","caller_name":"Xaver","conversation_id":9})")
            << "M1" << QVariantMap{{"l10n_unknown", "Unknown"}} << false << fernZeilen << anrufe << "Fernzugriff"
            << QString::fromUtf8("Eva möchte auf Ihren Bildschirm zugreifen") << "remote:9" << true << fern << 0 << 0;
        QTest::newRow("Fernzugriff, Name des Anrufers")
            << QByteArray(R"({"type":"remote_offer","caller_name":"Xaver","conversation_id":9})") << "M1"
            << QVariantMap{{"l10n_unknown", "Unknown"}} << false << fernZeilen << anrufe << "Fernzugriff"
            << QString::fromUtf8("Xaver möchte auf Ihren Bildschirm zugreifen") << "remote:9" << true << fern << 0
            << 0;
        QTest::newRow("Fernzugriff, Text der App")
            << QByteArray(R"({"type":"remote_offer","conversation_id":9})") << "M1"
            << QVariantMap{{"l10n_unknown", "Unknown"}} << false << fernZeilen << anrufe << "Fernzugriff"
            << QString::fromUtf8("Unknown möchte auf Ihren Bildschirm zugreifen") << "remote:9" << true << fern << 0
            << 0;
        QTest::newRow("Fernzugriff ohne alles")
            << QByteArray(R"({"type":"remote_offer"})") << "M1" << keine << false << fernZeilen << anrufe
            << "Fernzugriff" << QString::fromUtf8("Vorsitzer möchte auf Ihren Bildschirm zugreifen") << "remote:" << true
            << fern << 0 << 0;

        for (const char* typ : {"call_ended", "call_rejected", "call_busy"})
            QTest::newRow(typ) << QByteArray("{\"type\":\"") + typ + "\"}" << "M1" << keine << false
                               << QStringList{QStringLiteral("Handling message type: %1").arg(typ),
                                              QStringLiteral("Anruf weg (%1) — Klingeln abraeumen").arg(typ)}
                               << "" << "" << "" << "" << false << 0 << 0 << 1;
        QTest::newRow("pong") << QByteArray(R"({"type":"pong"})") << "M1" << keine << false
                              << QStringList{"Handling message type: pong", "Pong received - connection alive"} << ""
                              << "" << "" << "" << false << 0 << 0 << 0;

        const QStringList ticketZeilen{"Ticket notification received"};
        QTest::newRow("Ticket ohne Felder")
            << QByteArray(R"({"type":"ticket_notification"})") << "M1" << keine << false
            << (QStringList{"Handling message type: ticket_notification"} + ticketZeilen) << tickets << "Ticket Update"
            << "New ticket notification" << "" << false << 37 << 0 << 0;
        QTest::newRow("Ticket")
            << QByteArray(R"({"type":"ticket_notification","ticket_id":17,"title":"Antwort","message":"Neu"})") << "M1"
            << keine << false << (QStringList{"Handling message type: ticket_notification"} + ticketZeilen) << tickets
            << "Antwort" << "Neu" << "" << false << 17 << 0 << 0;
        QTest::newRow("Systemhinweis, Nummer als Text")
            << QByteArray(R"({"type":"system_notification","ticket_id":"21","title":"Wartung","message":"Heute"})")
            << "M1" << keine << false << (QStringList{"Handling message type: system_notification"} + ticketZeilen)
            << tickets << "Wartung" << "Heute" << "" << false << 21 << 0 << 0;

        QTest::newRow("unbekannter Typ")
            << QByteArray(R"({"type":"typing"})") << "M1" << keine << false
            << QStringList{"Handling message type: typing", "Unknown message type: typing"} << "" << "" << "" << ""
            << false << 0 << 0 << 0;
        QTest::newRow("ohne Typ") << QByteArray(R"({"message":"x"})") << "M1" << keine << false
                                  << QStringList{"Handling message type: ", "Unknown message type: "} << "" << ""
                                  << "" << "" << false << 0 << 0 << 0;
    }

    void frames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, eigene);
        QFETCH(QVariantMap, einstellungen);
        QFETCH(bool, klingelZeigt);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, kanal);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(QString, payload);
        QFETCH(bool, vollbild);
        QFETCH(int, id);
        QFETCH(int, angebote);
        QFETCH(int, abgeraeumt);

        for (auto it = einstellungen.cbegin(); it != einstellungen.cend(); ++it)
            m_einstellungen->setzen(it.key(), it.value());
        m_anruf->gezeigt = klingelZeigt;
        const std::optional<Json> j = json::parsen(frame);
        QVERIFY(j);
        const std::optional<QString> nummer = eigene.isEmpty() ? std::nullopt : std::optional<QString>(eigene);

        test::abwarten(BackgroundEngine::_handleWebSocketMessage(*j, *m_meldungen, nummer));

        QCOMPARE(zeilen(), erwartet);
        QCOMPARE(m_meldungen->gezeigt.size(), kanal.isEmpty() ? 0 : 1);
        if (!kanal.isEmpty()) {
            const Benachrichtigung& m = m_meldungen->gezeigt.first();
            QCOMPARE(m.kanal, kanal);
            QCOMPARE(m.titel, titel);
            QCOMPARE(m.text, text);
            QCOMPARE(m.payload, payload);
            QCOMPARE(m.vollbild, vollbild);
            QCOMPARE(m.id, id);
            QCOMPARE(m.symbol, QStringLiteral("@drawable/ic_stat_vereinslogo"));
        }
        QCOMPARE(m_anruf->angebote.size(), angebote);
        QCOMPARE(m_anruf->abgeraeumt, abgeraeumt);
    }

    void meldungsArten()
    {
        test::abwarten(BackgroundEngine::_handleWebSocketMessage(
            Json{{"type", "new_message"}, {"message", "x"}, {"conversation_id", 1}}, *m_meldungen, std::nullopt));
        test::abwarten(BackgroundEngine::_handleWebSocketMessage(Json{{"type", "call_offer"}}, *m_meldungen,
                                                                 std::nullopt));
        test::abwarten(BackgroundEngine::_handleWebSocketMessage(Json{{"type", "ticket_notification"}},
                                                                 *m_meldungen, std::nullopt));
        QCOMPARE(m_meldungen->gezeigt.size(), 3);
        const Benachrichtigung& chat = m_meldungen->gezeigt.at(0);
        QCOMPARE(chat.kategorie, Benachrichtigung::Kategorie::nachricht);
        QVERIFY(chat.langerText);
        QVERIFY(chat.privat);
        const Benachrichtigung& anruf = m_meldungen->gezeigt.at(1);
        QCOMPARE(anruf.kategorie, Benachrichtigung::Kategorie::anruf);
        QVERIFY(anruf.vollbild);
        const Benachrichtigung& ticket = m_meldungen->gezeigt.at(2);
        QCOMPARE(ticket.kategorie, Benachrichtigung::Kategorie::keine);
        QVERIFY(!ticket.vollbild);
    }

    void meldungsIds_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("id");
        QTest::newRow("Zahl") << QByteArray(R"({"conversation_id":42})") << 42;
        QTest::newRow("Zahl als Text") << QByteArray(R"({"conversation_id":"42"})") << 42;
        QTest::newRow("Text") << QByteArray(R"({"conversation_id":"abc"})") << int(qHash(QStringLiteral("abc"), 0) & 0x7fffffff);
        QTest::newRow("fehlt") << QByteArray(R"({})") << 37;
        QTest::newRow("null") << QByteArray(R"({"conversation_id":null})") << 37;
    }

    void meldungsIds()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, id);
        QCOMPARE(BackgroundEngine::meldungsId(*json::parsen(frame), "conversation_id"), id);
    }

    void anbieten_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::addColumn<QString>("anruferId");
        QTest::addColumn<qint64>("gespraech");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("video");
        QTest::newRow("Sprache") << QByteArray(R"("sdp":"v=0\r\nm=audio 9","conversation_id":5,"caller_id":77)") << "77"
                                 << qint64(5) << "offer" << false;
        QTest::newRow("Video") << QByteArray("\"sdp\":\"m=audio 9\\r\\nm=video 9\",\"sdp_type\":\"offer\",\"conversation_id\":\"6\"")
                               << "" << qint64(6) << "offer" << true;
        QTest::newRow("Video nur empfangen")
            << QByteArray(R"("sdp":"m=audio 9\r\nm=video 9\r\na=recvonly","sdp_type":"answer","caller_id":"A7","conversation_id":7)")
            << "A7" << qint64(7) << "answer" << false;
    }

    void anbieten()
    {
        QFETCH(QByteArray, felder);
        QFETCH(QString, anruferId);
        QFETCH(qint64, gespraech);
        QFETCH(QString, typ);
        QFETCH(bool, video);
        m_anruf->gezeigt = true;
        const auto frame = json::parsen(R"({"type":"call_offer","caller_name":"Dora",)" + felder + "}");
        QVERIFY(frame);
        test::abwarten(BackgroundEngine::_showCallNotification(*frame, *m_meldungen));
        QCOMPARE(m_anruf->angebote.size(), 1);
        const auto& a = m_anruf->angebote.first();
        QCOMPARE(a.anruferId, anruferId);
        QCOMPARE(a.anrufer, QStringLiteral("Dora"));
        QCOMPARE(a.gespraech, gespraech);
        QCOMPARE(a.angebot, json::text(*frame, "sdp").value());
        QCOMPARE(a.angebotTyp, typ);
        QCOMPARE(a.video, video);
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    void anrufLiestEinstellungenNeu()
    {
        test::abwarten(BackgroundEngine::_handleWebSocketMessage(Json{{"type", "new_message"}}, *m_meldungen,
                                                                 std::nullopt));
        QCOMPARE(m_einstellungen->neuGeladen, 0);
        test::abwarten(BackgroundEngine::_showCallNotification(Json{{"type", "call_offer"}}, *m_meldungen));
        QCOMPARE(m_einstellungen->neuGeladen, 1);
    }

    void fehlgeschlagenesAngebot()
    {
        // An offer that fails on the ring screen still rings as a plain notification.
        class Kaputt final : public AnrufKlingel
        {
        public:
            QCoro::Task<bool> anbieten(QString, QString, qint64, QString, QString, bool) override
            {
                throw Fehler(QStringLiteral("ring screen unavailable"));
                co_return false;
            }
        };
        Dienste::setze<AnrufKlingel>(std::make_shared<Kaputt>());
        test::abwarten(BackgroundEngine::_showCallNotification(
            Json{{"type", "call_offer"}, {"sdp", "m=audio"}, {"conversation_id", 3}}, *m_meldungen));
        Dienste::setze<AnrufKlingel>(m_anruf);
        QVERIFY(zeilen().contains(QStringLiteral("Klingelmeldung abgelehnt — schlichte Meldung")));
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().kanal, QStringLiteral("voice_calls"));
    }
};

QTEST_MAIN(TestBackgroundEngine)
#include "test_backgroundengine.moc"
