#include "Abwarten.h"
#include "MitgliedUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "toolkit/Navigator.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "utils/Uhr.h"
#include "services/termine/WetterText.h"
#include "utils/Zeitgeber.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "widgets/dashboard/TrialWarningBanner.h"

#include "toolkit/ZeilenListe.h"

#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;
using Ziel = MitgliedDashboard::Ziel;
using Takt = MitgliedSitzung::Takt;
using Lader = MitgliedSitzung::Lader;

namespace {
const QString kKonto = QStringLiteral("/api/auth/account_status.php");
const QString kWetter = QStringLiteral("/api/member/wetter.php");
} // namespace

class TestMitgliedDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<MitgliedDashboard> m_fenster;

    TestServer& server() { return m_u->server(); }
    int anfragen(const QString& pfad) { return int(server().anfragenAn(pfad).size()); }

    void oeffnen(const QString& status)
    {
        m_fenster = std::make_unique<MitgliedDashboard>("Erika Muster", "M-1", "erika@example.org", status);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        if (m_fenster)
            QVERIFY(m_u->sitzungBeenden(m_fenster->sitzung()));
        else
            QVERIFY(m_u->ruhe());
        m_fenster.reset();
        m_u.reset();
    }

    void fensterSagtLadefehlerStattNichtsZuTun()
    {
        server().antworte("POST", QStringLiteral("/api/mitglied_aufgabe/member.php"), ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        Navigator nav;
        nav.resize(800, 600);
        auto* fenster = new MitgliedDashboard("Erika Muster", "M-1", "", "active");
        nav.setRoot(fenster);
        QVERIFY(bisWahr([&] { return fenster->sitzung().aufgabenFehler(); }));
        fenster->_aufgabenOeffnen();
        // The task list opens and shows its load error rather than "nothing to do".
        auto* liste = qobject_cast<MeineAufgabenScreen*>(nav.current());
        QVERIFY(liste);
        QVERIFY(bisWahr([&] { return liste->fehler(); }));
        QVERIFY(!liste->liste());
        QVERIFY(liste->findChild<QWidget*>(QStringLiteral("aufgaben-ladefehler"))->isVisibleTo(liste));
        nav.pop();
        fenster->sitzung().dispose();
        QVERIFY(bisWahr([&] { return fenster->sitzung().laufendeArbeiten() == 0; }));
    }


    void seitenZeigenIhrenLadestand_data()
    {
        QTest::addColumn<bool>("tickets");
        QTest::addColumn<bool>("gelingt");
        QTest::newRow("Startseite, geladen") << false << true;
        QTest::newRow("Startseite, fehlgeschlagen") << false << false;
        QTest::newRow("Anliegen, geladen") << true << true;
        QTest::newRow("Anliegen, fehlgeschlagen") << true << false;
    }
    void seitenZeigenIhrenLadestand()
    {
        // Each page shows its data loading, loaded and failed, as the session holds it.
        QFETCH(bool, tickets);
        QFETCH(bool, gelingt);
        const AppLocalizations& t = AppLocalizations::get();
        const TestServer::Antwort kaputt = ApiTestUmgebung::antwort(ApiAntwortArt::html500);
        server().antworte("POST", kWetter,
                          gelingt ? TestServer::Antwort::json(
                                        R"({"success":true,"verfuegbar":true,"ort":"Kiel","jetzt":{"temp":18},)"
                                        R"("heute":{"datum":"2026-03-02","min":12,"max":20}})")
                                  : kaputt);
        server().antworte("POST", kPfadTickets,
                          gelingt ? TestServer::Antwort::json(
                              R"({"success":true,"total":1,"tickets":[{"id":1,"subject":"A","status":"open"}]})")
                                  : kaputt);
        oeffnen(QStringLiteral("active"));
        if (tickets)
            m_fenster->_zielGewaehlt(Ziel::tickets);
        const Lader lader = tickets ? Lader::tickets : Lader::wetter;
        // No reply yet: loading.
        QCOMPARE(m_fenster->sitzung().ladezustand(lader), Ladezustand::laedt);
        if (tickets) {
            QVERIFY(m_fenster->aktuelleSeite()->findChild<QWidget*>(QStringLiteral("tickets-laden")));
        } else {
            QVERIFY(m_fenster->aktuelleSeite()->findChild<QWidget*>(QStringLiteral("wetter-laedt")));
        }
        QVERIFY(bisWahr([&] { return m_fenster->sitzung().ladezustand(lader) != Ladezustand::laedt; }));
        QCOMPARE(m_fenster->sitzung().ladezustand(lader), gelingt ? Ladezustand::geladen : Ladezustand::fehlgeschlagen);
        QWidget* seite = m_fenster->aktuelleSeite();
        if (tickets) {
            auto* liste = seite->findChild<ZeilenListe*>(QStringLiteral("tickets-liste"));
            QCOMPARE(liste && liste->zeileMit(QStringLiteral("ticket-karte-1")).isValid(), gelingt);
            QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("tickets-fehler")) != nullptr, !gelingt);
            QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("tickets-erneut")) != nullptr, !gelingt);
            QVERIFY(!seite->findChild<QWidget*>(QStringLiteral("tickets-leer")));
            QVERIFY(!seite->findChild<QWidget*>(QStringLiteral("tickets-laden")));
        } else {
            QVERIFY(!seite->findChild<QWidget*>(QStringLiteral("wetter-laedt")));
            if (gelingt) {
                QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("wetter-titel"))->text(),
                         t.wetterTitel(QStringLiteral("Kiel")));
                QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("wetter-jetzt-temp"))->text(),
                         QStringLiteral("18\u00b0"));
                // Today's span until 18:00; this test runs on the real clock.
                auto* zeile = seite->findChild<QLabel*>(QStringLiteral("wetter-zeile"));
                if (wetterAbend(Uhr::jetzt().toLocalTime()))
                    QVERIFY(!zeile);
                else
                    QCOMPARE(zeile->text(),
                             t.wetterHeuteSpanne(QStringLiteral("12\u00b0"), QStringLiteral("20\u00b0")));
            } else {
                QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("wetter-hinweis"))->text(),
                         t.wetterNichtVerfuegbar());
            }
        }
    }

    // Every load of the weather builds the card anew, also when only the hours changed.
    void wetterKarteFolgtJederLadung()
    {
        const QByteArray vorher =
            R"({"success":true,"verfuegbar":true,"ort":"Kiel","jetzt":{"temp":18},)"
            R"("heute":{"datum":"2026-03-02"},"stunden":[{"zeit":"2026-03-02T10:00:00","temp":18}]})";
        server().antworte("POST", kWetter, TestServer::Antwort::json(vorher));
        oeffnen(QStringLiteral("active"));
        auto spalten = [this] {
            const QWidget* reihe = m_fenster->aktuelleSeite()->findChild<QWidget*>(QStringLiteral("wetter-stunden"));
            return reihe ? reihe->findChildren<QWidget*>().size() : qsizetype(-1);
        };
        QVERIFY(bisWahr([&] { return spalten() == 1; }));
        QByteArray nachher = vorher;
        nachher.replace(R"("temp":18}])",
                        R"("temp":18},{"zeit":"2026-03-02T11:00:00"},{"zeit":"2026-03-02T12:00:00"}])");
        server().antworte("POST", kWetter, TestServer::Antwort::json(nachher));
        // Back in the foreground after more than 15 minutes: the weather is loaded again.
        MitgliedUmgebung::pausieren();
        m_u->uhr().setzeZeit(m_u->uhr().jetztZeit().addSecs(MitgliedSitzung::wetterAlterS + 60));
        MitgliedUmgebung::vordergrund();
        QVERIFY(bisWahr([&] { return anfragen(kWetter) == 2; }));
        QVERIFY(bisWahr([&] { return spalten() == 2; }));
    }

    void fristBanner_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tage");
        QTest::addColumn<int>("seite");
        QTest::addColumn<bool>("da");
        QTest::addColumn<bool>("dringend");
        QTest::newRow("7 Tage, Termine") << "neu" << 7 << 2 << true << true;
        QTest::newRow("8 Tage, Anliegen") << "neu" << 8 << 3 << true << false;
        QTest::newRow("1 Tag, Anliegen") << "neu" << 1 << 3 << true << true;
        QTest::newRow("Startseite") << "neu" << 7 << 0 << false << true;
        QTest::newRow("kein neues Mitglied") << "active" << 7 << 2 << false << true;
    }

    void fristBanner()
    {
        QFETCH(QString, status);
        QFETCH(int, tage);
        QFETCH(int, seite);
        QFETCH(bool, da);
        QFETCH(bool, dringend);
        server().antworte("POST", kKonto,
                          TestServer::Antwort::json(QByteArray::fromStdString(
                              Json{{"success", true}, {"days_remaining", tage}, {"trial_ends_at", "2026-03-09T00:00:00"}}
                                  .dump())));
        oeffnen(status);
        if (status == QLatin1String("neu"))
            QVERIFY(bisWahr([&] { return m_fenster->sitzung().daysRemaining() == tage; }));
        m_fenster->_zielGewaehlt(seite == 2 ? Ziel::termine : seite == 3 ? Ziel::tickets : Ziel::start);
        TrialWarningBanner* banner = m_fenster->trialBanner();
        QCOMPARE(banner != nullptr, da);
        if (!banner)
            return;
        QCOMPARE(banner->dringend(), dringend);
        auto* titel = banner->findChild<QLabel*>(QStringLiteral("trial-titel"));
        QCOMPARE(titel->text(), dringend ? AppLocalizations::get().trialWarningUrgentTitle(tage)
                                         : AppLocalizations::get().trialWarningTitle());
        QCOMPARE(banner->findChild<QLabel*>(QStringLiteral("trial-frist"))->text(), QStringLiteral("09.03.2026"));
    }

    void ticketAbfrageNurAufDerAnliegenSeite()
    {
        oeffnen(QStringLiteral("active"));
        auto poll = [this] { return m_fenster->sitzung().takt(Takt::ticketPoll); };
        QVERIFY(!poll());
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QVERIFY(poll());
        QCOMPARE(poll()->intervall(), MitgliedSitzung::ticketPollMs);
        // Chat and profile open over the page: the poll goes on.
        m_fenster->_zielGewaehlt(Ziel::profil);
        QVERIFY(poll());
        m_fenster->_zielGewaehlt(Ziel::termine);
        QVERIFY(!poll());
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QVERIFY(poll());
        m_fenster->_zielGewaehlt(Ziel::start);
        QVERIFY(!poll());
        QCOMPARE(m_fenster->sitzung().selectedPage(), 0);
    }
};

QTEST_MAIN(TestMitgliedDashboard)
#include "test_mitglieddashboard.moc"
