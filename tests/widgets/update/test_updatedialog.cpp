#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeInstallerUebergabe.h"
#include "FakeProzessEnde.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/update/UpdateService.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "utils/Json.h"
#include "widgets/update/UpdateDialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString installerPfad = QStringLiteral("/dl/norvanaev_mitglied_update.exe");
const QByteArray installer = QByteArray(64 * 1024, 'N');

QString hashVon(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestUpdateDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_ordner;
    std::shared_ptr<test::FakeInstallerUebergabe> m_uebergabe;
    std::shared_ptr<test::FakeProzessEnde> m_ende;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<UpdateService> m_dienst;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;

    UpdateInfo info(bool forced = false, QString changelog = QStringLiteral("• Schnellere Anmeldung\n• Fehler behoben"))
    {
        return {QStringLiteral("1.5.0"), m_server->basis().resolved(QUrl(installerPfad)).toString(),
                std::move(changelog), forced, hashVon(installer).toUpper()};
    }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_fenster->findChild<T*>(name);
    }
    QString text(const QString& name) const
    {
        auto* l = finde<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    bool sichtbar(const QString& name) const
    {
        QWidget* w = finde(name);
        return w && w->isVisible();
    }
    void manifest(bool neuer, bool forced = false)
    {
        Json j{{"version", neuer ? "1.5.0" : "1.4.2"},
               {"build_number", neuer ? 10500 : 10402},
               {"download_url", json::s(m_server->basis().resolved(QUrl(installerPfad)).toString())},
               {"changelog", "Neu"},
               {"force_update", forced},
               {"sha256", json::s(hashVon(installer))}};
        m_server->antworte("GET", QLatin1String(UpdateService::manifestPfad),
                           TestServer::Antwort::json(json::schreiben(j)));
    }

private slots:
    // Services go while the application object still exists.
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
        m_ordner = std::make_unique<QTemporaryDir>();
        m_uebergabe = std::make_shared<test::FakeInstallerUebergabe>();
        m_uebergabe->ordner = m_ordner->path();
        m_uebergabe->systemOrdner = QStringLiteral("/var/tmp");
        m_ende = std::make_shared<test::FakeProzessEnde>();
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<InstallerUebergabe>(m_uebergabe);
        Plattform::setze<ProzessEnde>(m_ende);
        Plattform::setze<Einstellungen>(m_einstellungen);
        m_dienst = std::make_shared<UpdateService>();
        Dienste::setze<UpdateService>(m_dienst);
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));

        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(640, 640);
        m_nav->resize(640, 640);
        m_home = new QWidget;
        m_home->setObjectName(QStringLiteral("home"));
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        // A download still under way ends with its server.
        m_server.reset();
        QVERIFY(test::bisWahr([this] { return m_dienst->laufendeDownloads() == 0; }));
        // Its waiters resume from the event loop.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        Dienste::setze<UpdateService>(nullptr);
        m_dienst.reset();
        test::serverAuf({});
        m_ordner.reset();
        Plattform::zuruecksetzen();
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void angebot_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("optional") << false;
        QTest::newRow("forced") << true;
    }

    void angebot()
    {
        QFETCH(bool, forced);
        UpdateDialog* dialog = UpdateDialog::zeigen(m_home, info(forced));
        QVERIFY(dialog);
        QCOMPARE(m_nav->current(), dialog);
        QCOMPARE(text("update-titel"), QStringLiteral("Update verfügbar"));
        QCOMPARE(text("update-neue-version"), QStringLiteral("Eine neue Version ist verfügbar: 1.5.0"));
        QCOMPARE(text("update-aktuelle-version"), QStringLiteral("Aktuelle Version: 1.4.2"));
        QCOMPARE(text("update-aenderungen-titel"), QStringLiteral("Änderungen:"));
        QVERIFY(sichtbar("update-aenderungen"));
        QCOMPARE(sichtbar("update-spaeter"), !forced);
        QVERIFY(sichtbar("update-jetzt"));
        QCOMPARE(finde<Knopf>("update-jetzt")->text(), QStringLiteral("Jetzt aktualisieren"));
        QVERIFY(!sichtbar("update-laedt"));
        QVERIFY(!sichtbar("update-fortschritt"));
        QVERIFY(!sichtbar("update-fehler"));
        test::bildSpeichern(m_fenster.get(),
                            forced ? QStringLiteral("update-erzwungen.png") : QStringLiteral("update-angebot.png"));

        // Beside the dialog, and Escape: only an optional update goes away.
        QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), forced ? 2 : 1);
        if (forced) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QCOMPARE(m_nav->current(), dialog);
        }
    }

    void spaeterSchliesst()
    {
        UpdateDialog::zeigen(m_home, info());
        finde<Knopf>("update-spaeter")->click();
        QCOMPARE(m_nav->depth(), 1);
    }

    void ohneAenderungen()
    {
        UpdateDialog::zeigen(m_home, info(false, QString()));
        QVERIFY(!sichtbar("update-aenderungen-titel"));
        QVERIFY(!sichtbar("update-aenderungen"));
    }

    void fortschritt_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<double>("anteil");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("start") << false << 0.0 << "Download: 0%";
        QTest::newRow("0.456") << false << 0.456 << "Download: 46%";
        QTest::newRow("0.999") << true << 0.999 << "Download: 100%";
        QTest::newRow("1.0") << true << 1.0 << "Installation wird gestartet...";
    }

    void fortschritt()
    {
        QFETCH(bool, forced);
        QFETCH(double, anteil);
        QFETCH(QString, zeile);
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("GET", installerPfad, haengt);
        UpdateDialog* dialog = UpdateDialog::zeigen(m_home, info(forced));
        finde<Knopf>("update-jetzt")->click();
        QVERIFY(dialog->laedt());
        dialog->setFortschritt(anteil);
        QCOMPARE(text("update-fortschritt-text"), zeile);
        QCOMPARE(text("update-neustart"), QStringLiteral("Die Anwendung wird automatisch neu gestartet."));
        QVERIFY(sichtbar("update-fortschritt"));
        // Only the disabled "downloading" button is left.
        QVERIFY(!sichtbar("update-spaeter"));
        QVERIFY(!sichtbar("update-jetzt"));
        QVERIFY(sichtbar("update-laedt"));
        QVERIFY(!finde("update-laedt")->isEnabled());
        QCOMPARE(text("update-laedt-text"), QStringLiteral("Wird heruntergeladen..."));
        if (QTest::currentDataTag() == QLatin1String("0.456"))
            test::bildSpeichern(m_fenster.get(), QStringLiteral("update-laedt.png"));
    }

    void fehlgeschlagen_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("optional") << false;
        QTest::newRow("forced") << true;
    }

    void fehlgeschlagen()
    {
        QFETCH(bool, forced);
        m_server->antworte("GET", installerPfad, TestServer::Antwort::json("{}", 404));
        UpdateDialog* dialog = UpdateDialog::zeigen(m_home, info(forced));
        finde<Knopf>("update-jetzt")->click();
        QVERIFY(test::bisWahr([dialog] { return !dialog->laedt(); }));
        QVERIFY(sichtbar("update-fehler"));
        QCOMPARE(text("update-fehler-text"),
                 QStringLiteral("Download fehlgeschlagen. Bitte versuchen Sie es später erneut."));
        QVERIFY(sichtbar("update-jetzt"));
        QCOMPARE(sichtbar("update-spaeter"), !forced);
        QVERIFY(!sichtbar("update-laedt"));
        QVERIFY(!sichtbar("update-fortschritt"));
        if (!forced)
            test::bildSpeichern(m_fenster.get(), QStringLiteral("update-fehlgeschlagen.png"));

        // Trying again clears the error while it runs.
        m_server->antworte("GET", installerPfad, TestServer::Antwort{200, {}, installer});
        m_uebergabe->startFehler = QStringLiteral("cannot start");
        finde<Knopf>("update-jetzt")->click();
        QVERIFY(!sichtbar("update-fehler"));
        QVERIFY(test::bisWahr([dialog] { return !dialog->laedt(); }));
        QCOMPARE(m_uebergabe->starts.size(), 1);
        QVERIFY(sichtbar("update-fehler"));
    }

    void installieren()
    {
        m_server->antworte("GET", installerPfad, TestServer::Antwort{200, {}, installer});
        UpdateDialog* dialog = UpdateDialog::zeigen(m_home, info());
        finde<Knopf>("update-jetzt")->click();
        QVERIFY(test::bisWahr([this] { return !m_uebergabe->starts.isEmpty(); }));
        const QString ziel = m_ordner->path() + QDir::separator() + QLatin1String(UpdateService::installerName);
        QCOMPARE(m_uebergabe->starts.first().installer, ziel);
        // Interactive: the installer shows its own windows.
        QCOMPARE(m_uebergabe->starts.first().argumente,
                 QStringList{QStringLiteral("/LOG=/var/tmp") + QDir::separator() + QStringLiteral("norvanaev_update.log")});
        QVERIFY(dialog->laedt());
        QCOMPARE(text("update-fortschritt-text"), QStringLiteral("Installation wird gestartet..."));
        test::bildSpeichern(m_fenster.get(), QStringLiteral("update-installation.png"));
        m_uhr->vorspulen(UpdateService::beendenNachMs);
        QCOMPARE(m_ende->codes, QList<int>{0});
    }

    void dashboardPruefung_data()
    {
        QTest::addColumn<bool>("neuer");
        QTest::addColumn<bool>("automatisch");
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("nothing newer") << false << true << false << false;
        QTest::newRow("automatic, hand-off fails") << true << true << true << true;
        QTest::newRow("automatic off") << true << false << false << true;
    }

    void dashboardPruefung()
    {
        QFETCH(bool, neuer);
        QFETCH(bool, automatisch);
        QFETCH(bool, hinweis);
        QFETCH(bool, dialog);
        manifest(neuer);
        m_server->antworte("GET", installerPfad, TestServer::Antwort{200, {}, installer});
        m_uebergabe->startFehler = QStringLiteral("cannot start");
        test::abwarten(UpdateService::setAutoUpdateEnabled(automatisch));
        QStringList hinweise;
        connect(m_nav->snackBars(), &SnackBarHost::gezeigt, this, [&](const QString& t) { hinweise << t; });

        test::abwarten(UpdateDialog::checkAndShowUpdateDialog(m_home));
        QCOMPARE(hinweise, hinweis ? QStringList{QStringLiteral("Version 1.5.0 wird im Hintergrund installiert. "
                                                                "Die App startet gleich neu.")}
                                   : QStringList());
        QCOMPARE(m_nav->current()->objectName(), dialog ? QStringLiteral("update-dialog") : QStringLiteral("home"));
        QCOMPARE(m_uebergabe->starts.size(), hinweis ? 1 : 0);
        if (hinweis)
            test::bildSpeichern(m_fenster.get(), QStringLiteral("update-hinweis.png"));
    }

    void dashboardPruefungNebenUnbeaufsichtigt()
    {
        // While an unattended update runs the dashboard does not even check.
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("GET", installerPfad, haengt);
        manifest(true);
        test::Laufend<bool> laeuft(m_dienst->installUnattended(info()));
        QVERIFY(m_dienst->unattendedRunning());
        test::abwarten(UpdateDialog::checkAndShowUpdateDialog(m_home));
        QCOMPARE(m_server->anfragenAn(QLatin1String(UpdateService::manifestPfad)).size(), 0);
        QCOMPARE(m_nav->depth(), 1);
    }

    void hinweisOhneKontext()
    {
        // Without a context the root navigator shows it, for 8 s.
        QCOMPARE(Navigator::global(), m_nav);
        UpdateDialog::updateHinweisZeigen(QStringLiteral("1.5.0"));
        QCOMPARE(m_nav->snackBars()->aktuellerText(),
                 QStringLiteral("Version 1.5.0 wird im Hintergrund installiert. Die App startet gleich neu."));
        m_uhr->vorspulen(UpdateDialog::hinweisMs - 10);
        QVERIFY(m_nav->snackBars()->aktuelle());
        m_uhr->vorspulen(2000);
        QVERIFY(!m_nav->snackBars()->aktuelle());
        // Without a catalogue there is nothing to show.
        AppLocalizations::setCurrent(nullptr);
        UpdateDialog::updateHinweisZeigen(QStringLiteral("1.5.0"));
        QVERIFY(!m_nav->snackBars()->aktuelle());
    }
};

QTEST_MAIN(TestUpdateDialog)
#include "test_updatedialog.moc"
