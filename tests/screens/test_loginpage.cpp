#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeAnmeldung.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "Tastaturweg.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/AbschiedSeite.h"
#include "screens/LoginPage.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/account/Anmeldung.h"
#include "services/api/ApiService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "toolkit/Animation.h"
#include "utils/Ziellinie.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"
#include "widgets/welcome/KelmoLoginCoach.h"

#include <QApplication>
#include <QLabel>
#include <QCoroSignal>
#include <QLineEdit>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");
const QString kPruefen = QStringLiteral("/api/auth/check_approval.php");

QByteArray j(const Json& wert)
{
    return json::schreiben(wert);
}

Json freigabeNoetig(bool mitName = false)
{
    Json d{{"auto_approved", false}, {"request_token", "r-9"}, {"expires_at", "2026-03-02 10:05:00"}};
    if (mitName)
        d["member_name"] = "Anna Maria";
    return {{"success", true}, {"data", d}};
}

} // namespace

class TestLoginPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::unique_ptr<Navigator> m_nav;
    QPointer<LoginPage> m_seite;

    // The page on top of a start screen, as the welcome panel opens it.
    void oeffnen(QSize groesse = {1280, 800})
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(groesse);
        auto* start = new QWidget;
        start->setObjectName("start");
        m_nav->setRoot(start);
        m_seite = new LoginPage;
        m_nav->push(m_seite);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
    }

    void eingeben(const QString& ziffern, const QString& prefix = QStringLiteral("M"))
    {
        m_seite->findChild<QLineEdit*>("login-prefix")->setText(prefix);
        m_seite->findChild<QLineEdit*>("login-ziffern")->setText(ziffern);
        QTest::mouseClick(m_seite->findChild<QWidget*>("login-submit"), Qt::LeftButton);
    }

    QString fehler() { return m_seite ? m_seite->errorMessage().value_or(QStringLiteral("<none>")) : "<gone>"; }
    QString coach() { return m_seite->findChild<QLabel*>("coach-nachricht")->text(); }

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
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void init()
    {
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        m_server->leeren();
        test::themaSetzen(false);
    }

    void cleanup()
    {
        m_nav.reset();
        Dienste::setze<Anmeldung>(nullptr);
        test::abwarten(Dienste::hole<ApiService>().clearTokens());
    }

    // By keys: the page opens with the focus in the number field, Tab goes on in reading
    // order past nothing unseen, each stop shows its focus; the forgotten-number panel
    // comes without moving the field.
    void tastatur()
    {
        oeffnen();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        auto* ziffern = m_seite->findChild<QLineEdit*>("login-ziffern");
        QCOMPARE(QApplication::focusWidget(), ziffern);
        const test::Tastaturweg weg = test::tastaturWeg(m_nav.get());
        QVERIFY2(weg, qPrintable(weg.fehler.join(u'\n')));
        QStringList namen;
        for (const auto& w : weg.stopps)
            namen << (w ? w->objectName() : QStringLiteral("?"));
        QVERIFY2(namen.value(0) == QLatin1String("login-submit"), qPrintable(namen.join(u' ')));
        QVERIFY2(namen.indexOf(QStringLiteral("login-zurueck")) < namen.indexOf(QStringLiteral("login-prefix")),
                 qPrintable(namen.join(u' ')));
        QCOMPARE(namen.last(), QStringLiteral("login-prefix"));
        QCOMPARE(QApplication::focusWidget(), ziffern);

        auto* panel = m_seite->findChild<QWidget*>("coach-vergessen");
        QVERIFY(!panel->isVisible());
        const QPoint vorher = ziffern->mapTo(m_nav.get(), QPoint(0, 0));
        m_uhr->vorspulen(8000);
        QTRY_VERIFY(panel->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(ziffern->mapTo(m_nav.get(), QPoint(0, 0)), vorher);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("login-tastatur.png")));
    }

    void nurLeerzeichenSendetNichts()
    {
        oeffnen();
        m_seite->findChild<QLineEdit*>("login-ziffern")->setText("12345");
        auto t = m_seite->login(); // the page's own action, with an empty text
        QCOMPARE(m_seite->controllerText(), QString());
        QVERIFY(!m_seite->isLoading());
        QTest::qWait(30);
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
    }

    void fehlertexte_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("text");
        QTest::newRow("refusal without message") << 200 << j({{"success", false}}) << "Anmeldung fehlgeschlagen";
        QTest::newRow("refusal with message") << 200 << j({{"success", false}, {"message", "Unbekannte Nummer"}})
                                              << "Unbekannte Nummer";
        QTest::newRow("auto-approved without user")
            << 200 << j({{"success", true}, {"data", {{"auto_approved", true}, {"token", "t"}}}}) << "Login-Fehler";
        QTest::newRow("no request_token") << 200 << j({{"success", true}, {"data", {{"auto_approved", false}}}})
                                          << AppLocalizations::get().errorUnexpected();
        QTest::newRow("auto-approved without token")
            << 200
            << j({{"success", true}, {"auto_approved", true}, {"user", {{"name", "A"}, {"mitgliedernummer", "M1"}}}})
            << AppLocalizations::get().errorUnexpected();
        QTest::newRow("payload not an object") << 200 << j({{"success", true}, {"data", "nein"}})
                                               << AppLocalizations::get().errorUnexpected();
        QTest::newRow("no JSON (fallback reply)") << 500 << QByteArray("<html>") << "Request failed";
        QTest::newRow("farewell with empty token")
            << 200
            << j({{"success", false},
                  {"message", "Mitgliedschaft beendet"},
                  {"austritt_modus", true},
                  {"austritt_token", ""},
                  {"austritt", {{"status", "x"}, {"ausgetreten", true}}}})
            << "Mitgliedschaft beendet";
        // A 2 MB refusal is shown cut; the label stays small.
        const QString riesig = QStringLiteral("Abgelehnt ") + QString(2 * 1024 * 1024, QLatin1Char('x'));
        QTest::newRow("2 MB refusal") << 200 << j({{"success", false}, {"message", riesig.toStdString()}})
                                      << riesig.left(298) + QStringLiteral(" …");
    }

    void fehlertexte()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, text);
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(antwort, status));
        oeffnen();
        eingeben("12345", "m");
        QCOMPARE(m_seite->controllerText(), QStringLiteral("M12345"));
        QVERIFY(m_seite->isLoading());
        QCOMPARE(coach(), AppLocalizations::get().kelmoLoginLoading());
        QTRY_VERIFY(!m_seite->isLoading());
        QCOMPARE(fehler(), text);
        QCOMPARE(m_seite->findChild<QLabel*>("login-fehler-text")->text(), text);
        QCOMPARE(coach(), AppLocalizations::get().kelmoLoginError());
        QVERIFY(m_seite->findChild<KelmoLoginCoach*>()->revealed());
        // Nothing stored, nothing opened.
        QVERIFY(m_speicher->inhalt().isEmpty());
        QCOMPARE(m_nav->depth(), 2);
        const Json body = *json::parsen(m_server->anfragenAn(kAnfrage)[0].body);
        QCOMPARE(json::text(body, "mitgliedernummer"), std::optional<QString>("M12345"));
        QVERIFY(json::text(body, "device_id"));
    }

    void sofortAngemeldet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::newRow("three words") << "Anna Maria Muster" << "Anna";
        QTest::newRow("one word") << "Kelmo" << "Kelmo";
        QTest::newRow("empty name") << "" << "";
    }

    void sofortAngemeldet()
    {
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        m_server->antworte(
            "POST", kAnfrage,
            TestServer::Antwort::json(j({{"success", true},
                                         {"auto_approved", true},
                                         {"token", "tok-7"},
                                         {"user", {{"name", json::s(name)}, {"mitgliedernummer", "M12345"}}}})));
        oeffnen();
        eingeben("12345");
        QTRY_VERIFY(m_seite->foundFirstName().has_value());
        QCOMPARE(*m_seite->foundFirstName(), vorname);
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(coach(), vorname.isEmpty() ? t.kelmoLoginFoundPlain() : t.kelmoLoginFoundNamed(vorname));
        QCOMPARE(m_speicher->inhalt().value("approval_mitgliedernummer"), QStringLiteral("M12345"));
        QCOMPARE(m_speicher->inhalt().value("access_token"), QStringLiteral("tok-7"));
        QVERIFY(!m_speicher->inhalt().contains("refresh_token"));
        // No second request while the coach greets.
        QTest::mouseClick(m_seite->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        m_uhr->vorspulen(699);
        QCOMPARE(m_nav->current(), m_seite.data());
        m_uhr->vorspulen(1);
        auto* d = qobject_cast<MitgliedDashboard*>(m_nav->current());
        QVERIFY(d);
        QCOMPARE(d->name(), name);
        QCOMPARE(d->email(), QString());
        QCOMPARE(d->status(), QStringLiteral("active"));
        // Every screen below is gone: back cannot return.
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(!m_nav->pop());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
    }

    void freigabeDurchVorstand_data()
    {
        QTest::addColumn<bool>("mitName");
        QTest::addColumn<QString>("gruss");
        QTest::newRow("member name") << true << AppLocalizations::get().kelmoApprovalGreeting("Anna");
        QTest::newRow("without member_name: the number") << false
                                                         << AppLocalizations::get().kelmoApprovalGreeting("M12345");
    }

    void freigabeDurchVorstand()
    {
        QFETCH(bool, mitName);
        QFETCH(QString, gruss);
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(j(freigabeNoetig(mitName))));
        m_server->antworte("POST", kPruefen,
                           TestServer::Antwort::json(j({{"success", true},
                                                        {"data",
                                                         {{"status", "approved"},
                                                          {"token", "tok-8"},
                                                          {"refresh_token", "ref-8"},
                                                          {"approval_token", "ap-8"},
                                                          {"user",
                                                           {{"name", "Anna Maria"},
                                                            {"mitgliedernummer", "M12345"},
                                                            {"email", "a@example.org"},
                                                            {"status", "aktiv"}}}}}})));
        oeffnen();
        eingeben("12345");
        QTRY_COMPARE(m_nav->depth(), 3);
        auto* dialog = qobject_cast<ApprovalWaitingDialog*>(m_nav->current());
        QVERIFY(dialog);
        QCOMPARE(m_nav->routen().last().art, Route::Art::dialog);
        // The page waits idle below the dialog.
        QVERIFY(!m_seite->isLoading());
        QCOMPARE(dialog->findChild<QLabel*>("freigabe-gruss")->text(), gruss);
        m_uhr->vorspulen(3000);
        QTRY_COMPARE(dialog->status(), ApprovalWaitingDialog::Status::approved);
        m_uhr->vorspulen(1400);
        QTRY_COMPARE(m_nav->depth(), 2);
        QTRY_VERIFY(m_seite->foundFirstName().has_value());
        QCOMPARE(*m_seite->foundFirstName(), QStringLiteral("Anna"));
        QCOMPARE(m_speicher->inhalt().value("approval_token"), QStringLiteral("ap-8"));
        QCOMPARE(m_speicher->inhalt().value("approval_mitgliedernummer"), QStringLiteral("M12345"));
        QCOMPARE(m_speicher->inhalt().value("refresh_token"), QStringLiteral("ref-8"));
        m_uhr->vorspulen(700);
        auto* d = qobject_cast<MitgliedDashboard*>(m_nav->current());
        QVERIFY(d);
        QCOMPARE(d->email(), QStringLiteral("a@example.org"));
        QCOMPARE(d->status(), QStringLiteral("aktiv"));
        QCOMPARE(m_nav->depth(), 1);
    }

    void entscheidungOhneAnmeldung_data()
    {
        QTest::addColumn<QByteArray>("pruefung");
        QTest::addColumn<QString>("text");
        QTest::newRow("denied") << j({{"status", "denied"}}) << "Login-Anfrage wurde abgelehnt.";
        QTest::newRow("expired") << j({{"status", "expired"}}) << "Anfrage abgelaufen. Bitte erneut versuchen.";
        // Mended: a staff approval the client cannot use is said so, and nothing is stored.
        QTest::newRow("approved without token")
            << j({{"status", "approved"}, {"user", {{"name", "A"}, {"mitgliedernummer", "M12345"}}}})
            << AppLocalizations::get().errorUnexpected();
        QTest::newRow("approved without user") << j({{"status", "approved"}, {"token", "t"}}) << "Login-Fehler";
    }

    void entscheidungOhneAnmeldung()
    {
        QFETCH(QByteArray, pruefung);
        QFETCH(QString, text);
        test::abwarten(m_speicher->schreiben("approval_mitgliedernummer", "M54321"));
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(j(freigabeNoetig())));
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(pruefung));
        oeffnen();
        // A stored number starts the sign-in at once.
        QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QCOMPARE(m_seite->controllerText(), QStringLiteral("M54321"));
        QTRY_COMPARE(m_nav->depth(), 3);
        auto* dialog = qobject_cast<ApprovalWaitingDialog*>(m_nav->current());
        m_uhr->vorspulen(3000);
        QTRY_VERIFY(dialog->status() != ApprovalWaitingDialog::Status::waiting);
        if (dialog->status() == ApprovalWaitingDialog::Status::approved)
            m_uhr->vorspulen(1400);
        else
            QTest::mouseClick(dialog->findChild<QWidget*>("freigabe-zu"), Qt::LeftButton);
        QTRY_COMPARE(m_nav->depth(), 2);
        QTRY_COMPARE(fehler(), text);
        QCOMPARE(m_seite->findChild<QLabel*>("login-fehler-text")->text(), text);
        // What an earlier sign-in stored stays; nothing new is written.
        QCOMPARE(m_speicher->inhalt().keys(), QStringList{"approval_mitgliedernummer"});
        QCOMPARE(m_speicher->inhalt().value("approval_mitgliedernummer"), QStringLiteral("M54321"));
        m_uhr->vorspulen(1000);
        QCOMPARE(m_nav->depth(), 2);
    }

    void freigabeAbgebrochen_data()
    {
        QTest::addColumn<QByteArray>("pruefung");
        QTest::addColumn<int>("nachMs");
        QTest::newRow("closed while waiting") << j({{"status", "pending"}}) << 0;
        QTest::newRow("closed during the handover")
            << j({{"status", "approved"},
                  {"token", "tok-8"},
                  {"user", {{"name", "Anna Maria"}, {"mitgliedernummer", "M12345"}}}})
            << 700;
    }

    // Closing the dialog drops the request: no message, nothing stored, the page signs in again.
    void freigabeAbgebrochen()
    {
        QFETCH(QByteArray, pruefung);
        QFETCH(int, nachMs);
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(j(freigabeNoetig())));
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(pruefung));
        oeffnen();
        eingeben("12345");
        QTRY_COMPARE(m_nav->depth(), 3);
        auto* dialog = qobject_cast<ApprovalWaitingDialog*>(m_nav->current());
        QVERIFY(dialog);
        if (nachMs > 0) {
            m_uhr->vorspulen(3000);
            QTRY_COMPARE(dialog->status(), ApprovalWaitingDialog::Status::approved);
            m_uhr->vorspulen(nachMs);
        }
        QTest::mouseClick(dialog->findChild<QWidget*>("freigabe-schliessen"), Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 2);
        m_uhr->vorspulen(3000);
        QTest::qWait(30);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(fehler(), QStringLiteral("<none>"));
        QVERIFY(!m_seite->isLoading());
        QVERIFY(!m_seite->foundFirstName());
        QVERIFY(m_speicher->inhalt().isEmpty());
        eingeben("12345");
        QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 2);
        QTRY_COMPARE(m_nav->depth(), 3);
    }

    // Mended: while a request runs, neither the button nor the done key sends another.
    void einAnfrageZurZeit()
    {
        TestServer::Antwort langsam = TestServer::Antwort::json(j({{"success", false}, {"message", "nein"}}));
        langsam.verzoegerungMs = 300;
        m_server->antworte("POST", kAnfrage, langsam);
        oeffnen();
        eingeben("12345");
        QVERIFY(m_seite->isLoading());
        QTest::mouseClick(m_seite->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        auto* ziffern = m_seite->findChild<QLineEdit*>("login-ziffern");
        QTest::keyClick(ziffern, Qt::Key_Return);
        auto nochmal = m_seite->login();
        QTRY_VERIFY(!m_seite->isLoading());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QCOMPARE(fehler(), QStringLiteral("nein"));
    }

    // A first start can reach this page while the start-up still registers the device: the
    // sign-in needs its key and waits for that step here, in the page's busy state.
    void wartetAufDasGeraet()
    {
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(j({{"success", false}, {"message", "nein"}})));
        norvana::detail::Ziellinie geraet;
        std::function<QCoro::Task<bool>()> warten = [&geraet]() -> QCoro::Task<bool> {
            auto ende = qCoro(&geraet, &norvana::detail::Ziellinie::erreicht);
            co_await ende;
            co_return true;
        };
        auto schritt = StartupDiagnostics::stepWithTimeout<bool>(StartupDiagnostics::geraeteSchritt(),
                                                                 std::chrono::seconds(15), warten);
        oeffnen();
        eingeben("12345");
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QVERIFY(m_seite->isLoading());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
        emit geraet.erreicht();
        QTRY_VERIFY(!m_seite->isLoading());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QCOMPARE(fehler(), QStringLiteral("nein"));
        QCOMPARE(test::abwarten(std::move(schritt)), std::optional<bool>(true));
    }

    void abschied()
    {
        m_server->antworte("POST", kAnfrage,
                           TestServer::Antwort::json(j({{"success", false},
                                                        {"austritt_modus", true},
                                                        {"austritt_token", "tok"},
                                                        {"austritt",
                                                         {{"status", "ausgetreten"},
                                                          {"ausgetreten", true},
                                                          {"zum", "2025-12-31"}}}})));
        oeffnen();
        eingeben("12345");
        QTRY_VERIFY(qobject_cast<AbschiedSeite*>(m_nav->current()));
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(m_speicher->inhalt().isEmpty());
    }

    // The page only goes where the sign-in's result says.
    void wegeNachErgebnis_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("mitMeldung");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<QString>("text");
        using A = AnmeldeErgebnis::Art;
        QTest::newRow("signed in") << int(A::angemeldet) << false << "MitgliedDashboard" << 1 << "<none>";
        QTest::newRow("approval needed") << int(A::freigabeNoetig) << false << "ApprovalWaitingDialog" << 3 << "<none>";
        QTest::newRow("farewell") << int(A::abschied) << false << "AbschiedSeite" << 1 << "<none>";
        QTest::newRow("refused") << int(A::fehler) << true << "LoginPage" << 2 << "Nummer unbekannt";
        QTest::newRow("failed") << int(A::fehler) << false << "LoginPage" << 2
                                << AppLocalizations::get().errorUnexpected();
    }

    void wegeNachErgebnis()
    {
        QFETCH(int, art);
        QFETCH(bool, mitMeldung);
        QFETCH(QString, ziel);
        QFETCH(int, tiefe);
        QFETCH(QString, text);
        auto fake = std::make_shared<test::FakeAnmeldung>();
        fake->ergebnis = test::FakeAnmeldung::derArt(AnmeldeErgebnis::Art(art), mitMeldung);
        Dienste::setze<Anmeldung>(fake);
        oeffnen();
        eingeben("12345");
        QCOMPARE(fake->nummern, QStringList{"M12345"});
        if (AnmeldeErgebnis::Art(art) == AnmeldeErgebnis::Art::angemeldet) {
            QTRY_COMPARE(m_seite->foundFirstName(), std::optional<QString>("Berta"));
            QCOMPARE(m_nav->current(), m_seite.data());
            m_uhr->vorspulen(700);
        }
        QTRY_COMPARE(m_nav->depth(), tiefe);
        QCOMPARE(QString::fromLatin1(m_nav->current()->metaObject()->className()).section("::", -1), ziel);
        QCOMPARE(fehler(), m_seite ? text : QStringLiteral("<gone>"));
        if (auto* d = qobject_cast<MitgliedDashboard*>(m_nav->current())) {
            QCOMPARE(d->name(), QStringLiteral("Berta Beispiel"));
            QCOMPARE(d->email(), QStringLiteral("b@example.org"));
            QCOMPARE(d->status(), QStringLiteral("aktiv"));
        }
        if (auto* dialog = qobject_cast<ApprovalWaitingDialog*>(m_nav->current()))
            QCOMPARE(dialog->findChild<QLabel*>("freigabe-gruss")->text(),
                     AppLocalizations::get().kelmoApprovalGreeting("Berta"));
        // The fake stands in for everything: the page itself stores nothing and asks no server.
        QVERIFY(m_speicher->inhalt().isEmpty());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
    }

    // The remembered number signs in by itself, except on the page shown after a session ended.
    void gemerkteNummer_data()
    {
        QTest::addColumn<bool>("nachAbmeldung");
        QTest::addColumn<QStringList>("angemeldet");
        QTest::newRow("start") << false << QStringList{QStringLiteral("M12345")};
        QTest::newRow("after the session ended") << true << QStringList{};
    }
    void gemerkteNummer()
    {
        QFETCH(bool, nachAbmeldung);
        QFETCH(QStringList, angemeldet);
        auto fake = std::make_shared<test::FakeAnmeldung>();
        fake->nummer = QStringLiteral("M12345");
        fake->ergebnis = test::FakeAnmeldung::derArt(AnmeldeErgebnis::Art::freigabeNoetig);
        Dienste::setze<Anmeldung>(fake);
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(new QWidget);
        m_seite = nachAbmeldung ? new LoginPage(LoginPage::Start::nachAbmeldung) : new LoginPage;
        m_nav->push(m_seite);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        if (!angemeldet.isEmpty())
            QTRY_COMPARE(fake->nummern, angemeldet);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(fake->nummern, angemeldet);
    }

    void zurueck()
    {
        oeffnen();
        QTest::mouseClick(m_seite->findChild<QWidget*>("login-zurueck"), Qt::LeftButton);
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->current()->objectName(), QStringLiteral("start"));
    }

    // After a session ended the page is the only route: its back arrow (clicked, Space,
    // Escape) opens the welcome screen, which signs the remembered number in no more.
    void zurueckNachAbmeldung_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("click") << "klick";
        QTest::newRow("Space") << "leertaste";
        QTest::newRow("Escape") << "escape";
    }
    void zurueckNachAbmeldung()
    {
        QFETCH(QString, wie);
        auto fake = std::make_shared<test::FakeAnmeldung>();
        fake->nummer = QStringLiteral("M12345");
        Dienste::setze<Anmeldung>(fake);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1280, 800);
        m_seite = new LoginPage(LoginPage::Start::nachAbmeldung);
        m_nav->pushAndRemoveUntil(m_seite, Navigator::keine());
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), 1);
        auto* pfeil = m_seite->findChild<QWidget*>("login-zurueck");
        if (wie == QLatin1String("klick")) {
            QTest::mouseClick(pfeil, Qt::LeftButton);
        } else {
            pfeil->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pfeil, wie == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Space);
        }
        QTRY_COMPARE(m_nav->current() ? m_nav->current()->objectName() : QString(), QStringLiteral("welcome"));
        QCOMPARE(m_nav->depth(), 1);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QVERIFY(fake->nummern.isEmpty());
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("light") << false << "" << QSize(1280, 800);
        QTest::newRow("dark") << true << "" << QSize(1280, 800);
        QTest::newRow("light-error") << false << "fehler" << QSize(1280, 800);
        QTest::newRow("dark-error-open") << true << "offen" << QSize(1280, 800);
        QTest::newRow("light-found") << false << "gefunden" << QSize(1280, 800);
        QTest::newRow("light-narrow-error") << false << "fehler" << QSize(390, 800);
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, zustand);
        QFETCH(QSize, groesse);
        test::themaSetzen(dunkel);
        if (zustand == "gefunden")
            m_server->antworte(
                "POST", kAnfrage,
                TestServer::Antwort::json(j({{"success", true},
                                             {"auto_approved", true},
                                             {"token", "t"},
                                             {"user", {{"name", "Anna Maria"}, {"mitgliedernummer", "M1"}}}})));
        else
            m_server->antworte(
                "POST", kAnfrage,
                TestServer::Antwort::json(j({{"success", false}, {"message", "Mitgliedsnummer unbekannt"}})));
        oeffnen(groesse);
        if (!zustand.isEmpty()) {
            eingeben("12345");
            QTRY_VERIFY(!m_seite->isLoading());
        }
        if (zustand == "offen")
            QTest::mouseClick(m_seite->findChild<QWidget*>("coach-vergessen-kopf"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("anmeldung-%1.png").arg(QTest::currentDataTag())));
        if (zustand == "gefunden")
            m_uhr->vorspulen(700);
    }
};

QTEST_MAIN(TestLoginPage)
#include "test_loginpage.moc"
