#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "app/MitgliedApp.h"
#include "l10n/AppLocalizations.h"
#include "screens/LanguageSelectionScreen.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/welcome/KelmoWelcome.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace norvana;

class TestMitgliedApp : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_prefs;

    void laden()
    {
        auto t = Dienste::hole<LanguageService>().load();
        QCoreApplication::processEvents();
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void titelUndSprachen()
    {
        QCOMPARE(MitgliedApp::titel(), QStringLiteral("NORVANA e.V - Mitgliederportal"));
        QCOMPARE(MitgliedApp::supportedLocales().join(' '),
                 QStringLiteral("ar bg cs da de el en es et fi fr hr hu it lt lv nb nl pl pt ro ru sk sl sr sv tr uk"));
    }

    void ersterStartZeigtSprachwahl()
    {
        laden();
        MitgliedApp app;
        QCOMPARE(app.windowTitle(), MitgliedApp::titel());
        QVERIFY(qobject_cast<LanguageSelectionScreen*>(app.navigator()->current()));

        // Choosing a language shows the welcome screen without a restart, in that language.
        app.resize(1000, 700);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        const test::Fenster fenster(&app);
        const test::Fenster::Zeile en = fenster.zeile(QStringLiteral("sprache-en"));
        QVERIFY(en);
        QVERIFY(test::Fenster::klicken(en));
        QTRY_VERIFY(qobject_cast<WelcomeScreen*>(app.navigator()->routen().first().inhalt));
        QCOMPARE(m_prefs->text("app_locale_v1"), std::optional<QString>("en"));
        // The welcome screen speaks English at once, without a restart; the
        // diagnostics question comes first on the first start.
        auto* welcome = qobject_cast<WelcomeScreen*>(app.navigator()->routen().first().inhalt);
        QTRY_VERIFY(app.findChild<QWidget*>("diagnose-nein"));
        QVERIFY(welcome->checking());
        QTest::mouseClick(app.findChild<QWidget*>("diagnose-nein"), Qt::LeftButton);
        QTRY_VERIFY(!welcome->checking());
        auto* gruss = welcome->findChild<QLabel*>("kelmo-gruss");
        QVERIFY(gruss);
        QVERIFY2(gruss->text().contains(QStringLiteral("dear visitor")), qPrintable(gruss->text()));
        QCOMPARE(welcome->findChild<QWidget*>("willkommen-anmelden")->findChild<QLabel*>()->text(),
                 lookupAppLocalizations("en")->kelmoWelcomeLogin());
    }

    void gespeicherteSprache_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("willkommen");
        QTest::newRow("fr") << "fr" << true;
        QTest::newRow("unsupported xx") << "xx" << false;
    }

    void gespeicherteSprache()
    {
        QFETCH(QString, gespeichert);
        QFETCH(bool, willkommen);
        m_prefs->setzen("app_locale_v1", gespeichert);
        laden();
        MitgliedApp app;
        QCOMPARE(qobject_cast<WelcomeScreen*>(app.navigator()->current()) != nullptr, willkommen);
    }

    void ohneBlatt_data()
    {
        QTest::addColumn<bool>("willkommen");
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("first start, light") << false << false;
        QTest::newRow("first start, dark") << false << true;
        QTest::newRow("returning member, light") << true << false;
        QTest::newRow("returning member, dark") << true << true;
    }

    // The first screens are drawn by the style alone: no application sheet and no
    // widget with a sheet of its own, and applying the theme again (which polishes
    // every widget anew) changes nothing on them.
    void ohneBlatt()
    {
        QFETCH(bool, willkommen);
        QFETCH(bool, dunkel);
        if (willkommen) {
            m_prefs->setzen("app_locale_v1", QStringLiteral("de"));
            m_prefs->setzen("diagnostic_asked", true);
        }
        laden();
        Thema::setzeSystemBrightness(dunkel ? Brightness::dark : Brightness::light);
        // The greeting's fade-in ends at once: two pictures show the same moment.
        const bool bewegt = Animation::aktiv();
        Animation::setAktiv(false);
        {
            MitgliedApp app;
            app.resize(1000, 700);
            auto* welcome = qobject_cast<WelcomeScreen*>(app.navigator()->current());
            QCOMPARE(welcome != nullptr, willkommen);
            app.show();
            app.grab(); // the first paint
            if (welcome)
                QTRY_VERIFY(!welcome->checking());
            // The landing page settles (its scroll area drops the bar it no longer needs).
            test::layoutAbwarten(&app);
            QImage vorher = app.grab().toImage();
            for (int i = 0; i < 10; ++i) {
                QCoreApplication::processEvents();
                const QImage jetzt = app.grab().toImage();
                if (jetzt == vorher)
                    break;
                vorher = jetzt;
            }
            QVERIFY(qApp->styleSheet().isEmpty());
            for (const QWidget* w : QApplication::allWidgets())
                QVERIFY2(w->styleSheet().isEmpty(), qPrintable(w->objectName() + w->styleSheet()));
            Thema::instanz().anwenden(Thema::instanz().aktuell());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QImage nachher = app.grab().toImage();
            QCOMPARE(vorher.size(), nachher.size());
            int anders = 0;
            for (int y = 0; y < vorher.height(); ++y)
                for (int x = 0; x < vorher.width(); ++x)
                    anders += vorher.pixel(x, y) != nachher.pixel(x, y);
            if (anders) {
                // Both frames next to the other screenshots, to look at.
                const QString name = QStringLiteral("neu-poliert-%1-%2")
                                         .arg(willkommen ? "willkommen" : "sprachwahl", dunkel ? "dunkel" : "hell");
                test::alsPngSpeichern(vorher, test::Fenster::bildPfad(name + QStringLiteral("-vorher")));
                test::alsPngSpeichern(nachher, test::Fenster::bildPfad(name + QStringLiteral("-nachher")));
            }
            QCOMPARE(anders, 0);
        }
        Thema::setzeSystemBrightness(Brightness::light);
        Animation::setAktiv(bewegt);
    }

    // The remote-support strip is the window's, above the navigator: a full-window route
    // pushed during a session cannot cover it.
    void fernwartungUeberJederRoute()
    {
        MitgliedApp app;
        auto* banner = app.findChild<QWidget*>(QStringLiteral("fernwartung-banner"));
        QVERIFY(banner);
        QCOMPARE(banner->parentWidget(), &app);
        QVERIFY(!app.navigator()->isAncestorOf(banner));
    }

    void huellenReihenfolge_data()
    {
        QTest::addColumn<bool>("mitInhalt");
        QTest::newRow("navigator") << true;
        QTest::newRow("no content") << false;
    }

    void huellenReihenfolge()
    {
        QFETCH(bool, mitInhalt);
        QWidget* start = nullptr;
        std::unique_ptr<MitgliedApp> app;
        std::unique_ptr<QWidget> kette;
        if (mitInhalt) {
            app = std::make_unique<MitgliedApp>();
            start = app->navigator();
        } else {
            kette.reset(MitgliedApp::umhuellen(nullptr));
            start = kette->findChild<QWidget*>("leer");
            QVERIFY(start);
            QCOMPARE(start->size(), QSize(0, 0));
        }
        QStringList namen;
        for (QWidget* w = start->parentWidget(); w; w = w->parentWidget())
            namen << w->objectName();
        QStringList erwartet = {"NetworkSecurityBanner", "OfflineFenster", "RemoteTouchOverlay",
                                "ResponsiveScaling",     "SystemBarStil",  "ZwischenablageMelder"};
        if (mitInhalt)
            erwartet << "MitgliedApp";
        QCOMPARE(namen, erwartet);
    }
};

QTEST_MAIN(TestMitgliedApp)
#include "test_mitgliedapp.moc"
