#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "RundeEcken.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/LoginPage.h"
#include "screens/MitgliedDashboard.h"
#include "services/api/ApiService.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/LiveChatDialog.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColorsX.h"
#include "widgets/Abzeichen.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/MitgliederDeviceWidget.h"

#include <QLabel>
#include <QTabBar>
#include <QImage>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kSitzungen = QStringLiteral("/api/auth/my_sessions.php");
const QString kGeraete = QStringLiteral("/api/auth/my_devices.php");
const QString kBeenden = QStringLiteral("/api/auth/revoke_my_session.php");

QByteArray j(const Json& wert)
{
    return json::schreiben(wert);
}

const QByteArray kKeinJson = "<html><body>Fehler</body></html>";

Json zweiSitzungen()
{
    return {{"success", true},
            {"total_sessions", 2},
            {"sessions",
             Json::array({{{"id", 17}, {"device_info", "Annas Laptop"}, {"ip_address", "203.0.113.7"},
                           {"created_at", "2026-03-01 14:05:09"}, {"expires_at", "2026-03-31 14:05:09"}},
                          {{"id", 18}, {"device_info", "Pixel 7"}, {"created_at", "2026-02-20 08:00:00"}}})}};
}

Json eineSitzung()
{
    return {{"success", true},
            {"total_sessions", 1},
            {"sessions", Json::array({{{"id", 18}, {"device_info", "Pixel 7"}}})}};
}

Json einGeraet()
{
    return {{"success", true},
            {"devices",
             Json::array({{{"device_name", "Annas Laptop"}, {"device_type", "desktop"}, {"os_version", "Debian 12"},
                           {"last_validated", "2026-03-02 09:55:00"}, {"firewall_active", 1}}})}};
}

} // namespace

class TestMitgliedProfileDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedProfileDialog> m_dialog;

    void oeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        auto* start = new QWidget;
        start->setObjectName(QStringLiteral("start"));
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        // On the devices tab.
        MitgliedProfileDialog::Felder felder;
        felder.startReiter = 1;
        m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), felder);
        QVERIFY(m_dialog);
    }

    bool geladen()
    {
        return QTest::qWaitFor([this] { return m_dialog && !m_dialog->isLoadingSessions(); }, test::echteGrenzeMs);
    }

    void skripten(const QByteArray& sitzungen, const QByteArray& geraete)
    {
        m_server->antworte(QStringLiteral("GET"), kSitzungen, TestServer::Antwort::json(sitzungen));
        m_server->antworte(QStringLiteral("GET"), kGeraete, TestServer::Antwort::json(geraete));
    }

    QString chip(const QString& name) const
    {
        auto* a = m_dialog->findChild<Abzeichen*>(name);
        return a ? a->text() : QStringLiteral("<none>");
    }

    // Opens the question for the first session and answers it.
    MaterialDialog* frageOeffnen()
    {
        auto* knopf = m_dialog->findChild<Knopf*>(QStringLiteral("sitzung-logout"));
        if (!knopf)
            return nullptr;
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCoreApplication::processEvents();
        return m_nav->findChild<MaterialDialog*>(QStringLiteral("sitzung-abmelden-frage"));
    }

    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        test::themaSetzen(false);
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
        m_server.reset();
        test::serverAuf({});
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_server->leeren();
        skripten(j(zweiSitzungen()), j(einGeraet()));
        m_server->antworte(QStringLiteral("POST"), kBeenden,
                           TestServer::Antwort::json(j({{"success", true}, {"message", "Sitzung beendet."}})));
    }

    void cleanup()
    {
        m_nav.reset();
    }

    void laden_data()
    {
        QTest::addColumn<QByteArray>("sitzungen");
        QTest::addColumn<QByteArray>("geraete");
        QTest::addColumn<int>("anzahlSitzungen");
        QTest::addColumn<int>("anzahlGeraete");
        QTest::addColumn<qint64>("gesamt");
        QTest::addColumn<int>("geraeteAnfragen");
        QTest::newRow("both lists") << j(zweiSitzungen()) << j(einGeraet()) << 2 << 1 << qint64(2) << 1;
        QTest::newRow("sessions refused") << j({{"success", false}, {"message", "Nicht angemeldet."}})
                                          << j(einGeraet()) << 0 << 0 << qint64(0) << 0;
        QTest::newRow("sessions reply no JSON") << kKeinJson << j(einGeraet()) << 0 << 0 << qint64(0) << 0;
        QTest::newRow("sessions success as text") << j({{"success", "true"}, {"sessions", zweiSitzungen()["sessions"]}})
                                                  << j(einGeraet()) << 0 << 0 << qint64(0) << 0;
        QTest::newRow("devices refused") << j(zweiSitzungen()) << j({{"success", false}}) << 2 << 0 << qint64(2) << 1;
        QTest::newRow("devices reply no JSON") << j(zweiSitzungen()) << kKeinJson << 2 << 0 << qint64(2) << 1;
        QTest::newRow("devices key missing") << j(zweiSitzungen()) << j({{"success", true}}) << 2 << 0 << qint64(2)
                                             << 1;
        QTest::newRow("session keys missing") << j({{"success", true}}) << j(einGeraet()) << 0 << 1 << qint64(0) << 1;
    }

    void laden()
    {
        QFETCH(QByteArray, sitzungen);
        QFETCH(QByteArray, geraete);
        QFETCH(int, anzahlSitzungen);
        QFETCH(int, anzahlGeraete);
        QFETCH(qint64, gesamt);
        QFETCH(int, geraeteAnfragen);
        skripten(sitzungen, geraete);
        oeffnen();
        // Loading at first, with empty lists.
        QVERIFY(m_dialog->isLoadingSessions());
        QVERIFY(m_dialog->geraeteAnsicht()->isLoading());
        QVERIFY(m_dialog->findChild<QWidget*>(QStringLiteral("geraete-laedt"))->isVisible());
        QVERIFY(m_dialog->mySessions().empty() && m_dialog->myDevices().empty());

        QVERIFY(geladen());
        QCOMPARE(int(m_dialog->mySessions().size()), anzahlSitzungen);
        QCOMPARE(int(m_dialog->myDevices().size()), anzahlGeraete);
        QCOMPARE(m_dialog->totalSessions(), gesamt);
        QCOMPARE(m_server->anfragenAn(kSitzungen).size(), 1);
        QCOMPARE(m_server->anfragenAn(kGeraete).size(), geraeteAnfragen);
        // The view got what the dialog holds.
        MitgliederDeviceWidget* ansicht = m_dialog->geraeteAnsicht();
        QVERIFY(!ansicht->isLoading());
        QCOMPARE(chip("geraete-chip"), QStringLiteral("%1 Geräte").arg(anzahlGeraete));
        QCOMPARE(chip("sitzungen-chip"), QStringLiteral("%1 Sitzungen").arg(anzahlSitzungen));
        QCOMPARE(ansicht->findChildren<QWidget*>(QStringLiteral("sitzung-karte")).size(), anzahlSitzungen);
        if (QByteArray(QTest::currentDataTag()) == "both lists")
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-geraete.png")));
    }

    void beenden_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung"); // "!" first: only the start is compared
        QTest::addColumn<bool>("erfolg");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("ended") << j({{"success", true}, {"message", "Sitzung beendet."}}) << l.deviceLoggedOut()
                               << true;
        QTest::newRow("refused with message") << j({{"success", false}, {"message", "Sitzung nicht gefunden."}})
                                              << QStringLiteral("Fehler: Sitzung nicht gefunden.") << false;
        QTest::newRow("refused without message") << j({{"success", false}}) << QStringLiteral("Fehler: Unbekannt")
                                                 << false;
        QTest::newRow("success as text") << j({{"success", "true"}}) << QStringLiteral("Fehler: Unbekannt") << false;
        QTest::newRow("no JSON") << kKeinJson << QStringLiteral("!Verbindungsfehler: ") << false;
    }

    void beenden()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, erfolg);
        m_server->antworte(QStringLiteral("POST"), kBeenden, TestServer::Antwort::json(antwort));
        m_server->antworteFolge(QStringLiteral("GET"), kSitzungen,
                                {TestServer::Antwort::json(j(zweiSitzungen())),
                                 TestServer::Antwort::json(j(eineSitzung()))});
        oeffnen();
        QVERIFY(geladen());

        MaterialDialog* frage = frageOeffnen();
        QVERIFY(frage);
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(frage->titelLabel()->text(), l.confirmLogoutDevice());
        QCOMPARE(frage->textLabel()->text(), l.confirmLogoutMessage());
        auto* nein = frage->findChild<Knopf*>(QStringLiteral("sitzung-abmelden-nein"));
        auto* ja = frage->findChild<Knopf*>(QStringLiteral("sitzung-abmelden-ja"));
        QVERIFY(nein && ja);
        QCOMPARE(nein->text(), l.cancel());
        QCOMPARE(ja->text(), l.logout());
        QCOMPARE(ja->ton(), Knopf::Ton::fehler);
        if (erfolg)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-abmelden-frage.png")));
        QTest::mouseClick(ja, Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(snackText().isEmpty(), false, test::echteGrenzeMs);
        const auto anfragen = m_server->anfragenAn(kBeenden);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().body, j({{"session_id", 17}}));
        if (meldung.startsWith(QLatin1Char('!')))
            QVERIFY2(snackText().startsWith(meldung.mid(1)) && snackText().size() > meldung.size() - 1,
                     qPrintable(snackText()));
        else
            QCOMPARE(snackText(), meldung);
        QWidget* bar = m_nav->findChild<QWidget*>(QStringLiteral("sitzung-abmelden-meldung"));
        QVERIFY(bar);
        if (erfolg)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-abgemeldet.png")));

        if (erfolg) {
            // Reloaded: the view shows the server's new lists.
            QTRY_COMPARE_WITH_TIMEOUT(m_dialog->mySessions().size(), size_t(1), test::echteGrenzeMs);
            QCOMPARE(m_server->anfragenAn(kSitzungen).size(), 2);
            QCOMPARE(m_dialog->geraeteAnsicht()->findChildren<QWidget*>(QStringLiteral("sitzung-karte")).size(), 1);
            QCOMPARE(chip("sitzungen-chip"), QStringLiteral("1 Sitzungen"));
        } else {
            QCOMPARE(m_server->anfragenAn(kSitzungen).size(), 1);
            QCOMPARE(m_dialog->mySessions().size(), size_t(2));
        }
        // The bar leaves after 4 s.
        m_uhr->vorspulen(3999);
        QVERIFY(!snackText().isEmpty());
        m_uhr->vorspulen(1);
        QTRY_VERIFY(snackText().isEmpty());
    }

    void abbrechenBeendetNichts()
    {
        oeffnen();
        QVERIFY(geladen());
        MaterialDialog* frage = frageOeffnen();
        QVERIFY(frage);
        QPointer<MaterialDialog> fp(frage);
        QTest::mouseClick(frage->findChild<Knopf*>(QStringLiteral("sitzung-abmelden-nein")), Qt::LeftButton);
        QTRY_VERIFY(!fp);
        QTest::qWait(50);
        QCOMPARE(m_server->anfragenAn(kBeenden).size(), 0);
        QVERIFY(snackText().isEmpty());
        QCOMPARE(m_nav->current(), m_dialog.data());
    }

    // Closed while the server still answers: nothing is shown afterwards.
    void geschlossenWaehrendDerAnfrage()
    {
        TestServer::Antwort langsam = TestServer::Antwort::json(j({{"success", true}}));
        langsam.verzoegerungMs = 300;
        m_server->antworte(QStringLiteral("POST"), kBeenden, langsam);
        oeffnen();
        QVERIFY(geladen());
        MaterialDialog* frage = frageOeffnen();
        QVERIFY(frage);
        QTest::mouseClick(frage->findChild<Knopf*>(QStringLiteral("sitzung-abmelden-ja")), Qt::LeftButton);
        QTRY_COMPARE(m_server->anfragenAn(kBeenden).size(), 1);
        QVERIFY(m_dialog);
        Navigator::schliessen(m_dialog);
        QTRY_VERIFY(!m_dialog);
        QTest::qWait(500);
        QVERIFY(snackText().isEmpty());
        QCOMPARE(m_server->anfragenAn(kSitzungen).size(), 1);
    }

    // The header's pill says verified only for an account that is.
    void statusPille_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("art"); // success, warning or neutral
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("active") << "active" << l.verified() << "success";
        QTest::newRow("passive") << "passiv" << l.verified() << "success";
        QTest::newRow("at rest") << "ruhend" << l.verified() << "success";
        QTest::newRow("new") << "neu" << l.newBadge() << "warning";
        QTest::newRow("not verified") << "nicht_verifiziert" << l.statusNichtVerifiziert() << "warning";
        QTest::newRow("suspended") << "suspended" << l.statusSuspended() << "warning";
        QTest::newRow("blocked") << "gesperrt" << l.statusSuspended() << "warning";
        QTest::newRow("expelled") << "ausgeschlossen" << l.statusAusgeschlossen() << "warning";
        QTest::newRow("deleted") << "deleted" << l.statusDeleted() << "neutral";
        QTest::newRow("cancelled") << "gekuendigt_selbst" << l.statusCancelled() << "neutral";
        QTest::newRow("revoked") << "widerrufen" << l.statusWithdrawn() << "neutral";
        QTest::newRow("deceased") << "verstorben" << l.statusVerstorben() << "neutral";
        QTest::newRow("empty") << "" << l.unknownValue() << "neutral";
        QTest::newRow("unknown") << "irgendwas"
                                 << "irgendwas"
                                 << "neutral";
    }

    void statusPille()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QString, art);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        MitgliedProfileDialog::Felder felder;
        felder.status = status;
        m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), felder);
        QVERIFY(m_dialog);
        auto* pille = m_dialog->findChild<Abzeichen*>(QStringLiteral("profil-status"));
        QVERIFY(pille);
        QCOMPARE(pille->text(), text);
        const AppColors& c = AppColorsX::colors(m_dialog);
        const QColor fuellung = pille->fuellung();
        QCOMPARE(fuellung == c.successSolid, art == QLatin1String("success"));
        QCOMPARE(fuellung == c.warningSolid, art == QLatin1String("warning"));
    }

    // Every tab stays reachable, whatever the window's width.
    void reiterPassen_data()
    {
        QTest::addColumn<int>("fensterBreite");
        QTest::addColumn<QString>("sprache");
        for (int breite : {360, 600, 800, 1100}) {
            QTest::addRow("%d de", breite) << breite << QStringLiteral("de");
            QTest::addRow("%d ru", breite) << breite << QStringLiteral("ru");
            QTest::addRow("%d ar", breite) << breite << QStringLiteral("ar");
        }
    }

    void reiterPassen()
    {
        QFETCH(int, fensterBreite);
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(fensterBreite, 800);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), {});
        QVERIFY(m_dialog);
        QVERIFY(geladen());
        QCoreApplication::processEvents();
        QTabBar* leiste = m_dialog->reiter();
        QVERIFY(leiste->isVisible());
        QVERIFY(test::allesBenannt(m_nav.get()));
        const QRect imDialog(leiste->mapTo(m_dialog.data(), QPoint(0, 0)), leiste->size());
        QVERIFY2(
            m_dialog->rect().contains(imDialog),
            qPrintable(QStringLiteral("bar %1 wide in a dialog %2 wide").arg(leiste->width()).arg(m_dialog->width())));
        // Labels from 700 wide in every language (the bar scrolls where they do not all fit),
        // icons only below.
        const bool mitNamen = MitgliedProfileDialog::_reiterMitNamen(m_dialog->width());
        for (int i = 0; i < MitgliedProfileDialog::kReiter; ++i)
            QCOMPARE(!leiste->tabText(i).isEmpty(), mitNamen);
        // Every tab comes into view when the arrows reach it.
        leiste->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < MitgliedProfileDialog::kReiter; ++i) {
            if (i > 0)
                QTest::keyClick(leiste, leiste->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right);
            QCOMPARE(leiste->currentIndex(), i);
            QCoreApplication::processEvents();
            const QRect r = leiste->tabRect(i);
            QVERIFY2(leiste->rect().contains(r), qPrintable(QStringLiteral("tab %1 at %2..%3 in a bar %4 wide")
                                                                .arg(i)
                                                                .arg(r.left())
                                                                .arg(r.right())
                                                                .arg(leiste->width())));
            QVERIFY(!leiste->tabToolTip(i).isEmpty());
        }
        // The chosen tab's label is bold: a tab keeps its width when chosen, and once chosen it
        // lies whole in the bar.
        for (int gewaehlt = 0; gewaehlt < MitgliedProfileDialog::kReiter; ++gewaehlt) {
            const int vorher = leiste->tabRect(gewaehlt).width();
            leiste->setCurrentIndex(gewaehlt);
            QCoreApplication::processEvents();
            QCOMPARE(leiste->tabRect(gewaehlt).width(), vorher);
            QVERIFY2(leiste->rect().contains(leiste->tabRect(gewaehlt)),
                     qPrintable(QStringLiteral("tab %1 at %2..%3 in a bar %4 wide")
                                    .arg(gewaehlt)
                                    .arg(leiste->tabRect(gewaehlt).left())
                                    .arg(leiste->tabRect(gewaehlt).right())
                                    .arg(leiste->width())));
        }
        // A screen reader hears each tab's name, the devices' with their count.
        QVERIFY(leiste->accessibleTabName(1).contains(QStringLiteral("/3)")));
        leiste->setCurrentIndex(0);
        if (sprache == QLatin1String("de") && (fensterBreite == 800 || fensterBreite == 1100))
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-reiter-%1.png").arg(fensterBreite)));
    }

    // A theme switch while the dialog is open restyles the tabs as a dialog opened in that theme.
    void reiterFolgenDemThema_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("breite");
        QTest::newRow("nach dunkel, Symbole") << true << 800;
        QTest::newRow("nach dunkel, Namen") << true << 1100;
        QTest::newRow("nach hell") << false << 1100;
    }
    void reiterFolgenDemThema()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, breite);
        auto leisteBild = [&](bool vorher) {
            test::themaSetzen(vorher);
            m_nav = std::make_unique<Navigator>();
            m_nav->resize(breite, 800);
            m_nav->setRoot(new QWidget);
            m_nav->show();
            if (!QTest::qWaitForWindowExposed(m_nav.get()))
                return QImage();
            m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), {});
            if (!m_dialog || !geladen())
                return QImage();
            QCoreApplication::processEvents();
            test::themaSetzen(dunkel);
            QCoreApplication::processEvents();
            return m_dialog->reiter()->grab().toImage();
        };
        const QImage frisch = leisteBild(dunkel);
        const QImage umgeschaltet = leisteBild(!dunkel);
        test::themaSetzen(false);
        QVERIFY(!frisch.isNull());
        QCOMPARE(umgeschaltet, frisch);
    }

    // The header's gradient and the pages reach the dialog's edges; its corners stay round.
    void eckenRund_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("reiter");
        QTest::addColumn<int>("breite");
        for (int reiter : {0, 1, 5}) {
            QTest::addRow("light, tab %d", reiter) << false << reiter << 1000;
            QTest::addRow("dark, tab %d", reiter) << true << reiter << 1000;
        }
        for (int breite : {800, 1100, 1400})
            QTest::addRow("light, %d wide", breite) << false << 0 << breite;
    }
    void eckenRund()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, reiter);
        QFETCH(int, breite);
        test::themaSetzen(dunkel);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(breite, 800);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        MitgliedProfileDialog::Felder felder;
        felder.startReiter = reiter;
        m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), felder);
        QVERIFY(m_dialog);
        QVERIFY(geladen());
        QCoreApplication::processEvents();
        // The dialog's surface has corners of 28: a pixel 18 in along the edge still lies on the
        // corner's antialiased arc, which shows as much of the page as of the dialog.
        const QString eckig = test::eckigeEcke(m_nav.get(), m_dialog, 28);
        QVERIFY(test::bildSpeichern(
            m_nav.get(),
            QStringLiteral("profil-reiter%1-%2-%3.png").arg(reiter).arg(dunkel ? "dark" : "light").arg(breite)));
        test::themaSetzen(false);
        QVERIFY2(eckig.isEmpty(), qPrintable(eckig));
    }

    // A window narrower than 600 shows the dialog full window with square corners.
    void eckenImVollbild()
    {
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            m_nav = std::make_unique<Navigator>();
            m_nav->resize(560, 800);
            m_nav->setRoot(new QWidget);
            m_nav->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
            m_dialog = MitgliedProfileDialog::zeigen(m_nav->current(), {});
            QVERIFY(m_dialog);
            QVERIFY(geladen());
            QCoreApplication::processEvents();
            QCOMPARE(m_dialog->width(), m_nav->width());
            QVERIFY(m_dialog->mask().isEmpty());
            // The header's colour reaches the very corner.
            const QImage bild = m_nav->grab().toImage();
            const QPoint ecke = m_dialog->mapTo(m_nav.get(), QPoint(0, 0));
            const qreal dpr = bild.devicePixelRatio();
            const auto pixel = [&](QPoint p) { return bild.pixelColor(int(p.x() * dpr), int(p.y() * dpr)); };
            const QColor a = pixel(ecke);
            const QColor b = pixel(ecke + QPoint(20, 0));
            QVERIFY2(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24,
                     qPrintable(a.name() + QStringLiteral(" / ") + b.name()));
            QVERIFY(test::bildSpeichern(m_nav.get(),
                                        QStringLiteral("profil-vollbild-%1.png").arg(dunkel ? "dark" : "light")));
        }
        test::themaSetzen(false);
    }

    void dashboardOeffnetDenDialog()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        auto* dashboard = new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                                QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        auto* knopf = dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-profil"));
        QVERIFY(knopf);
        QCOMPARE(knopf->accessibleName(), AppLocalizations::get().startZielProfil());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MitgliedProfileDialog*>(m_nav->current()));
        m_dialog = qobject_cast<MitgliedProfileDialog*>(m_nav->current());
        QVERIFY(geladen());
        QCOMPARE(m_dialog->mySessions().size(), size_t(2));
    }

    // Signing out this device ends the session: the window goes back to the sign-in.
    void eigeneSitzungAbmelden()
    {
        ApiService& api = Dienste::hole<ApiService>();
        test::abwarten(
            api.saveTokens(QStringLiteral("zugang"), QStringLiteral("erneuerung"), QStringLiteral("M10001")));
        // Once the session is gone every call and the refresh are refused.
        m_server->antworteFolge(
            QStringLiteral("GET"), kSitzungen,
            {TestServer::Antwort::json(j(zweiSitzungen())),
             TestServer::Antwort::json(j({{"success", false}, {"message", "Nicht angemeldet."}}), 401)});
        m_server->antworte(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh.php"),
                           TestServer::Antwort::json(j({{"success", false}, {"message", "Abgelaufen."}}), 401));
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        QPointer<MitgliedDashboard> dashboard =
            new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                  QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        auto* knopf = dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-profil"));
        QVERIFY(knopf);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MitgliedProfileDialog*>(m_nav->current()));
        m_dialog = qobject_cast<MitgliedProfileDialog*>(m_nav->current());
        m_dialog->reiter()->setCurrentIndex(1);
        QVERIFY(geladen());
        MaterialDialog* frage = frageOeffnen();
        QVERIFY(frage);
        QTest::mouseClick(frage->findChild<Knopf*>(QStringLiteral("sitzung-abmelden-ja")), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginPage*>(m_nav->current()), test::echteGrenzeMs);
        QTRY_VERIFY(!dashboard);
        QVERIFY(!m_dialog);
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(!Dienste::vorhanden<MitgliedSitzung>());
        QCOMPARE(m_server->anfragenAn(QStringLiteral("/api/auth/refresh.php")).size(), 1);
        QVERIFY(!api.token());
        // The session's own bar went with it: the sign-in page tells at once why it is there.
        QCOMPARE(snackText(), AppLocalizations::get().sitzungAbgemeldetHinweis());
        QCOMPARE(m_nav->snackBars()->wartend(), 0);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-eigene-sitzung-abgemeldet.png")));
        // And that hint goes with the sign-in page.
        m_nav->pushAndRemoveUntil(new QWidget, Navigator::keine());
        QTRY_VERIFY(!m_nav->snackBars()->aktuelle());
    }

    void dashboardOeffnetDenChat()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        auto* dashboard = new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                                QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        auto* knopf = dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-chat"));
        QVERIFY(knopf);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<ChatFenster*>(m_nav->current()));
        QPointer<ChatFenster> chat = qobject_cast<ChatFenster*>(m_nav->current());
        QVERIFY(chat->kern());
        QCOMPARE(chat->kern()->mitgliedernummer(), QStringLiteral("M10001"));
        QVERIFY(Navigator::schliessen(chat));
        QTRY_VERIFY(!chat);
    }
};

QTEST_MAIN(TestMitgliedProfileDialog)
#include "test_mitgliedprofiledialog.moc"
