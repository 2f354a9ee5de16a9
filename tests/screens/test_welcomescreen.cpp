#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeAnmeldung.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "Tastaturweg.h"

#include "l10n/AppLocalizations.h"
#include "models/AntragZiel.h"
#include "screens/AbschiedSeite.h"
#include "screens/LoginPage.h"
#include "screens/MitgliedDashboard.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/WelcomeScreen.h"
#include "screens/WizardFinalScreen.h"
#include "screens/WizardScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/account/Anmeldung.h"
#include "services/wizard/WizardService.h"
#include "services/api/ApiService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/Zeitgeber.h"
#include "widgets/welcome/FortsetzenBanner.h"
#include "widgets/welcome/Fusszeile.h"
#include "widgets/welcome/KelmoAvatar.h"
#include "widgets/welcome/KelmoWelcome.h"
#include "widgets/welcome/NamensBand.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>

#include <norvana/BuildSettings.h>

using namespace norvana;
using test::TestServer;

namespace {

const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");

// The version arrives when the test clock has moved on by 50 ms.
class LangsamesPaket final : public PaketInfo
{
public:
    QCoro::Task<QString> version() override
    {
        auto aufgabe = Zeitgeber::warten(50);
        co_await aufgabe;
        co_return QStringLiteral("1.2.3");
    }
};

class TestWizard final : public WizardService
{
public:
    std::optional<WizardStatusProbe> probe;
    bool unterdrueckt = false;
    int freigegeben = 0;
    bool langsam = false; // answers after 1 s on the test clock

    QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus() override
    {
        if (langsam) {
            auto aufgabe = Zeitgeber::warten(1000);
            co_await aufgabe;
        }
        auto kopie = probe;
        co_return kopie;
    }
    bool isAutoResumeSuppressed() override { return unterdrueckt; }
    QCoro::Task<> clearAutoResumeSuppression() override
    {
        unterdrueckt = false;
        ++freigegeben;
        co_return;
    }
};

WizardStatusProbe probeMit(std::optional<QString> status, std::optional<qint64> userId, bool geprueft = false,
                           std::optional<QString> nummer = std::nullopt)
{
    WizardStatusProbe p;
    p.status = std::move(status);
    p.userId = userId;
    p.anyReviewed = geprueft;
    p.mitgliedernummer = std::move(nummer);
    return p;
}

QByteArray antwortBody(const Json& j)
{
    return json::schreiben(j);
}

} // namespace

class TestWelcomeScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::shared_ptr<SpeicherEinstellungen> m_prefs;
    std::shared_ptr<test::FakeAdressOeffner> m_oeffner;
    std::shared_ptr<TestWizard> m_wizard;

    // A root navigator with a fresh welcome screen; waits for its start-up to end.
    std::unique_ptr<Navigator> zeigen(QSize groesse = {1280, 800}, bool warten = true)
    {
        auto nav = std::make_unique<Navigator>();
        nav->resize(groesse);
        nav->setRoot(new WelcomeScreen);
        nav->show();
        if (!QTest::qWaitForWindowExposed(nav.get()))
            return nav;
        if (warten) {
            (void)QTest::qWaitFor([&] {
                auto* w = qobject_cast<WelcomeScreen*>(nav->current());
                return !w || !w->checking();
            });
            // The page is built when the loading view gives way to it: its layouts run next.
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
        }
        return nav;
    }

private slots:
    void initTestCase()
    {
        // One clock for the whole run: the process's REST client keeps timers on it.
        m_uhr = std::make_unique<test::FakeUhr>();
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void init()
    {
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        m_prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(m_prefs);
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        m_oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(m_oeffner);
        Plattform::setze<PaketInfo>(PaketInfo::standard());
        m_wizard = std::make_shared<TestWizard>();
        m_wizard->probe.reset();
        m_wizard->unterdrueckt = false;
        m_wizard->freigegeben = 0;
        m_wizard->langsam = false;
        Dienste::setze<WizardService>(m_wizard);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_server->leeren();
        test::themaSetzen(false);
    }

    void cleanup()
    {
        Dienste::setze<WizardService>(nullptr);
        Dienste::setze<Anmeldung>(nullptr);
    }

    void antragZielTabelle_data()
    {
        QTest::addColumn<bool>("geprueft");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("userId"); // 0: none
        QTest::addColumn<int>("ziel");
        const int nichts = int(AntragZiel::nichts), status = int(AntragZiel::statusseite),
                  formular = int(AntragZiel::formular);
        QTest::newRow("neu reviewed, no id") << true << "neu" << qint64(0) << formular;
        QTest::newRow("neu not reviewed, id 7") << false << "neu" << qint64(7) << status;
        QTest::newRow("neu not reviewed, no id") << false << "neu" << qint64(0) << nichts;
        QTest::newRow("no status") << false << "<none>" << qint64(0) << formular;
        QTest::newRow("no status, reviewed, id") << true << "<none>" << qint64(7) << formular;
        QTest::newRow("verifizierung with id") << false << "verifizierung" << qint64(3) << status;
        QTest::newRow("verifizierung reviewed, no id") << true << "verifizierung" << qint64(0) << nichts;
        QTest::newRow("parent consent with id") << false << "waiting_for_parent_consent" << qint64(3) << status;
        QTest::newRow("nicht_verifiziert") << false << "nicht_verifiziert" << qint64(0) << formular;
        QTest::newRow("other status") << true << "aktiv" << qint64(7) << nichts;
    }

    void antragZielTabelle()
    {
        QFETCH(bool, geprueft);
        QFETCH(QString, status);
        QFETCH(qint64, userId);
        QFETCH(int, ziel);
        const std::optional<QString> s = status == "<none>" ? std::nullopt : std::optional<QString>(status);
        const std::optional<qint64> id = userId ? std::optional<qint64>(userId) : std::nullopt;
        QCOMPARE(int(antragZiel(geprueft, s, id)), ziel);
    }

    void faktoren_data()
    {
        QTest::addColumn<double>("breite");
        QTest::addColumn<double>("abstand");
        QTest::addColumn<double>("schrift");
        QTest::newRow("359") << 359.0 << 0.5 << 0.85;
        QTest::newRow("360") << 360.0 << 0.75 << 0.95;
        QTest::newRow("399") << 399.0 << 0.75 << 0.95;
        QTest::newRow("400") << 400.0 << 1.0 << 1.0;
    }

    void faktoren()
    {
        QFETCH(double, breite);
        QFETCH(double, abstand);
        QFETCH(double, schrift);
        QCOMPARE(WelcomeScreen::abstandsFaktor(breite), abstand);
        QCOMPARE(WelcomeScreen::schriftFaktor(breite), schrift);
    }

    void spalten_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("zwei");
        QTest::newRow("900") << 900 << true;
        QTest::newRow("899") << 899 << false;
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("390") << 390 << false;
    }

    void spalten()
    {
        QFETCH(int, breite);
        QFETCH(bool, zwei);
        auto nav = zeigen({breite, 760});
        auto* w = qobject_cast<WelcomeScreen*>(nav->current());
        QVERIFY(w);
        QVERIFY(!w->checking());
        QCOMPARE(w->zweispaltig(), zwei);
        QCOMPARE(w->findChild<NamensBand*>("namensband-breit") != nullptr, zwei);
        auto* panel = w->panel();
        QCOMPARE(panel->centred(), !zwei);
        QCOMPARE(panel->scale(), zwei ? 1.1 : WelcomeScreen::schriftFaktor(breite));
        // One column: the avatar hangs half over the band's lower edge, with the page colour as its ring.
        if (!zwei) {
            auto* avatar = w->findChild<KelmoAvatar*>("kelmo-gesicht");
            auto* band = w->findChild<NamensBand*>("namensband");
            QVERIFY(avatar && band);
            QCOMPARE(avatar->durchmesser(), int(84 * WelcomeScreen::schriftFaktor(breite)));
            QCOMPARE(avatar->rand(), std::optional<QColor>(StartFarben::von().page));
            const QPoint mitte = avatar->mapTo(band->parentWidget(), avatar->rect().center());
            QVERIFY2(qAbs(mitte.y() - band->geometry().bottom()) <= 2, qPrintable(QString::number(mitte.y())));
            QVERIFY(qAbs(mitte.x() - band->geometry().center().x()) <= 2);
        }
        // Crossing the threshold switches the layout.
        nav->resize(zwei ? 899 : 900, 760);
        QCoreApplication::processEvents();
        QCOMPARE(w->zweispaltig(), !zwei);
    }

    void versionErstSpaeter()
    {
        Plattform::setze<PaketInfo>(std::make_shared<LangsamesPaket>());
        auto nav = zeigen();
        auto* w = qobject_cast<WelcomeScreen*>(nav->current());
        QCOMPARE(w->version(), QStringLiteral("..."));
        auto* fuss = w->findChild<Fusszeile*>("fusszeile");
        QVERIFY(fuss->versionsText().startsWith(QStringLiteral("v... · ")));
        m_uhr->vorspulen(50);
        QTRY_COMPARE(w->version(), QStringLiteral("1.2.3"));
        fuss = w->findChild<Fusszeile*>("fusszeile");
        QCOMPARE(fuss->versionsText(), QStringLiteral("v1.2.3 · ") + Fusszeile::rechteVermerk());
        QVERIFY(Fusszeile::rechteVermerk().contains("2026"));
    }

    void gruss_data()
    {
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<QString>("gruss");
        QTest::newRow("04:59 night") << QTime(4, 59) << "Guten Abend, lieber Besucher!";
        QTest::newRow("05:00") << QTime(5, 0) << "Guten Morgen, lieber Besucher!";
        QTest::newRow("11:59") << QTime(11, 59) << "Guten Morgen, lieber Besucher!";
        QTest::newRow("12:00") << QTime(12, 0) << "Hallo, lieber Besucher!";
        QTest::newRow("18:00") << QTime(18, 0) << "Guten Abend, lieber Besucher!";
        QTest::newRow("21:59") << QTime(21, 59) << "Guten Abend, lieber Besucher!";
        QTest::newRow("22:00 night") << QTime(22, 0) << "Guten Abend, lieber Besucher!";
    }

    void gruss()
    {
        QFETCH(QTime, zeit);
        QFETCH(QString, gruss);
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), zeit));
        KelmoWelcome panel(1.0, true, nullptr);
        QCOMPARE(panel.findChild<QLabel*>("kelmo-gruss")->text(), gruss);
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(KelmoWelcome::timeGreeting(t, zeit.hour()),
                 zeit.hour() < 5 || zeit.hour() >= 22 ? t.kelmoWelcomeNight() : gruss.section(',', 0, 0));
        // The greeting follows the hour at the panel's next rebuild.
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(13, 0)));
        panel.aktualisieren();
        QCOMPARE(panel.findChild<QLabel*>("kelmo-gruss")->text(), QStringLiteral("Hallo, lieber Besucher!"));
    }

    void grussKommaArabisch()
    {
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        const QString gruss = KelmoWelcome(1.0, true, nullptr).findChild<QLabel*>("kelmo-gruss")->text();
        const QString erwartet = KelmoWelcome::timeGreeting(AppLocalizations::get(), 9) + QStringLiteral("\u060c ")
                                 + AppLocalizations::get().kelmoWelcomeVisitor() + QStringLiteral("!");
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(gruss, erwartet);
    }

    void bannerZwischenFrageUndKnopf()
    {
        KelmoWelcome ohne(1.0, true, nullptr);
        QVERIFY(!ohne.banner());
        auto* b = new FortsetzenBanner(probeMit("neu", std::nullopt, true));
        KelmoWelcome mit(1.0, false, b);
        QCOMPARE(mit.banner(), b);
        QCOMPARE(b->parentWidget(), &mit);
        auto* spalte = mit.layout();
        const int frage = spalte->indexOf(mit.findChild<QLabel*>("kelmo-frage"));
        QCOMPARE(spalte->indexOf(b), frage + 2);
        QCOMPARE(spalte->itemAt(frage + 1)->spacerItem()->sizeHint().height(), 18);
        QCOMPARE(spalte->itemAt(frage + 3)->spacerItem()->sizeHint().height(), 22);
        QCOMPARE(spalte->indexOf(mit.findChild<QWidget*>("willkommen-mitglied-werden")), frage + 4);
        // Not centred: greeting and question start at the line start.
        QVERIFY(!(mit.findChild<QLabel*>("kelmo-gruss")->alignment() & Qt::AlignHCenter));
        QVERIFY(ohne.findChild<QLabel*>("kelmo-gruss")->alignment() & Qt::AlignHCenter);
    }

    void smsLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        QTest::newRow("German note") << AppLocalizations::get().kelmoWelcomeSmsBody()
                                     << "Notfall+NORVANA+e.V.+%E2%80%94+bitte+ruft+mich+so+schnell+wie+m%C3%B6glich+"
                                        "zur%C3%BCck.";
        QTest::newRow("reserved") << "a&b=c?d#e/f+g" << "a%26b%3Dc%3Fd%23e%2Ff%2Bg";
        QTest::newRow("unreserved stay") << "A-z_0.9!~*'()" << "A-z_0.9!~*'()";
    }

    void smsLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        const QString nummer = QString::fromUtf8(build::telefon);
        QCOMPARE(QString::fromLatin1(KelmoWelcome::smsLink(text).toEncoded()),
                 QStringLiteral("sms:") + nummer + QStringLiteral("?body=") + body);
        QCOMPARE(KelmoWelcome::telefonLink().toString(), QStringLiteral("tel:") + nummer);
    }

    void notfallBlatt_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("schema");
        QTest::newRow("call") << "notfall-anrufen" << "tel";
        QTest::newRow("text message") << "notfall-sms" << "sms";
        QTest::newRow("close") << "notfall-schliessen" << "";
    }

    void notfallBlatt()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, schema);
        auto nav = zeigen({390, 800});
        QTest::mouseClick(nav->findChild<QWidget*>("willkommen-notfall"), Qt::LeftButton);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->routen().last().art, Route::Art::bottomSheet);
        QVERIFY(nav->findChild<QWidget*>("notfall-blatt"));
        QTest::mouseClick(nav->findChild<QWidget*>(aktion), Qt::LeftButton);
        // The sheet closes first, then the link opens.
        QCOMPARE(nav->depth(), 1);
        if (schema.isEmpty()) {
            QVERIFY(m_oeffner->geoeffnet.isEmpty());
        } else {
            QCOMPARE(m_oeffner->geoeffnet.size(), 1);
            QCOMPARE(m_oeffner->geoeffnet[0].scheme(), schema);
            if (schema == "sms")
                QCOMPARE(m_oeffner->geoeffnet[0], KelmoWelcome::smsLink(AppLocalizations::get().kelmoWelcomeSmsBody()));
        }
    }

    void wege_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("become a member") << "willkommen-mitglied-werden" << "WizardScreen";
        QTest::newRow("sign in") << "willkommen-anmelden" << "LoginPage";
        QTest::newRow("problem") << "willkommen-problem" << "ProblemHelpScreen";
    }

    void wege()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, ziel);
        auto nav = zeigen();
        QTest::mouseClick(nav->findChild<QWidget*>(knopf), Qt::LeftButton);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->current()->objectName(), ziel);
        if (auto* hilfe = qobject_cast<ProblemHelpScreen*>(nav->current()))
            QCOMPARE(hilfe->phone(), QString::fromUtf8(build::telefon));
    }

    void automatischeAnmeldung_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("auto-approved") << "M12345"
                                       << antwortBody(
                                              {{"success", true},
                                               {"data",
                                                {{"auto_approved", true},
                                                 {"token", "tok-1"},
                                                 {"refresh_token", "ref-1"},
                                                 {"user", {{"name", "Anna Maria"}, {"mitgliedernummer", "M12345"}}}}}})
                                       << "MitgliedDashboard";
        QTest::newRow("needs staff approval")
            << "M12345"
            << antwortBody({{"success", true}, {"data", {{"auto_approved", false}, {"request_token", "r1"}}}})
            << "welcome";
        QTest::newRow("auto-approved without user") << "M12345"
                                                    << antwortBody({{"success", true},
                                                                    {"auto_approved", true},
                                                                    {"token", "tok-1"}})
                                                    << "welcome";
        QTest::newRow("former member") << "M12345"
                                       << antwortBody({{"success", false},
                                                       {"austritt_modus", true},
                                                       {"austritt_token", "x"},
                                                       {"austritt",
                                                        {{"status", "ausgetreten"},
                                                         {"ausgetreten", true},
                                                         {"zum", "2025-12-31"}}}})
                                       << "AbschiedSeite";
        QTest::newRow("refused") << "M12345" << antwortBody({{"success", false}, {"message", "nein"}}) << "welcome";
        QTest::newRow("empty stored number") << "" << QByteArray("{}") << "welcome";
        QTest::newRow("nothing stored") << "<none>" << QByteArray("{}") << "welcome";
    }

    void automatischeAnmeldung()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, ergebnis);
        if (gespeichert != "<none>")
            test::abwarten(m_speicher->schreiben("approval_mitgliedernummer", gespeichert));
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(antwort));
        auto nav = std::make_unique<Navigator>();
        nav->resize(1280, 800);
        nav->setRoot(new WelcomeScreen);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        const bool anfrage = gespeichert != "<none>" && !gespeichert.isEmpty();
        if (anfrage)
            QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QTRY_VERIFY(nav->current()->objectName() != "welcome" ||
                    !qobject_cast<WelcomeScreen*>(nav->current())->checking());
        QCOMPARE(nav->current()->objectName(), ergebnis);
        // Never a dialog, and nothing to go back to.
        QCOMPARE(nav->depth(), 1);
        if (!anfrage) {
            QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
            return;
        }
        const Json body = *json::parsen(m_server->anfragenAn(kAnfrage)[0].body);
        QCOMPARE(json::text(body, "mitgliedernummer"), std::optional<QString>(gespeichert));
        if (auto* d = qobject_cast<MitgliedDashboard*>(nav->current())) {
            QCOMPARE(d->name(), QStringLiteral("Anna Maria"));
            QCOMPARE(d->email(), QString());
            QCOMPARE(d->status(), QStringLiteral("active"));
            QCOMPARE(Dienste::hole<ApiService>().token(), std::optional<QString>("tok-1"));
            QCOMPARE(m_speicher->inhalt().value("access_token"), QStringLiteral("tok-1"));
        }
        // A failed attempt removes nothing stored.
        QCOMPARE(m_speicher->inhalt().value("approval_mitgliedernummer"), gespeichert);
    }

    // The start screen only goes where the sign-in's result says.
    void wegeNachErgebnis_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("ziel");
        using A = AnmeldeErgebnis::Art;
        QTest::newRow("signed in") << int(A::angemeldet) << "MitgliedDashboard";
        QTest::newRow("approval needed") << int(A::freigabeNoetig) << "welcome";
        QTest::newRow("farewell") << int(A::abschied) << "AbschiedSeite";
        QTest::newRow("error") << int(A::fehler) << "welcome";
    }

    void wegeNachErgebnis()
    {
        QFETCH(int, art);
        QFETCH(QString, ziel);
        auto fake = std::make_shared<test::FakeAnmeldung>();
        fake->nummer = "M12345";
        fake->ergebnis = test::FakeAnmeldung::derArt(AnmeldeErgebnis::Art(art));
        Dienste::setze<Anmeldung>(fake);
        auto nav = std::make_unique<Navigator>();
        nav->resize(1280, 800);
        nav->setRoot(new WelcomeScreen);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        QTRY_COMPARE(fake->nummern, QStringList{"M12345"});
        QTRY_VERIFY(nav->current()->objectName() != "welcome" ||
                    !qobject_cast<WelcomeScreen*>(nav->current())->checking());
        QCOMPARE(nav->current()->objectName(), ziel);
        QCOMPARE(nav->depth(), 1);
        if (auto* d = qobject_cast<MitgliedDashboard*>(nav->current()))
            QCOMPARE(d->name(), QStringLiteral("Berta Beispiel"));
        // Only the service stores; the screen asks no server itself.
        QVERIFY(m_speicher->inhalt().isEmpty());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
    }

    // The first start: the consent sheet comes first, the sign-in only after its answer.
    void einwilligungZuerst()
    {
        m_prefs->entfernen("diagnostic_asked");
        test::abwarten(m_speicher->schreiben("approval_mitgliedernummer", "M12345"));
        m_server->antworte("POST", kAnfrage, TestServer::Antwort::json(R"({"success":false})"));
        auto nav = zeigen({1280, 800}, false);
        QTRY_VERIFY(nav->findChild<QWidget*>("diagnose-nein"));
        auto* w = qobject_cast<WelcomeScreen*>(nav->routen().first().inhalt);
        QVERIFY(w->checking());
        QVERIFY(!w->autoLoginRunning());
        QCOMPARE(m_server->anfragenAn(kAnfrage).size(), 0);
        QTest::mouseClick(nav->findChild<QWidget*>("diagnose-nein"), Qt::LeftButton);
        QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QTRY_VERIFY(!w->checking());
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(m_prefs->wahrheit("diagnostic_asked"), std::optional<bool>(true));
    }

    // As they open, before any key: the consent sheet of a first start on its first answer,
    // the welcome page on its first way on; both show the ring at once, in German and Arabic.
    void fokusBeimOeffnen_data()
    {
        QTest::addColumn<bool>("ersterStart");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("erwartet");
        for (const char* sprache : {"de", "ar"}) {
            QTest::addRow("consent sheet %s", sprache)
                << true << QString::fromLatin1(sprache) << QStringLiteral("diagnose-ja");
            QTest::addRow("welcome page %s", sprache)
                << false << QString::fromLatin1(sprache) << QStringLiteral("willkommen-mitglied-werden");
        }
    }
    void fokusBeimOeffnen()
    {
        QFETCH(bool, ersterStart);
        QFETCH(QString, sprache);
        QFETCH(QString, erwartet);
        AppLocalizations::setCurrentLocale(sprache);
        QLocale::setDefault(QLocale(sprache));
        // A program just started: no input yet.
        Fokusring::setzeEingabe(Fokusring::Eingabe::keine);
        if (ersterStart)
            m_prefs->entfernen("diagnostic_asked");
        auto nav = zeigen({1280, 800}, !ersterStart);
        nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav.get()));
        QTRY_VERIFY(nav->findChild<QWidget*>(erwartet));
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), erwartet);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(Fokusring::perTastatur());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("fokus-beim-oeffnen-%1-%2.png")
                                                   .arg(ersterStart ? u"einwilligung" : u"willkommen", sprache)));
        const QStringList ring = test::ringFehler(fokus);
        QVERIFY2(ring.isEmpty(), qPrintable(ring.join(u'\n')));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QLocale::setDefault(QLocale(QLocale::German));
    }

    void offeneRegistrierungOeffnetSofort_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("form") << "nicht_verifiziert" << qint64(0) << "WizardScreen";
        QTest::newRow("status page") << "verifizierung" << qint64(9) << "WizardFinalScreen";
    }

    void offeneRegistrierungOeffnetSofort()
    {
        QFETCH(QString, status);
        QFETCH(qint64, userId);
        QFETCH(QString, ziel);
        m_wizard->probe = probeMit(status, userId ? std::optional<qint64>(userId) : std::nullopt, false, "M77777");
        auto nav = zeigen({1280, 800}, false);
        QTRY_COMPARE(nav->depth(), 2);
        QCOMPARE(nav->current()->objectName(), ziel);
        auto* w = qobject_cast<WelcomeScreen*>(nav->routen().first().inhalt);
        // The loading view stays underneath until the member leaves.
        QVERIFY(w->checking());
        if (auto* seite = qobject_cast<WizardFinalScreen*>(nav->current())) {
            QCOMPARE(seite->result().mitgliedernummer, QStringLiteral("M77777"));
            QCOMPARE(seite->result().status, status);
            seite->verlassen();
        } else {
            nav->pop();
        }
        QTRY_VERIFY(!w->checking());
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!w->resumeProbe());
    }

    void fortsetzenBanner()
    {
        m_wizard->probe = probeMit("neu", 5, false, "M55555");
        m_wizard->unterdrueckt = true;
        auto nav = zeigen();
        auto* w = qobject_cast<WelcomeScreen*>(nav->current());
        QVERIFY(w->resumeProbe());
        auto* banner = w->findChild<FortsetzenBanner*>("willkommen-fortsetzen");
        QVERIFY(banner);
        QVERIFY(banner->zurStatusseite());
        QCOMPARE(banner->findChild<QLabel*>("willkommen-fortsetzen-nummer")->text(), QStringLiteral("M55555"));
        QTest::mouseClick(banner->findChild<QWidget*>("willkommen-fortsetzen-knopf"), Qt::LeftButton);
        QTRY_COMPARE(nav->depth(), 2);
        QCOMPARE(m_wizard->freigegeben, 1);
        QVERIFY(!w->resumeProbe());
        QCOMPARE(nav->current()->objectName(), QStringLiteral("WizardFinalScreen"));
        // Leaving without setting the suppression again: no banner.
        nav->pop();
        QTRY_COMPARE(nav->depth(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!w->resumeProbe());
        QTRY_VERIFY(!w->findChild<FortsetzenBanner*>("willkommen-fortsetzen"));
    }

    void bannerKommtZurueck()
    {
        m_wizard->probe = probeMit("nicht_verifiziert", std::nullopt);
        m_wizard->unterdrueckt = true;
        auto nav = zeigen();
        auto* w = qobject_cast<WelcomeScreen*>(nav->current());
        auto t = w->resumeFromBanner();
        QTRY_COMPARE(nav->depth(), 2);
        QCOMPARE(nav->current()->objectName(), QStringLiteral("WizardScreen"));
        m_wizard->unterdrueckt = true; // the member chose "later" again
        nav->pop();
        QTRY_VERIFY(w->resumeProbe().has_value());
        QTRY_VERIFY(w->findChild<FortsetzenBanner*>("willkommen-fortsetzen"));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<bool>("banner");
        QTest::newRow("light") << false << QSize(1280, 800) << false;
        QTest::newRow("dark") << true << QSize(1280, 800) << false;
        QTest::newRow("light-banner") << false << QSize(1280, 800) << true;
        QTest::newRow("light-narrow") << false << QSize(390, 800) << false;
        QTest::newRow("dark-narrow-banner") << true << QSize(390, 800) << true;
        QTest::newRow("light-899") << false << QSize(899, 800) << false;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(QSize, groesse);
        QFETCH(bool, banner);
        test::themaSetzen(dunkel);
        if (banner) {
            m_wizard->probe = probeMit("verifizierung", 4, false, "M40404");
            m_wizard->unterdrueckt = true;
        }
        auto nav = zeigen(groesse);
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("willkommen-%1.png").arg(QTest::currentDataTag());
        QVERIFY(test::bildSpeichern(nav.get(), name));
        if (!banner && groesse.width() > 900) {
            QTest::mouseClick(nav->findChild<QWidget*>("willkommen-notfall"), Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("notfall-%1.png").arg(QTest::currentDataTag())));
        }
    }

    // The start-up runs after the screen's first frame, so that frame is the loading view: a
    // window system exposes a new window only after what was queued when the screen was made.
    void startNachErstemBild()
    {
        auto nav = std::make_unique<Navigator>();
        nav->resize(1280, 800);
        auto* w = new WelcomeScreen;
        nav->setRoot(w);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(w->checking());
        QVERIFY(!w->panel());
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        QTRY_VERIFY(!w->checking());
        QVERIFY(w->panel());
    }

    void ladeBild()
    {
        m_wizard->langsam = true;
        for (bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            auto nav = std::make_unique<Navigator>();
            nav->resize(1280, 800);
            auto* w = new WelcomeScreen;
            nav->setRoot(w);
            nav->show();
            QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
            QVERIFY(w->checking());
            QCOMPARE(w->findChild<QLabel*>("willkommen-status")->text(), AppLocalizations::get().welcomeLoading());
            QVERIFY(test::bildSpeichern(nav.get(),
                                        QStringLiteral("willkommen-laden-%1.png").arg(dunkel ? "dark" : "light")));
            m_uhr->vorspulen(1000);
            QTRY_VERIFY(!w->checking());
        }
    }

    // Last: the request never gets an answer.
    void ladeBildAnmeldung()
    {
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("POST", kAnfrage, haengt);
        test::abwarten(m_speicher->schreiben("approval_mitgliedernummer", "M12345"));
        auto nav = std::make_unique<Navigator>();
        nav->resize(1280, 800);
        auto* w = new WelcomeScreen;
        nav->setRoot(w);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        QTRY_VERIFY(w->autoLoginRunning());
        QCOMPARE(w->findChild<QLabel*>("willkommen-status")->text(), AppLocalizations::get().welcomeAutoLogin());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("willkommen-anmeldung-light.png")));
    }

    // Last too, its request never answered: the member ends the automatic sign-in from its bar by
    // keyboard; the choices stay, and the sequence goes on to its end.
    void automatikAbbrechenPerTastatur()
    {
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("POST", kAnfrage, haengt);
        test::abwarten(m_speicher->schreiben("approval_mitgliedernummer", "M12345"));
        auto nav = zeigen({1280, 800}, false);
        auto* w = qobject_cast<WelcomeScreen*>(nav->current());
        QTRY_VERIFY(w->autoLoginRunning());
        QVERIFY(!w->ladeansicht());
        auto* knopf = w->findChild<QWidget*>("willkommen-automatik-abbrechen");
        QTRY_VERIFY(knopf->isVisible());
        QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QVERIFY(knopf->focusPolicy() & Qt::TabFocus);
        knopf->setFocus(Qt::TabFocusReason);
        QTest::keyClick(knopf, Qt::Key_Space);
        QVERIFY(!w->autoLoginRunning());
        QVERIFY(!w->findChild<QWidget*>("willkommen-automatik")->isVisible());
        QTRY_VERIFY(test::Fenster(w).sichtbar(QStringLiteral("willkommen-notfall")));
        // The request ends by the budget; the sequence then ends on the landing page.
        m_uhr->vorspulen(std::chrono::milliseconds(WelcomeScreen::automatikBudget).count() + 1000);
        QTRY_VERIFY(!w->checking());
        QCOMPARE(nav->depth(), 1);
    }
};

QTEST_MAIN(TestWelcomeScreen)
#include "test_welcomescreen.moc"
