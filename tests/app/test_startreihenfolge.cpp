#include "FakeAnmeldung.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "FreierPort.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/account/Anmeldung.h"
#include "services/platform/Einstellungen.h"
#include "services/wizard/WizardService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"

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

// Notes whether the device step still ran when the screen read the stored number or signed in.
class PruefendeAnmeldung final : public test::FakeAnmeldung
{
public:
    bool zuFrueh = false;

    QCoro::Task<std::optional<QString>> gemerkteNummer() override
    {
        zuFrueh = zuFrueh || StartupDiagnostics::schrittLaeuft(kGeraeteSchritt);
        return FakeAnmeldung::gemerkteNummer();
    }
    QCoro::Task<AnmeldeErgebnis> anmelden(QString n) override
    {
        zuFrueh = zuFrueh || StartupDiagnostics::schrittLaeuft(kGeraeteSchritt);
        return FakeAnmeldung::anmelden(std::move(n));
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

} // namespace

class TestStartreihenfolge : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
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
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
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
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
        StartupDiagnostics::zuruecksetzen();
    }

    // The root window shows the welcome screen while the device registers; its automatic sign-in
    // starts only once that step has ended, whatever the server does.
    void ersterBildschirmWartetNicht_data()
    {
        QTest::addColumn<QString>("server");
        // The step still runs at the first paint: its work waits for that frame, whatever the
        // server does.
        QTest::addColumn<bool>("laeuftBeimBild");
        QTest::newRow("answering, once the screen shows") << "antwortet" << true;
        QTest::newRow("refusing") << "verweigert" << true;
        QTest::newRow("connect never completes") << "stumm" << true;
    }

    void ersterBildschirmWartetNicht()
    {
        QFETCH(QString, server);
        QFETCH(bool, laeuftBeimBild);

        ErstesBild bild;
        QPointer<QSslSocket> gehalten;
        bool anfrageVorDemBild = false;
        std::unique_ptr<StummerPort> stumm;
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
        } else {
            stumm = std::make_unique<StummerPort>();
            test::serverAuf(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(stumm->port())));
        }
        auto anmeldung = std::make_shared<PruefendeAnmeldung>();
        anmeldung->nummer = QStringLiteral("M12345");
        anmeldung->ergebnis = test::FakeAnmeldung::derArt(AnmeldeErgebnis::Art::fehler);
        Dienste::setze<Anmeldung>(anmeldung);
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
        if (laeuftBeimBild)
            QVERIFY(bild.schrittLiefDabei);
        auto* welcome = root->findChild<WelcomeScreen*>();
        QVERIFY(welcome);

        if (server == "antwortet") {
            QTRY_VERIFY(gehalten);
            // The registration goes out only once the first screen has painted.
            QVERIFY(!anfrageVorDemBild);
            // The screen's check has run up to the step and waits there, in its checking state.
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            QVERIFY(StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
            QVERIFY(welcome->checking());
            QVERIFY(anmeldung->nummern.isEmpty());
            const QByteArray body = R"({"success":true,"message":"ok","device_key":"k-1"})";
            gehalten->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        } else if (server == "stumm") {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            QVERIFY(welcome->checking());
            QVERIFY(anmeldung->nummern.isEmpty());
            // The step ends by its budget at the latest (or the request's own deadline before it).
            for (int s = 0; s < 16 && StartupDiagnostics::schrittLaeuft(kGeraeteSchritt); ++s) {
                QVERIFY(anmeldung->nummern.isEmpty());
                m_uhr->vorspulen(1000);
            }
        }
        QTRY_COMPARE(anmeldung->nummern, QStringList{"M12345"});
        QVERIFY(!StartupDiagnostics::schrittLaeuft(kGeraeteSchritt));
        QVERIFY(!anmeldung->zuFrueh);
        // The log: every step's start in order, the root view before the device step's end.
        const int start = zeile(QStringLiteral("→ START ApiService.initialize (budget 15s)"));
        const int runApp = zeile(QStringLiteral("→ runApp()"));
        int ausgang = zeile(QStringLiteral("← DONE  ApiService.initialize"));
        if (ausgang < 0)
            ausgang = zeile(QStringLiteral("  ApiService.initialize  ("));
        QVERIFY(start >= 0);
        QVERIFY(runApp > start);
        QVERIFY2(ausgang > start, qPrintable(StartupDiagnostics::entries().join('\n')));
        if (laeuftBeimBild)
            QVERIFY(ausgang > runApp);
        QVERIFY(zeile(QStringLiteral("→ START NetworkResilience.start")) > start);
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
