#include "DebugMitschrift.h"
#include "FakeFensterManager.h"
#include "FakeProzessEnde.h"
#include "FakeTray.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "widgets/desktop/DesktopPlatformService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kTitel = QStringLiteral("NORVANA e.V - Mitgliederportal");
const QString kZeile = QStringLiteral("[DesktopPlatformService] ");

const QStringList kFensterEinrichtung = {
    "initialisieren",
    "bereit",
    "titelleiste normal",
    "groesse 1280x800",
    "zentrieren",
    "mindestgroesse 800x600",
    "hintergrund #ff1a1a2e",
    "taskleiste auslassen nein",
    "titel NORVANA e.V - Mitgliederportal",
    "zeigen",
    "fokussieren",
    "schliessen verhindern an",
};
} // namespace

class TestDesktopPlatformService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::shared_ptr<FakeFensterManager> m_fenster;
    std::shared_ptr<FakeTray> m_tray;
    std::shared_ptr<FakeProzessEnde> m_ende;
    std::unique_ptr<DesktopPlatformService> m_dienst;

    QString iconAnlegen(const QString& relativ)
    {
        const QString pfad = m_ordner->filePath(relativ);
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("icon");
        return QDir::toNativeSeparators(pfad);
    }

    void initialisieren()
    {
        auto t = m_dienst->initialize();
        QVERIFY(t.isReady());
        QVERIFY(m_dienst->initialized());
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        Plattform::zuruecksetzen();
        m_fenster = std::make_shared<FakeFensterManager>();
        m_tray = std::make_shared<FakeTray>();
        m_ende = std::make_shared<FakeProzessEnde>();
        Plattform::setze<FensterManager>(m_fenster);
        Plattform::setze<Tray>(m_tray);
        Plattform::setze<ProzessEnde>(m_ende);
        m_dienst = std::make_unique<DesktopPlatformService>();
        m_dienst->setProgrammOrdner(m_ordner->path());
    }

    void cleanup()
    {
        m_dienst.reset();
        Plattform::zuruecksetzen();
    }

    void einrichtung()
    {
        const QString icon = iconAnlegen("app_icon.ico");
        DebugMitschrift log;
        initialisieren();
        QVERIFY(Dienste::hole<NotificationService>().isInitialized());
        QCOMPARE(m_fenster->aufrufe, kFensterEinrichtung);
        QVERIFY(m_fenster->sichtbar && m_fenster->fokussiert);
        QVERIFY(m_dienst->trayReady());
        QCOMPARE(m_tray->icon, icon);
        QCOMPARE(m_tray->tooltip, kTitel);
        QCOMPARE(m_tray->eintraege.size(), 3);
        QCOMPARE(m_tray->eintraege[0].key, QStringLiteral("open"));
        QCOMPARE(m_tray->eintraege[0].label, QStringLiteral("Öffnen"));
        QVERIFY(m_tray->eintraege[0].aktiv);
        QVERIFY(m_tray->eintraege[1].istTrenner());
        QCOMPARE(m_tray->eintraege[2].key, QStringLiteral("exit"));
        QCOMPARE(m_tray->eintraege[2].label, QStringLiteral("Beenden"));
        QVERIFY(m_tray->eintraege[2].aktiv);
        QCOMPARE(log.mit(kZeile), (QStringList{
                                      kZeile + "Notifications initialized",
                                      kZeile + "Tray icon found at: " + icon,
                                      kZeile + "System tray initialized with icon: " + icon,
                                      kZeile + "Initialized",
                                  }));
    }

    void zustandBeimStart_data()
    {
        QTest::addColumn<bool>("vollbild");
        QTest::addColumn<bool>("maximiert");
        QTest::addColumn<bool>("minimiert");
        QTest::addColumn<QStringList>("zusaetzlich");
        QTest::newRow("full screen") << true << false << false << QStringList{"vollbild aus"};
        QTest::newRow("maximised") << false << true << false << QStringList{"entmaximieren"};
        QTest::newRow("minimised") << false << false << true << QStringList{"wiederherstellen"};
        QTest::newRow("all three")
            << true << true << true << QStringList{"vollbild aus", "entmaximieren", "wiederherstellen"};
    }

    void zustandBeimStart()
    {
        QFETCH(bool, vollbild);
        QFETCH(bool, maximiert);
        QFETCH(bool, minimiert);
        QFETCH(QStringList, zusaetzlich);
        m_fenster->vollbild = vollbild;
        m_fenster->maximiert = maximiert;
        m_fenster->minimiert = minimiert;
        initialisieren();
        QStringList erwartet = kFensterEinrichtung;
        for (int i = 0; i < zusaetzlich.size(); ++i)
            erwartet.insert(3 + i, zusaetzlich[i]);
        QCOMPARE(m_fenster->aufrufe, erwartet);
        QVERIFY(!m_fenster->vollbild && !m_fenster->maximiert && !m_fenster->minimiert);
    }

    void iconSuche_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<int>("gewaehlt");
        const QStringList orte = {"data/app_assets/assets/app_icon.ico", "app_icon.ico", "resources/app_icon.ico"};
        QTest::newRow("asset folder first") << orte << 0;
        QTest::newRow("next to the executable") << orte.mid(1) << 1;
        QTest::newRow("resources folder") << orte.mid(2) << 2;
        QTest::newRow("a folder named like the icon does not count")
            << QStringList{"app_icon.ico/", "resources/app_icon.ico"} << 2;
    }

    void iconSuche()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(int, gewaehlt);
        for (const QString& v : vorhanden) {
            if (v.endsWith('/'))
                QDir().mkpath(m_ordner->filePath(v));
            else
                iconAnlegen(v);
        }
        initialisieren();
        QVERIFY(m_dienst->trayReady());
        QCOMPARE(m_tray->icon, DesktopPlatformService::iconOrte(m_ordner->path()).at(gewaehlt));
    }

    void iconOrte()
    {
        const QStringList orte = DesktopPlatformService::iconOrte("/opt/norvana");
        QCOMPARE(orte.size(), 4);
        QCOMPARE(orte[1], QDir::toNativeSeparators("/opt/norvana/app_icon.ico"));
        QCOMPARE(orte[2], QDir::toNativeSeparators("/opt/norvana/resources/app_icon.ico"));
        QCOMPARE(orte[3], QStringLiteral("windows/runner/resources/app_icon.ico"));
    }

    void schliessenMitTrayVersteckt()
    {
        iconAnlegen("app_icon.ico");
        initialisieren();
        DebugMitschrift log;
        m_fenster->schliessenKlicken();
        QVERIFY(!m_fenster->sichtbar);
        QVERIFY(!m_fenster->zerstoert);
        QVERIFY(m_ende->codes.isEmpty());
        QCOMPARE(log.mit(kZeile), QStringList{kZeile + "Minimized to tray"});

        m_tray->eintragKlicken("open");
        QVERIFY(m_fenster->sichtbar && m_fenster->fokussiert);
        QCOMPARE(log.mit(kZeile).last(), kZeile + "Restored from tray");

        // The icon itself: left button restores, right button opens the menu.
        m_fenster->schliessenKlicken();
        m_tray->klicken(Qt::LeftButton);
        QVERIFY(m_fenster->sichtbar && m_fenster->fokussiert);
        m_tray->klicken(Qt::RightButton);
        QCOMPARE(m_tray->menueGezeigt, 1);
        m_tray->eintragKlicken("unknown");
        QVERIFY(m_fenster->sichtbar);
        QVERIFY(m_ende->codes.isEmpty());
    }

    void beendenUeberTray()
    {
        iconAnlegen("app_icon.ico");
        initialisieren();
        m_fenster->aufrufe.clear();
        m_tray->eintragKlicken("exit");
        QCOMPARE(m_fenster->aufrufe, (QStringList{"schliessen verhindern aus", "zerstoeren"}));
        QCOMPARE(m_ende->codes, QList<int>{0});
    }

    void ohneIconBeendetSchliessen()
    {
        DebugMitschrift log;
        initialisieren();
        QVERIFY(!m_dienst->trayReady());
        QVERIFY(m_tray->icon.isEmpty());
        QCOMPARE(log.mit(kZeile).mid(1, 2), (QStringList{kZeile + "Tray icon not found in any expected location",
                                                         kZeile + "Skipping tray - no icon found"}));
        m_fenster->aufrufe.clear();
        m_fenster->schliessenKlicken();
        QCOMPARE(m_fenster->aufrufe, (QStringList{"schliessen verhindern aus", "zerstoeren"}));
        QCOMPARE(m_ende->codes, QList<int>{0});
    }

    void trayFehlerWieOhneIcon()
    {
        iconAnlegen("app_icon.ico");
        m_tray->iconWirft = true;
        DebugMitschrift log;
        initialisieren();
        QVERIFY(!m_dienst->trayReady());
        QVERIFY(log.mit(kZeile).contains(kZeile + "Tray initialization failed: unsupported icon format"));
        m_fenster->schliessenKlicken();
        QCOMPARE(m_ende->codes, QList<int>{0});
    }

    void zweiterAufrufAendertNichts()
    {
        iconAnlegen("app_icon.ico");
        initialisieren();
        const QStringList vorher = m_fenster->aufrufe;
        m_tray->icon.clear();
        initialisieren();
        m_dienst->trayEinrichten();
        QCOMPARE(m_fenster->aufrufe, vorher);
        QVERIFY(m_tray->icon.isEmpty());
        // One listener each: one close request, one hide.
        m_fenster->aufrufe.clear();
        m_fenster->schliessenKlicken();
        QCOMPARE(m_fenster->aufrufe, QStringList{"verbergen"});
    }

    void gleichzeitigerAufrufWartet()
    {
        m_fenster->bereitHalten();
        auto erster = m_dienst->initialize();
        auto zweiter = m_dienst->initialize();
        QVERIFY(!erster.isReady());
        QVERIFY(!zweiter.isReady());
        m_fenster->freigeben();
        QTRY_VERIFY(erster.isReady() && zweiter.isReady());
        QCOMPARE(m_fenster->aufrufe, kFensterEinrichtung);
        QVERIFY(m_dienst->initialized());
    }

    void fehlerZeigtTrotzdemEinFenster()
    {
        m_fenster->wirftBei = "titel";
        bool geworfen = false;
        auto t = [](DesktopPlatformService* d, bool* g) -> QCoro::Task<> {
            try {
                auto init = d->initialize();
                co_await init;
            } catch (const std::exception&) {
                *g = true;
            }
        }(m_dienst.get(), &geworfen);
        QVERIFY(t.isReady());
        QVERIFY(geworfen);
        QVERIFY(!m_dienst->initialized());
        QVERIFY(m_fenster->sichtbar);
    }

    void fabrik()
    {
        Dienste::setze<PlatformService>(nullptr);
        PlatformFactory::setHersteller(&DesktopPlatformService::erstellen);
        PlatformService& a = Dienste::hole<PlatformService>();
        QVERIFY(qobject_cast<DesktopPlatformService*>(&a));
        QCOMPARE(&Dienste::hole<PlatformService>(), &a);
        Dienste::setze<PlatformService>(nullptr);
        PlatformFactory::setHersteller({});
    }
};

QTEST_MAIN(TestDesktopPlatformService)
#include "test_desktopplatformservice.moc"
