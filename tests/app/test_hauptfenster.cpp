#include "FakeProzessEnde.h"
#include "FakeTray.h"
#include "app/MitgliedApp.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"
#include "widgets/desktop/QtTray.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

// The root window with the real window manager; the tray is a fake (the
// offscreen platform has none) except where the real one is under test.
class TestHauptfenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::shared_ptr<QtFensterManager> m_fenster;
    std::shared_ptr<FakeTray> m_tray;
    std::shared_ptr<FakeProzessEnde> m_ende;
    std::unique_ptr<DesktopPlatformService> m_dienst;
    QPointer<MitgliedApp> m_app;

    void mitIcon()
    {
        QFile f(m_ordner->filePath("app_icon.ico"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("icon");
    }

    void starten()
    {
        auto t = m_dienst->initialize();
        QVERIFY(t.isReady());
        QVERIFY(m_dienst->initialized());
    }

    void rootAnlegen()
    {
        m_app = new MitgliedApp;
        QtFensterManager::hauptfensterAnmelden(m_app);
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        Plattform::zuruecksetzen();
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_ordner = std::make_unique<QTemporaryDir>();
        m_fenster = std::make_shared<QtFensterManager>();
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
        delete m_app.data();
        m_dienst.reset();
        Plattform::zuruecksetzen();
    }

    void fensterWieVorgegeben_data()
    {
        QTest::addColumn<bool>("rootZuerst");
        // Normally the set-up runs before the root view exists; a slow set-up ends after it.
        QTest::newRow("set-up first") << false;
        QTest::newRow("root view first (slow set-up)") << true;
    }

    void fensterWieVorgegeben()
    {
        QFETCH(bool, rootZuerst);
        mitIcon();
        if (rootZuerst) {
            rootAnlegen();
            QVERIFY(!m_app->isVisible());
        }
        starten();
        if (!rootZuerst)
            rootAnlegen();
        QVERIFY(m_app->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_app));
        QCOMPARE(m_app->size(), QSize(1280, 800));
        QCOMPARE(m_app->minimumSize(), QSize(800, 600));
        QCOMPARE(m_app->windowTitle(), QStringLiteral("NORVANA e.V - Mitgliederportal"));
        const QPoint abstand =
            m_app->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY(qAbs(abstand.x()) <= 4 && qAbs(abstand.y()) <= 4);
        m_app->resize(500, 400);
        QCOMPARE(m_app->size(), QSize(800, 600));
    }

    void maximiertBeimStart()
    {
        rootAnlegen();
        m_app->showMaximized();
        starten();
        QCOMPARE(m_app->windowState(), Qt::WindowNoState);
        QCOMPARE(m_app->size(), QSize(1280, 800));
    }

    void schliessenVerstecktOeffnenHolt()
    {
        mitIcon();
        starten();
        rootAnlegen();
        QVERIFY(QTest::qWaitForWindowActive(m_app));
        QVERIFY(!m_app->close());
        QVERIFY(m_app);
        QVERIFY(!m_app->isVisible());
        QVERIFY(m_ende->codes.isEmpty());

        m_tray->eintragKlicken("open");
        QVERIFY(m_app->isVisible());
        // The offscreen platform keeps its focus window across hide and show,
        // so QApplication::activeWindow() is not restored there; the focus is.
        QVERIFY(QTest::qWaitForWindowActive(m_app));
        QCOMPARE(QGuiApplication::focusWindow(), m_app->windowHandle());
    }

    void beendenTrotzSchliessschutz()
    {
        mitIcon();
        starten();
        rootAnlegen();
        QVERIFY(m_fenster->schliessenVerhindert());
        m_tray->eintragKlicken("exit");
        QCOMPARE(m_ende->codes, QList<int>{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_app.isNull());
    }

    void ohneTraySchliessenBeendet()
    {
        // The real tray: the offscreen platform has no system tray.
        mitIcon();
        auto echt = std::make_shared<QtTray>();
        Plattform::setze<Tray>(echt);
        starten();
        QVERIFY(!m_dienst->trayReady());
        rootAnlegen();
        m_app->close();
        QCOMPARE(m_ende->codes, QList<int>{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_app.isNull());
    }
};

QTEST_MAIN(TestHauptfenster)
#include "test_hauptfenster.moc"
