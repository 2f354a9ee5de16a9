#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "ServerUmgebung.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/DiagnosticService.h"
#include "services/update/UpdateService.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/telemetry/DiagnosticConsentDialog.h"
#include "widgets/welcome/KelmoAvatar.h"

#include <QAbstractButton>
#include <QDir>
#include <QFloat16>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using test::bisZumEnde;
using test::TestServer;

namespace {

const char* const berichtPfad = "/api/diagnostic/log.php";

} // namespace

class TestDiagnosticConsentDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ServerUmgebung> m_umgebung;
    test::FakeUhr* m_uhr = nullptr;
    TestServer* m_server = nullptr;
    SpeicherEinstellungen* m_einstellungen = nullptr;
    test::FakeStromquelle* m_akku = nullptr;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<BatteryUsageService> m_messung;
    std::shared_ptr<DiagnosticService> m_diagnose;
    std::unique_ptr<QSignalSpy> m_berichtEnden;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_seite = nullptr;

    QList<TestServer::Anfrage> berichte() const { return m_server->anfragenAn(QString::fromLatin1(berichtPfad)); }
    // n reports reached the server and ended (their time limit runs on the test clock).
    bool berichteSind(int n) const
    {
        return test::bisWahr([this, n] { return berichte().size() >= n && m_berichtEnden->count() >= n; }) &&
               berichte().size() == n;
    }

    DiagnosticConsentDialog* blatt() const { return qobject_cast<DiagnosticConsentDialog*>(m_nav->current()); }
    QAbstractButton* knopf(const char* name) const
    {
        return blatt() ? test::Fenster(blatt()).finde<QAbstractButton>(QString::fromLatin1(name)) : nullptr;
    }
    QWidget* flaeche() const { return blatt() ? blatt()->parentWidget() : nullptr; }

    void fensterBauen(QSize groesse)
    {
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_seite = new QWidget;
        m_seite->setObjectName("welcome");
        m_nav->push(m_seite);
        m_fenster->resize(groesse);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void oeffnen(std::unique_ptr<test::Laufend<bool>>& pruefung)
    {
        pruefung = std::make_unique<test::Laufend<bool>>(bisZumEnde(checkAndShowDiagnosticConsent(m_seite)));
        QVERIFY(test::bisWahr([this] { return blatt() != nullptr; }));
        QVERIFY(!pruefung->fertig());
        QCoreApplication::processEvents();
    }

    void bild(const QString& name)
    {
        QVERIFY(test::Fenster::bild(m_fenster.get(), name));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale("de");
    }

    void init()
    {
        Thema::instanz().anwenden(AppTheme::light());
        m_umgebung = std::make_unique<test::ServerUmgebung>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_uhr = &m_umgebung->uhr();
        m_server = &m_umgebung->server();
        m_einstellungen = &m_umgebung->einstellungen();
        m_akku = &m_umgebung->akku();
        QVERIFY(m_umgebung->starten());
        m_server->antworte("POST", berichtPfad, TestServer::Antwort::json(R"({"success":true})"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_messung = std::make_shared<BatteryUsageService>(m_geraete.get());
        Dienste::setze<BatteryUsageService>(m_messung);
        m_diagnose = std::make_shared<DiagnosticService>();
        Dienste::setze<DiagnosticService>(m_diagnose);
        m_berichtEnden = std::make_unique<QSignalSpy>(m_diagnose.get(), &DiagnosticService::berichtBeendet);
        fensterBauen({600, 900});
    }

    void cleanup()
    {
        QVERIFY(test::bisWahr([this] { return m_berichtEnden->count() >= berichte().size(); }));
        m_fenster.reset();
        test::abwarten(m_messung->stop());
        m_berichtEnden.reset();
        Dienste::setze<DiagnosticService>(nullptr);
        m_diagnose.reset();
        Dienste::setze<BatteryUsageService>(nullptr);
        m_messung.reset();
        m_geraete.reset();
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        m_umgebung.reset();
        AppLocalizations::setCurrentLocale("de");
    }

    void nein()
    {
        m_einstellungen->setzen("battery_usage_segments_v1", "[{\"alt\":1}]");
        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->routen().last().art, Route::Art::bottomSheet);

        // Neither the barrier nor Escape closes it.
        QTest::mouseClick(m_nav, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(blatt(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!pruefung->fertig());

        QTest::mouseClick(knopf("diagnose-nein"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_asked"), std::optional<bool>(true));
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_enabled"), std::optional<bool>(false));
        QCOMPARE(m_einstellungen->text("battery_usage_segments_v1"), std::optional<QString>("[]"));
        QVERIFY(!m_messung->gestartet());
        QCOMPARE(m_diagnose->sendeIntervallMs(), 0);
        m_uhr->vorspulen(3'600'000);
        QTest::qWait(50);
        QVERIFY(m_server->anfragen().isEmpty());

        // The next start asks no more and starts nothing.
        test::Laufend<bool> spaeter(bisZumEnde(checkAndShowDiagnosticConsent(m_seite)));
        QVERIFY(spaeter.abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_diagnose->sendeIntervallMs(), 0);
        QTest::qWait(50);
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void ja()
    {
        // Battery at 45 %: the energy policy stretches periods by 2.0.
        m_akku->stand = 45;
        test::abwarten(Dienste::hole<EnergiepolitikWaechter>().auffrischen());
        QCOMPARE(Dienste::hole<EnergiepolitikWaechter>().politik().faktor(), 2.0);
        Dienste::hole<Programmfassung>().setzen("2.3.4");

        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        QTest::mouseClick(knopf("diagnose-ja"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_asked"), std::optional<bool>(true));
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_enabled"), std::optional<bool>(true));
        QVERIFY(m_messung->gestartet());
        QVERIFY(m_messung->aktuellesSegment());

        // A report at once, then every 1,800 s.
        QVERIFY(berichteSind(1));
        QCOMPARE(m_diagnose->sendeIntervallMs(), 1'800'000);
        m_uhr->vorspulen(1'799'999);
        QCOMPARE(berichte().size(), 1);
        m_uhr->vorspulen(1);
        QVERIFY(berichteSind(2));
        const Json j = *json::parsen(berichte().last().body);
        QCOMPARE(j["app_state"], Json("running"));
        QCOMPARE(j["battery_level"], Json(45));
        Dienste::hole<Programmfassung>().setzen("unknown");
    }

    void zustimmungFrueher()
    {
        m_einstellungen->setzen("diagnostic_asked", true);
        m_einstellungen->setzen("diagnostic_enabled", true);
        test::Laufend<bool> pruefung(bisZumEnde(checkAndShowDiagnosticConsent(m_seite)));
        QVERIFY(pruefung.abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(berichteSind(1));
    }

    void details()
    {
        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        DiagnosticConsentDialog* b = blatt();
        QWidget* kasten = b->findChild<QWidget*>("diagnose-details");
        QVERIFY(!b->detailsGezeigt());
        QVERIFY(!kasten->isVisible());
        const int vorher = flaeche()->height();

        QTest::mouseClick(knopf("diagnose-mehr"), Qt::LeftButton);
        QVERIFY(b->detailsGezeigt());
        QVERIFY(kasten->isVisible());
        QVERIFY(test::bisWahr([&] { return flaeche()->height() > vorher; }));
        // Never more than 90 % of the window; the rest scrolls.
        QCOMPARE(flaeche()->height(), int(m_nav->height() * 0.9));
        QVERIFY(b->findChild<QScrollArea*>()->verticalScrollBar()->maximum() > 0);
        const QStringList texte = [&] {
            QStringList t;
            for (QLabel* l : kasten->findChildren<QLabel*>())
                t << l->text();
            return t;
        }();
        QCOMPARE(texte.size(), 3 + 11 + 7 + 3);
        QVERIFY(texte.first().contains("Was wir SENDEN (anonym):"));
        QVERIFY(texte.last().contains("Du kannst es jederzeit in den Einstellungen abschalten"));

        QTest::mouseClick(knopf("diagnose-mehr"), Qt::LeftButton);
        QVERIFY(!b->detailsGezeigt());
        QVERIFY(!kasten->isVisible());
        QVERIFY(test::bisWahr([&] { return flaeche()->height() == vorher; }));
        QVERIFY(!pruefung->fertig());
        QTest::mouseClick(knopf("diagnose-nein"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
    }

    void texte()
    {
        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        QCOMPARE(knopf("diagnose-ja")->text(), QString("Ja, ich helfe gerne"));
        QCOMPARE(knopf("diagnose-nein")->text(), QString("Nein, ich schaue mich nur um"));
        QCOMPARE(knopf("diagnose-mehr")->text(), QString("Mehr Details"));
        QVERIFY(blatt()->findChild<KelmoAvatar*>("kelmo-gesicht"));
        QCOMPARE(blatt()->findChild<KelmoAvatar*>("kelmo-gesicht")->durchmesser(), 56);

        AppLocalizations::setCurrentLocale("en");
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(blatt(), &wechsel);
        QCOMPARE(knopf("diagnose-ja")->text(), QString("Yes, I'd like to help"));
        QCOMPARE(knopf("diagnose-mehr")->text(), QString("Tell me more"));
        QTest::mouseClick(knopf("diagnose-nein"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
    }

    void einblenden()
    {
        Animation::setAktiv(true);
        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        QWidget* ja = knopf("diagnose-ja");
        QWidget* mehr = knopf("diagnose-mehr");
        // The answers come in one after the other and leave no effect behind.
        QVERIFY(ja->graphicsEffect());
        QVERIFY(mehr->graphicsEffect());
        m_uhr->vorspulen(550);
        QVERIFY(!ja->graphicsEffect());
        QVERIFY(mehr->graphicsEffect());
        m_uhr->vorspulen(200);
        QVERIFY(!mehr->graphicsEffect());
        QVERIFY(!m_fenster->grab().isNull());
        Animation::setAktiv(false);
        QTest::mouseClick(knopf("diagnose-nein"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
    }

    // Pictures for people to look at (not compared).
    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<bool>("mehr");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("light") << false << false << QSize(600, 900);
        QTest::newRow("dark") << true << false << QSize(600, 900);
        QTest::newRow("light-details") << false << true << QSize(600, 900);
        QTest::newRow("dark-details") << true << true << QSize(600, 900);
        QTest::newRow("narrow") << false << false << QSize(390, 760);
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(bool, mehr);
        QFETCH(QSize, groesse);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        fensterBauen(groesse);
        std::unique_ptr<test::Laufend<bool>> pruefung;
        oeffnen(pruefung);
        if (mehr)
            QTest::mouseClick(knopf("diagnose-mehr"), Qt::LeftButton);
        QVERIFY(test::warteschlangeAbarbeiten());
        bild(QStringLiteral("diagnose-zustimmung-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        if (mehr) {
            auto* rolle = blatt()->findChild<QScrollArea*>();
            rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
            bild(QStringLiteral("diagnose-zustimmung-%1-ende.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        }
        QTest::mouseClick(knopf("diagnose-nein"), Qt::LeftButton);
        QVERIFY(pruefung->abwarten());
    }

    void avatar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QColor>("obenLinks");
        QTest::addColumn<QColor>("untenRechts");
        QTest::newRow("light") << false << QColor(0x1E88E5) << QColor(0x26C6DA);
        QTest::newRow("dark") << true << QColor(0x4D7CFF) << QColor(0x22D3EE);
    }

    void avatar()
    {
        QFETCH(bool, dunkel);
        QFETCH(QColor, obenLinks);
        QFETCH(QColor, untenRechts);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        KelmoAvatar ohne(100);
        QCOMPARE(ohne.objectName(), QString("kelmo-gesicht"));
        QCOMPARE(ohne.accessibleName(), QString("Kelmo"));
        QCOMPARE(ohne.size(), QSize(100, 100));
        const QImage bild = ohne.grab().toImage();
        auto nahe = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        // The gradient runs from top left to bottom right, outside the circle nothing.
        QVERIFY(nahe(bild.pixelColor(20, 20), obenLinks));
        QVERIFY(nahe(bild.pixelColor(80, 80), untenRechts));
        QCOMPARE(bild.pixelColor(1, 1).alpha(), 0);
        // The mascot in white in the middle.
        int weiss = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x)
                weiss += bild.pixelColor(x, y).lightness() > 240;
        QVERIFY(weiss > 100);

        KelmoAvatar mitRand(100, QColor(Qt::red));
        const QImage gerahmt = mitRand.grab().toImage();
        QCOMPARE(gerahmt.pixelColor(50, 2), QColor(Qt::red));
        QVERIFY(bild.pixelColor(50, 2) != QColor(Qt::red));
    }
};

QTEST_MAIN(TestDiagnosticConsentDialog)
#include "test_diagnosticconsentdialog.moc"
