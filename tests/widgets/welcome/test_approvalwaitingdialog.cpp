#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/LoginPage.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/AppColorsX.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"
#include "widgets/welcome/KelmoNachLinks.h"

#include <QFloat16>
#include <QLabel>
#include <QLayout>
#include <QTest>

using namespace norvana;
using test::TestServer;
using Status = ApprovalWaitingDialog::Status;
using Art = FreigabeAusgang::Art;
using Antwort = test::Laufend<std::optional<FreigabeAusgang>>;

namespace {

const QString kPruefen = QStringLiteral("/api/auth/check_approval.php");

} // namespace

class TestApprovalWaitingDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    std::optional<Antwort> m_antwort;
    QPointer<ApprovalWaitingDialog> m_dialog;

    ApprovalWaitingDialog* oeffnen(const QString& name = QStringLiteral("Anna Maria"))
    {
        auto* d = new ApprovalWaitingDialog(QStringLiteral("r-1"), name, QStringLiteral("+4930000000000"));
        Route art = Route::dialog(false);
        art.maxBreite = 460;
        m_antwort.emplace(m_nav->push<FreigabeAusgang>(d, art));
        m_dialog = d;
        return d;
    }

    // Whether the dialog closed with an outcome of that kind (waits for the awaiting side).
    bool endeteMit(Art art)
    {
        if (!m_antwort->abwarten() || !m_antwort->wert())
            return false;
        return m_antwort->wert()->art == art;
    }

    // Moves the clock to the next poll and waits until its answer is handled.
    void naechsteAbfrage(int schonGestellt)
    {
        m_uhr->vorspulen(3000);
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn(kPruefen).size() > schonGestellt; }));
        // The reply travels over real local I/O.
        QTest::qWait(30);
    }

    QString text(const char* name) { return m_dialog->findChild<QLabel*>(name)->text(); }
    QWidget* knopf(const char* name) { return m_dialog->findChild<QWidget*>(name); }
    // Free space between two stacked controls, as laid out now.
    int abstand(const char* oben, const char* unten)
    {
        knopf(oben)->parentWidget()->layout()->activate();
        return knopf(unten)->geometry().top() - knopf(oben)->geometry().bottom() - 1;
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void init()
    {
        m_server->leeren();
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(R"({"success":true,"status":"pending"})"));
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1280, 800);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        test::themaSetzen(false);
    }

    void cleanup() { m_nav.reset(); }

    void zeitText_data()
    {
        QTest::addColumn<int>("sekunden");
        QTest::addColumn<QString>("text");
        QTest::newRow("300") << 300 << "05:00";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("0") << 0 << "00:00";
    }

    void zeitText()
    {
        QFETCH(int, sekunden);
        QFETCH(QString, text);
        QCOMPARE(ApprovalWaitingDialog::zeitText(sekunden), text);
    }

    void gruss_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gruss");
        const AppLocalizations& t = AppLocalizations::get();
        QTest::newRow("two words with blanks") << "  Anna Maria " << t.kelmoApprovalGreeting("Anna");
        QTest::newRow("member number") << "M12345" << t.kelmoApprovalGreeting("M12345");
        QTest::newRow("blanks only") << "   " << t.kelmoApprovalGreetingNoName();
        QTest::newRow("empty") << "" << t.kelmoApprovalGreetingNoName();
    }

    void gruss()
    {
        QFETCH(QString, name);
        QFETCH(QString, gruss);
        oeffnen(name);
        QCOMPARE(text("freigabe-gruss"), gruss);
        QCOMPARE(text("freigabe-zeile1"), AppLocalizations::get().kelmoApprovalGladToSeeYou());
        QCOMPARE(text("freigabe-zeile2"), AppLocalizations::get().kelmoApprovalCheckingForSafety());
    }

    void ersteAbfrageNachDreiSekunden()
    {
        oeffnen();
        m_uhr->vorspulen(2999);
        QTest::qWait(20);
        QCOMPARE(m_server->anfragenAn(kPruefen).size(), 0);
        m_uhr->vorspulen(1);
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn(kPruefen).size() == 1; }));
        const Json body = *json::parsen(m_server->anfragenAn(kPruefen)[0].body);
        QCOMPARE(json::text(body, "request_token"), std::optional<QString>("r-1"));
        naechsteAbfrage(1);
        QCOMPARE(m_server->anfragenAn(kPruefen).size(), 2);
        QCOMPARE(m_dialog->status(), Status::waiting);
    }

    void entscheidung_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("uebergeben");
        // The button the member answers a denial or an expiry with.
        QTest::addColumn<QByteArray>("taste");
        QTest::newRow("approved inside data")
            << QByteArray(R"({"success":true,"data":{"status":"approved","token":"t","user":{"name":"A"}}})")
            << int(Status::approved) << QByteArray(R"({"status":"approved","token":"t","user":{"name":"A"}})")
            << QByteArray();
        QTest::newRow("approved inside data, complete")
            << QByteArray(R"({"success":true,"data":{"status":"approved","token":"t",)"
                          R"("user":{"name":"A","mitgliedernummer":"M1"}}})")
            << int(Status::approved)
            << QByteArray(R"({"status":"approved","token":"t","user":{"name":"A","mitgliedernummer":"M1"}})")
            << QByteArray();
        QTest::newRow("approved without data")
            << QByteArray(R"({"status":"approved","token":"t"})") << int(Status::approved)
            << QByteArray(R"({"status":"approved","token":"t"})") << QByteArray();
        QTest::newRow("denied") << QByteArray(R"({"status":"denied"})") << int(Status::denied) << QByteArray()
                                << QByteArray("freigabe-zu");
        QTest::newRow("expired") << QByteArray(R"({"data":{"status":"expired"}})") << int(Status::expired)
                                 << QByteArray() << QByteArray("freigabe-erneut");
        QTest::newRow("expired, closed") << QByteArray(R"({"data":{"status":"expired"}})") << int(Status::expired)
                                         << QByteArray() << QByteArray("freigabe-zu");
        QTest::newRow("other status waits") << QByteArray(R"({"status":"offen"})") << int(Status::waiting)
                                            << QByteArray() << QByteArray();
        QTest::newRow("no status waits") << QByteArray(R"({"success":true})") << int(Status::waiting) << QByteArray()
                                         << QByteArray();
        QTest::newRow("no JSON waits") << QByteArray("<html>") << int(Status::waiting) << QByteArray()
                                       << QByteArray();
    }

    void entscheidung()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QByteArray, uebergeben);
        QFETCH(QByteArray, taste);
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(antwort));
        oeffnen();
        naechsteAbfrage(0);
        QTRY_COMPARE(int(m_dialog->status()), status);
        if (status == int(Status::waiting)) {
            QVERIFY(!knopf("freigabe-countdown")->isHidden());
            QVERIFY(!m_antwort->fertig());
            return;
        }
        // A decision stops everything: no more polls, no more counting.
        const int gestellt = m_server->anfragenAn(kPruefen).size();
        const int rest = m_dialog->remainingSeconds();
        m_uhr->vorspulen(1399);
        QTest::qWait(20);
        QCOMPARE(m_server->anfragenAn(kPruefen).size(), gestellt);
        QCOMPARE(m_dialog->remainingSeconds(), rest);
        QVERIFY(knopf("freigabe-countdown")->isHidden());
        QVERIFY(knopf("freigabe-gruss")->isHidden());
        // A decision shows until the handover or the member's answer.
        QVERIFY(!m_antwort->fertig());
        QCOMPARE(m_nav->depth(), 2);
        if (status == int(Status::approved)) {
            QCOMPARE(text("freigabe-zeile1"), AppLocalizations::get().kelmoApprovalSuccess());
            QVERIFY(knopf("freigabe-anruf")->isHidden());
            m_uhr->vorspulen(1);
            QVERIFY(endeteMit(Art::approved));
            QCOMPARE(m_antwort->wert()->freigabe, FreigabeUebergabe::ausJson(*json::parsen(uebergeben)));
            QCOMPARE(m_antwort->wert()->freigabe.mitMitglied, uebergeben.contains("user"));
            QCOMPARE(m_nav->depth(), 1);
        } else if (status == int(Status::denied)) {
            QCOMPARE(text("freigabe-zeile1"), AppLocalizations::get().kelmoApprovalDenied());
            QVERIFY(!knopf("freigabe-anruf")->isHidden());
            QVERIFY(knopf("freigabe-erneut")->isHidden());
            QCOMPARE(abstand("freigabe-anruf", "freigabe-zu"), 10);
            QTest::mouseClick(knopf(taste.constData()), Qt::LeftButton);
            QVERIFY(endeteMit(Art::denied));
        } else {
            QCOMPARE(text("freigabe-zeile1"), AppLocalizations::get().kelmoApprovalExpired());
            QCOMPARE(abstand("freigabe-anruf", "freigabe-erneut"), 8);
            QCOMPARE(abstand("freigabe-erneut", "freigabe-zu"), 4);
            QTest::mouseClick(knopf(taste.constData()), Qt::LeftButton);
            QVERIFY(endeteMit(Art::expired));
        }
    }

    void countdown()
    {
        oeffnen();
        auto* zeit = m_dialog->findChild<QLabel*>("freigabe-zeit");
        QCOMPARE(zeit->text(), QStringLiteral("05:00"));
        QCOMPARE(zeit->palette().color(QPalette::WindowText), QColor(Qt::white));
        m_uhr->vorspulen(240 * 1000);
        QCOMPARE(zeit->text(), QStringLiteral("01:00"));
        QCOMPARE(zeit->palette().color(QPalette::WindowText), QColor(Qt::white));
        m_uhr->vorspulen(1000);
        QCOMPARE(zeit->text(), QStringLiteral("00:59"));
        QCOMPARE(zeit->palette().color(QPalette::WindowText), AppColorsX::colors().warning);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("freigabe-knapp-light.png")));
        QCOMPARE(m_dialog->status(), Status::waiting);
        m_uhr->vorspulen(58 * 1000);
        QCOMPARE(m_dialog->status(), Status::waiting);
        // The 300th step: the request counts as expired, whatever the server says.
        m_uhr->vorspulen(1000);
        QCOMPARE(m_dialog->remainingSeconds(), 0);
        QCOMPARE(m_dialog->status(), Status::expired);
        QVERIFY(!knopf("freigabe-erneut")->isHidden());
        QCOMPARE(m_dialog->findChild<KelmoNachLinks*>("freigabe-figur")->icon(), QStringLiteral("schedule"));
        QTest::qWait(30);
        const int gestellt = m_server->anfragenAn(kPruefen).size();
        m_uhr->vorspulen(6000);
        QTest::qWait(20);
        QCOMPARE(m_server->anfragenAn(kPruefen).size(), gestellt);
    }

    void erklaerungNachFuenfzehnSekunden()
    {
        oeffnen();
        m_uhr->vorspulen(14999);
        QVERIFY(!m_dialog->showExplanation());
        QVERIFY(knopf("freigabe-erklaerung")->isHidden());
        m_uhr->vorspulen(1);
        QVERIFY(m_dialog->showExplanation());
        QVERIFY(!knopf("freigabe-erklaerung")->isHidden());
    }

    void schliessenWaehrendDerUebergabe()
    {
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(R"({"status":"approved","token":"t"})"));
        oeffnen();
        naechsteAbfrage(0);
        QTRY_COMPARE(m_dialog->status(), Status::approved);
        m_uhr->vorspulen(700);
        QTest::mouseClick(knopf("freigabe-schliessen"), Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 1);
        m_uhr->vorspulen(2000);
        // Closed by the member: the approval is not handed on.
        QVERIFY(endeteMit(Art::geschlossen));
        QCOMPARE(m_antwort->wert()->freigabe, FreigabeUebergabe{});
    }

    void schliessenWaehrendDesWartens()
    {
        oeffnen();
        QTest::mouseClick(knopf("freigabe-schliessen"), Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 1);
        m_uhr->vorspulen(10000);
        QTest::qWait(20);
        QCOMPARE(m_server->anfragenAn(kPruefen).size(), 0);
        QVERIFY(endeteMit(Art::geschlossen));
    }

    void anrufKarte()
    {
        auto oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(oeffner);
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(R"({"status":"denied"})"));
        oeffnen();
        naechsteAbfrage(0);
        QTRY_COMPARE(m_dialog->status(), Status::denied);
        QTest::mouseClick(knopf("freigabe-anruf"), Qt::LeftButton);
        QCOMPARE(oeffner->geoeffnet, QList<QUrl>{QUrl("tel:+4930000000000")});
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("waiting-light") << false << QByteArray();
        QTest::newRow("waiting-dark") << true << QByteArray();
        QTest::newRow("approved-light") << false << QByteArray(R"({"status":"approved"})");
        QTest::newRow("denied-dark") << true << QByteArray(R"({"status":"denied"})");
        QTest::newRow("expired-light") << false << QByteArray(R"({"status":"expired"})");
        QTest::newRow("expired-dark") << true << QByteArray(R"({"status":"expired"})");
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(QByteArray, antwort);
        test::themaSetzen(dunkel);
        m_nav->setRoot(new LoginPage);
        if (!antwort.isEmpty())
            m_server->antworte("POST", kPruefen, TestServer::Antwort::json(antwort));
        oeffnen();
        if (antwort.isEmpty()) {
            m_uhr->vorspulen(15000);
            QTest::qWait(30);
        } else {
            naechsteAbfrage(0);
            QTRY_VERIFY(m_dialog->status() != Status::waiting);
        }
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("freigabe-%1.png").arg(QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestApprovalWaitingDialog)
#include "test_approvalwaitingdialog.moc"
