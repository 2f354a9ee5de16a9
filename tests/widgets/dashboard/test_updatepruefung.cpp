#include "Abwarten.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/update/UpdateService.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "utils/Json.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/update/UpdateDialog.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using test::TestServer;

class TestUpdatePruefung : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<UpdateService> m_dienst;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;

    void manifest(bool neuer, bool forced = false)
    {
        Json j{{"version", neuer ? "1.5.0" : "1.4.2"},
               {"build_number", neuer ? 10500 : 10402},
               {"download_url", json::s(m_server->basis().resolved(QUrl(QStringLiteral("/dl/x.exe"))).toString())},
               {"changelog", "Neu"},
               {"force_update", forced},
               {"sha256", std::string(64, 'a')}};
        m_server->antworte("GET", QLatin1String(UpdateService::manifestPfad),
                           TestServer::Antwort::json(json::schreiben(j)));
    }
    int manifestAnfragen() const { return int(m_server->anfragenAn(QLatin1String(UpdateService::manifestPfad)).size()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
        m_dienst = std::make_shared<UpdateService>();
        Dienste::setze<UpdateService>(m_dienst);
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(640, 640);
        m_nav->resize(640, 640);
        m_home = new QWidget;
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        m_server.reset();
        Dienste::setze<UpdateService>(nullptr);
        m_dienst.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void zweitePruefungWaehrendEinerTutNichts()
    {
        manifest(false);
        UpdatePruefung p;
        auto erste = p.pruefen(m_home);
        QVERIFY(p.laeuft());
        QCOMPARE(snackText(), QStringLiteral("Suche nach Updates..."));
        test::abwarten(p.pruefen(m_home));
        QCOMPARE(m_nav->snackBars()->wartend(), 0);
        test::abwarten(std::move(erste));
        QVERIFY(!p.laeuft());
        QCOMPARE(manifestAnfragen(), 1);
        m_uhr->vorspulen(2000);
        QCOMPARE(snackText(), QStringLiteral("Die App ist auf dem neuesten Stand"));
    }

    void fehlerMeldetSich()
    {
        m_server->antworte("GET", QLatin1String(UpdateService::manifestPfad), TestServer::Antwort::json("{}", 500));
        UpdatePruefung p;
        test::abwarten(p.pruefen(m_home));
        QVERIFY(!p.laeuft());
        m_uhr->vorspulen(2000);
        QCOMPARE(snackText(), QStringLiteral("Fehler bei der Update-Prüfung"));
    }

    void einmalAmTag_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("heute") << QStringLiteral("2026-03-02") << 0;
        QTest::newRow("gestern") << QStringLiteral("2026-03-01") << 1;
        QTest::newRow("nie") << QString() << 1;
    }

    void einmalAmTag()
    {
        QFETCH(QString, gespeichert);
        QFETCH(int, anfragen);
        manifest(true);
        if (!gespeichert.isEmpty())
            UpdatePruefung::letztePruefung.schreiben(*m_einstellungen, gespeichert);
        UpdatePruefung p;
        auto lauf = p.einmalAmTag(m_home);
        // Today is written before the check answers.
        QCOMPARE(UpdatePruefung::letztePruefung.lesen(*m_einstellungen), QStringLiteral("2026-03-02"));
        test::abwarten(std::move(lauf));
        QCOMPARE(manifestAnfragen(), anfragen);
        QCOMPARE(p.verfuegbar(), anfragen == 1);
        // Silent: no dialog, no snack bar.
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(snackText().isEmpty());
    }

    void dialogNachTippDaneben_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("optional") << false;
        QTest::newRow("erzwungen") << true;
    }

    void dialogNachTippDaneben()
    {
        QFETCH(bool, forced);
        manifest(true, forced);
        UpdatePruefung p;
        test::abwarten(p.pruefen(m_home));
        QVERIFY(p.verfuegbar());
        QVERIFY(qobject_cast<UpdateDialog*>(m_nav->current()));
        QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), forced ? 2 : 1);
    }

    void hoechstensEinUpdateDialog()
    {
        manifest(true);
        schluessel::autoUpdateEnabled.schreiben(*m_einstellungen, false);
        UpdatePruefung p;
        test::abwarten(p.pruefen(m_home));
        test::abwarten(UpdateDialog::checkAndShowUpdateDialog(m_home));
        test::abwarten(p.pruefen(m_home));
        QCOMPARE(m_nav->depth(), 2);
    }

    void gefundenBleibtGefunden()
    {
        manifest(true);
        UpdatePruefung p;
        QSignalSpy spy(&p, &UpdatePruefung::geaendert);
        test::abwarten(p.pruefen(m_home, true));
        QVERIFY(p.verfuegbar());
        manifest(false);
        test::abwarten(p.pruefen(m_home));
        QVERIFY(p.verfuegbar());
        QVERIFY(spy.count() > 0);
        p.dispose();
        spy.clear();
        test::abwarten(p.pruefen(m_home, true));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestUpdatePruefung)
#include "test_updatepruefung.moc"
