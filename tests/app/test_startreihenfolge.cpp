#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "FreierPort.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/network/HttpClientLeitung.h"
#include "services/platform/Einstellungen.h"
#include "services/wizard/WizardService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"

#include <QEvent>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kGeraeteSchritt = QStringLiteral("ApiService.initialize");
const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");
// A name whose lookup never answers.
const QString kStummerName = QStringLiteral("stumm.norvana.test");

// A port whose queue of connections is full and never accepted: a client's connect never
// completes, as when the server's name server or the server never answers.
class StummerPort
{
public:
    StummerPort()
    {
        m_horcher.setListenBacklogSize(0);
        m_horcher.listen(QHostAddress::LocalHost, 0);
        m_horcher.pauseAccepting();
        for (auto& s : m_fuellung) {
            s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, m_horcher.serverPort());
        }
    }
    quint16 port() const { return m_horcher.serverPort(); }

private:
    QTcpServer m_horcher;
    std::unique_ptr<QTcpSocket> m_fuellung[3];
};

// Notes whether the device step still ran when the first screen first painted.
class ErstesBild : public QObject
{
public:
    bool gemalt = false;
    bool schrittLiefDabei = false;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!gemalt && e->type() == QEvent::Paint && qobject_cast<WelcomeScreen*>(o)) {
            gemalt = true;
            schrittLiefDabei = StartupDiagnostics::schrittLaeuft(kGeraeteSchritt);
        }
        return false;
    }
};

// No registration left open; the probe is not what this test looks at.
class OhneAntrag final : public WizardService
{
public:
    QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus() override { co_return std::nullopt; }
};

QCoro::Task<> nichts()
{
    co_return;
}

// Every service of the start a no-op, but the device step: the real one.
StartDienste mitEchtemGeraet(std::function<void()> runApp)
{
    StartDienste d;
    d.clipboardBindung = [] {};
    d.diagnoseInit = [] { StartupDiagnostics::init(); };
    d.fehlerHandler = [] {};
    d.fehlerWaechter = [] {};
    d.audio = d.thema = d.logger = d.version = d.resilienz = d.energie = d.plattform = nichts;
    // The saved language decides the first screen.
    d.sprache = [] { return Dienste::hole<LanguageService>().load(); };
    d.sicherheit = [](QString, QString, QString, QString) { return nichts(); };
    d.akku = [](QString, QString) { return nichts(); };
    d.api = StartDienste::standard({}).api;
    d.erstesBild = StartDienste::standard({}).erstesBild;
    d.startUpload = [](std::optional<QString>, QString) {};
    d.offlineStart = [](QUrl) {};
    d.kontaktLink = [] {};
    d.runApp = std::move(runApp);
    d.startLogHochladen = [](QString, QString) { return nichts(); };
    d.updatePruefen = nichts;
    d.appVersion = [] { return QStringLiteral("1.0.0"); };
    d.deviceId = [] { return QStringLiteral("unknown"); };
    d.log = [](const QString& t) { StartupDiagnostics::log(t); };
    return d;
}

// The position of the first line of the start-up log that contains text, -1 when none does.
int zeile(const QString& text)
{
    const QStringList& e = StartupDiagnostics::entries();
    for (int i = 0; i < e.size(); ++i)
        if (e[i].contains(text))
            return i;
    return -1;
}

// The steps as they are: their order and their budgets.
const StartSchritt kSchritte[] = {
    {QStringLiteral("KlingelAudio.ensureInitialized"), std::chrono::seconds(5)},
    {QStringLiteral("LanguageService.load"), std::chrono::seconds(3)},
    {QStringLiteral("ThemeService.load"), std::chrono::seconds(3)},
    {QStringLiteral("LoggerService.init"), std::chrono::seconds(5)},
    {QStringLiteral("UpdateService.initVersion"), std::chrono::seconds(5)},
    {QStringLiteral("ApiService.initialize"), std::chrono::seconds(15)},
    {QStringLiteral("NetworkResilience.start"), std::chrono::seconds(15)},
    {QStringLiteral("SecurityEventReporter.start"), std::chrono::seconds(5)},
    {QStringLiteral("Energiepolitik.starten"), std::chrono::seconds(5)},
    {QStringLiteral("BatteryUsageService.start"), std::chrono::seconds(5)},
    {QStringLiteral("PlatformFactory.desktop.initialize"), std::chrono::seconds(8)},
};

} // namespace

class TestStartreihenfolge : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    QTemporaryDir m_ordner;

private slots:
    void initTestCase()
    {
        // One clock for the whole run: the process's REST client keeps timers on it.
        m_uhr = std::make_unique<test::FakeUhr>();
        qputenv("TEMP", m_ordner.path().toUtf8());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        test::serverAuf({});
    }

    void init()
    {
        StartupDiagnostics::zuruecksetzen();
        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("app_locale_v1", QStringLiteral("de"));
        prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(prefs);
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        auto akku = std::make_shared<test::FakeStromquelle>();
        akku->stand = 80;
        Plattform::setze<Stromquelle>(akku);
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_server->leeren();
    }

    void cleanup()
    {
        HttpLeitung::setzeStumm(kStummerName, false);
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
        StartupDiagnostics::zuruecksetzen();
    }

    // The root window shows the welcome screen while the device registers, and its choices at
    // once: a first start has nothing to wait for, a returning member's automatic sign-in waits
    // for the step in a bar above them, within one budget, and can be left for the emergency
    // call. The steps keep their order and budgets whatever the server does.
    void ersterBildschirmWartetNicht_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("gemerkt"); // a member number is stored
        QTest::newRow("answering, returning") << "antwortet" << true;
        QTest::newRow("refusing, returning") << "verweigert" << true;
        QTest::newRow("connect never completes, first start") << "stumm" << false;
        QTest::newRow("connect never completes, returning") << "stumm" << true;
        QTest::newRow("silent name server, first start") << "namensdienst" << false;
        QTest::newRow("silent name server, returning") << "namensdienst" << true;
        QTest::newRow("accepts, never replies, first start") << "haengt" << false;
        QTest::newRow("accepts, never replies, returning") << "haengt" << true;
    }

    void ersterBildschirmWartetNicht()
    {
        QFETCH(QString, server);
        QFETCH(bool, gemerkt);

        ErstesBild bild;
        QPointer<QSslSocket> gehalten;
        bool anfrageVorDemBild = false;
        std::unique_ptr<StummerPort> stumm;
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(R"({"success":false,"message":"nein"})"));
        if (server == "antwortet") {
            test::serverAuf(m_server->basis());
            // Held until the test has seen the first screen.
            m_server->antworteRoh("POST", "/api/device/register.php",
                                  [&gehalten, &bild, &anfrageVorDemBild](QSslSocket* s, const TestServer::Anfrage&) {
                                      gehalten = s;
                                      anfrageVorDemBild = !bild.gemalt;
                                  });
        } else if (server == "verweigert") {
            test::serverAuf(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(test::freierPort())));
        } else if (server == "stumm") {
            stumm = std::make_unique<StummerPort>();
            test::serverAuf(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(stumm->port())));
        } else if (server == "namensdienst") {
            HttpLeitung::setzeStumm(kStummerName, true);
            test::serverAuf(QUrl(QStringLiteral("https://%1:%2").arg(kStummerName).arg(m_server->basis().port())));
        } else {
            test::serverAuf(m_server->basis());
            m_server->antworte("POST", "/api/device/register.php", haengt);
            m_server->antworte("POST", kAnfrage, haengt);
        }
        if (gemerkt)
            test::abwarten(m_speicher->schreiben(QStringLiteral("approval_mitgliedernummer"), "M12345"));
        Dienste::setze<WizardService>(std::make_shared<OhneAntrag>());

        qApp->installEventFilter(&bild);
        QPointer<MitgliedApp> root;
        bool schrittLiefBeimFenster = false;
        auto lauf = startablauf(mitEchtemGeraet([&] {
            schrittLiefBeimFenster = StartupDiagnostics::schrittLaeuft(kGeraeteSchritt);
            root = new MitgliedApp;
            root->resize(1280, 800);
            root->show();
        }));
        std::unique_ptr<MitgliedApp> besitz(root.data());
        QVERIFY(root);
        QVERIFY(schrittLiefBeimFenster);
        QVERIFY(QTest::qWaitForWindowExposed(root.data()));
        QTRY_VERIFY(bild.gemalt);
        qApp->removeEventFilter(&bild);
        QVERIFY(bild.schrittLiefDabei);
        auto* welcome = root->findChild<WelcomeScreen*>();
        QVERIFY(welcome);
        Navigator* nav = Navigator::von(welcome);
        QVERIFY(nav);
        const test::Fenster fenster(root.data());

        // The choices show without the clock moving: nothing waits for the network before them.
        QTRY_VERIFY(!welcome->ladeansicht());
        QTRY_VERIFY(fenster.sichtbar(QStringLiteral("willkommen-notfall")));
        const bool laeuft = server != "verweigert";
        if (laeuft)
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
        QCOMPARE(welcome->autoLoginRunning() || !laeuft, gemerkt || !laeuft);
        if (gemerkt && laeuft)
            QTRY_VERIFY(fenster.sichtbar(QStringLiteral("willkommen-automatik")));

        if (server == "antwortet") {
            QTRY_VERIFY(gehalten);
            // The registration goes out only once the first screen has painted.
            QVERIFY(!anfrageVorDemBild);
            // The sign-in waits for the step: nothing asked yet.
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            QVERIFY(welcome->autoLoginRunning());
            QVERIFY(m_server->anfragenAn(kAnfrage).isEmpty());
            const QByteArray body = R"({"success":true,"message":"ok","device_key":"k-1"})";
            gehalten->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
            QVERIFY(!StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            QTRY_VERIFY(!welcome->autoLoginRunning());
        } else if (!gemerkt) {
            // A first start: the choices work while the step still waits.
            QVERIFY(fenster.klicken(QStringLiteral("willkommen-anmelden")));
            QTRY_COMPARE(nav->current()->objectName(), QStringLiteral("LoginPage"));
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            nav->pop();
            QTRY_VERIFY(nav->current() == welcome);
            QVERIFY(fenster.klicken(QStringLiteral("willkommen-problem")));
            QTRY_COMPARE(nav->current()->objectName(), QStringLiteral("ProblemHelpScreen"));
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            nav->pop();
            QTRY_VERIFY(nav->current() == welcome);
        } else if (server == "haengt") {
            // The step's wait and the request share one budget, and the bar shows it running.
            auto* ring = fenster.finde<Fortschrittsring>(QStringLiteral("willkommen-automatik-ring"));
            QVERIFY(ring && ring->wert());
            qint64 sekunden = 0;
            double vorher = -1;
            while (welcome->autoLoginRunning() && sekunden <= 40) {
                QVERIFY(*ring->wert() > vorher);
                vorher = *ring->wert();
                m_uhr->vorspulen(1000);
                ++sekunden;
            }
            QVERIFY2(sekunden <= std::chrono::seconds(WelcomeScreen::automatikBudget).count(),
                     qPrintable(QString::number(sekunden)));
            QVERIFY(!fenster.sichtbar(QStringLiteral("willkommen-automatik")));
        } else if (server == "stumm") {
            // The member cancels the automatic sign-in in the bar.
            QVERIFY(fenster.klicken(QStringLiteral("willkommen-automatik-abbrechen")));
            QVERIFY(!welcome->autoLoginRunning());
            QVERIFY(!fenster.sichtbar(QStringLiteral("willkommen-automatik")));
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            QTRY_VERIFY(!welcome->checking());
        } else {
            // The emergency call while the sign-in still waits for the step: taking it ends the
            // automatic sign-in, which no longer pulls the sheet away.
            QVERIFY(fenster.klicken(QStringLiteral("willkommen-notfall")));
            QTRY_VERIFY(root->findChild<QWidget*>(QStringLiteral("notfall-blatt")));
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            QVERIFY(!welcome->autoLoginRunning());
            for (int s = 0; s < 20; ++s)
                m_uhr->vorspulen(1000);
            QVERIFY(root->findChild<QWidget*>(QStringLiteral("notfall-anrufen")));
            QCOMPARE(nav->depth(), 2);
        }
        // The step ends by its budget at the latest (or the request's own deadline before it).
        for (int s = 0; s < 16 && StartupDiagnostics::schrittLaeuft(kGeraeteSchritt); ++s)
            m_uhr->vorspulen(1000);
        QVERIFY(!StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
        // The log: every step's start in order with its budget, the root view before the device
        // step's end.
        int vorige = -1;
        for (const StartSchritt& schritt : kSchritte) {
            const int z =
                zeile(QStringLiteral("→ START %1 (budget %2s)").arg(schritt.name).arg(schritt.budget.count()));
            QVERIFY2(z > vorige, qPrintable(schritt.name));
            vorige = z;
        }
        const int start = zeile(QStringLiteral("→ START ApiService.initialize (budget 15s)"));
        const int runApp = zeile(QStringLiteral("→ runApp()"));
        int ausgang = zeile(QStringLiteral("← DONE  ApiService.initialize"));
        if (ausgang < 0)
            ausgang = zeile(QStringLiteral("  ApiService.initialize  ("));
        QVERIFY(start >= 0);
        QVERIFY(runApp > start);
        QVERIFY2(ausgang > start, qPrintable(StartupDiagnostics::entries().join('\n')));
        QVERIFY(ausgang > runApp);
        QTRY_VERIFY(!welcome->checking());
        // The unanswered request runs to its own deadline before the services go.
        for (int s = 0; s < 60; ++s) {
            m_uhr->vorspulen(1000);
            QCoreApplication::processEvents();
        }
    }
};

QTEST_MAIN(TestStartreihenfolge)
#include "test_startreihenfolge.moc"
