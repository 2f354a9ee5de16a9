#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "Bildschirmfoto.h"
#include "widgets/befreiung/BefreiungStand.h"
#include "services/Dienste.h"
#include "services/platform/AppLebenszyklus.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kErgo = QStringLiteral("/api/ergo_anfrage/mitglied.php");
const QString kRad = QStringLiteral("/api/rad_anfrage/mitglied.php");
const QString kHm = QStringLiteral("/api/hm_folge/mitglied.php");

TestServer::Antwort antwortMeineaufgabenscreen(const Json& j, int verzoegerungMs = 0)
{
    TestServer::Antwort a = TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
    a.verzoegerungMs = verzoegerungMs;
    return a;
}

Json leer()
{
    return Json{{"success", true}, {"offen", Json::array()}, {"erledigt", Json::array()}};
}

Json krankmeldung(int id, const char* status = "offen")
{
    return Json{{"id", id}, {"typ", "krankmeldung_au"}, {"status", status}, {"schritt", "start"}, {"kw", "2026-W09"}};
}

// n open sick-note tasks and m done ones.
Json liste(int offen, int erledigt)
{
    Json j = leer();
    for (int i = 0; i < offen; ++i)
        j["offen"].push_back(krankmeldung(100 + i));
    for (int i = 0; i < erledigt; ++i) {
        Json a = krankmeldung(200 + i, "erledigt");
        a["erledigt_am"] = "2026-02-20 09:00:00";
        j["erledigt"].push_back(a);
    }
    return j;
}

} // namespace

class TestMeineAufgabenScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    int m_neuLaden = 0;

    TestServer& server() { return m_u->server(); }
    Fenster fenster() const { return Fenster(m_fenster.get()); }
    int ladungen() { return int(server().anfragenAn(kPfadAufgaben).size()); }
    MeineAufgabenScreen* screen() const { return qobject_cast<MeineAufgabenScreen*>(m_nav->current()); }
    AppLebenszyklus& leben() { return Dienste::hole<AppLebenszyklus>(); }

    void aufgabenAntwort(const Json& j) { m_u->antworte(kPfadAufgaben, antwortMeineaufgabenscreen(j)); }

    MeineAufgabenScreen* oeffnen()
    {
        auto* s = new MeineAufgabenScreen(&m_u->api(), [this] { ++m_neuLaden; });
        m_nav->push(s);
        return s;
    }

    // Until the screen's loads have been answered and what their answers queued has run.
    bool geladen(int anzahl)
    {
        return bisWahr([&] { return ladungen() >= anzahl; }) && m_u->ruheAbwarten();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        // The kinds' screens and cards, as the app fills them in when it starts.
        ErgoAnfrageScreen::eintragen();
        HmFolgeScreen::eintragen();
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_neuLaden = 0;
        for (const QString& p : {kErgo, kRad, kHm})
            m_u->antworte(p, antwortMeineaufgabenscreen(leer()));
        aufgabenAntwort(liste(3, 5));
        leben().setAnwendungsZustand(Qt::ApplicationActive);
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(420, 760);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(420, 760);
        m_home = new QWidget;
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        AufgabeArten::zuruecksetzen();
        m_fenster.reset();
        // Requests of the closed screen end before the client goes.
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
    }

    void reiterZaehlen()
    {
        oeffnen();
        QCOMPARE(Fenster::text(fenster().finde("aufgaben-reiter-zu-tun")), QStringLiteral("Zu tun · 0"));
        QCOMPARE(Fenster::text(fenster().finde("aufgaben-reiter-erledigt")), QStringLiteral("Erledigt · 0"));
        QVERIFY(geladen(1));
        QCOMPARE(Fenster::text(fenster().finde("aufgaben-reiter-zu-tun")), QStringLiteral("Zu tun · 3"));
        QCOMPARE(Fenster::text(fenster().finde("aufgaben-reiter-erledigt")), QStringLiteral("Erledigt · 5"));
        QVERIFY(fenster().sichtbar("aufgabe-karte-100"));
        QVERIFY(allesBenannt(m_fenster.get()));
        QVERIFY(test::einmalPerTastatur(m_fenster.get()));
        fenster().bild("aufgaben-liste-zu-tun.png");
        QVERIFY(fenster().klicken("aufgaben-reiter-erledigt"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("aufgabe-karte-200"); }));
        QVERIFY(!fenster().sichtbar("aufgabe-karte-100"));
        fenster().bild("aufgaben-liste-erledigt.png");
    }

    void erledigtePille_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pille");
        QTest::newRow("erledigt") << "erledigt" << "erledigt";
        QTest::newRow("abgelehnt") << "abgelehnt" << "nicht verlängert";
        QTest::newRow("abgebrochen") << "abgebrochen" << "abgebrochen";
        QTest::newRow("spaeter") << "spaeter" << "abgebrochen";
        QTest::newRow("unexpected") << "irgendwas" << "abgebrochen";
    }
    void erledigtePille()
    {
        QFETCH(QString, status);
        QFETCH(QString, pille);
        Json j = leer();
        Json a = krankmeldung(7, status.toUtf8().constData());
        a["letzte_bewegung"] = "2026-02-11 08:00:00";
        j["erledigt"].push_back(a);
        aufgabenAntwort(j);
        oeffnen();
        QVERIFY(geladen(1));
        auto* p = fenster().finde<AufgabePille>("aufgabe-status-7");
        QVERIFY(p);
        QCOMPARE(p->text(), pille);
        // Without erledigt_am the last movement gives the date.
        QVERIFY(fenster().finde("aufgabe-karte-7")->findChildren<QLabel*>().size() > 0);
        bool datum = false;
        for (const QString& t : Fenster::texte(fenster().finde("aufgabe-karte-7")))
            datum |= t == QLatin1String("erledigt am 11.02.2026");
        QVERIFY(datum);
    }

    void offeneKrankmeldungAmStartOhneEnde()
    {
        Json j = leer();
        Json a = krankmeldung(5);
        a.erase("kw");
        j["offen"].push_back(a);
        aufgabenAntwort(j);
        oeffnen();
        QVERIFY(geladen(1));
        QWidget* karte = fenster().finde("aufgabe-karte-5");
        QCOMPARE(Fenster::texte(karte), QStringList{"Krankmeldung verlängern"});
        const QList<AufgabeKnopf*> knoepfe = karte->findChildren<AufgabeKnopf*>();
        QCOMPARE(knoepfe.size(), 1);
        QCOMPARE(knoepfe[0]->label(), QStringLiteral("Jetzt starten"));
        QVERIFY(karte->findChildren<AufgabeStand*>().isEmpty());
    }

    void fortsetzenLaedtSofortUndDerTaktLaeuftWeiter()
    {
        oeffnen();
        QVERIFY(geladen(1));
        m_u->uhr().vorspulen(10000);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(ladungen(), 1);
        leben().setAnwendungsZustand(Qt::ApplicationSuspended);
        leben().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(geladen(2));
        // The 30 s tick is not moved by the resume.
        m_u->uhr().vorspulen(19000);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(ladungen(), 2);
        m_u->uhr().vorspulen(1000);
        QVERIFY(geladen(3));
        // It runs on in the background too.
        leben().setAnwendungsZustand(Qt::ApplicationSuspended);
        m_u->uhr().vorspulen(30000);
        QVERIFY(geladen(4));
    }

    void fehlgeschlageneLadung_data()
    {
        QTest::addColumn<bool>("vorher");
        QTest::addColumn<QString>("wie");
        QTest::newRow("first load, task endpoint fails") << false << "aufgaben";
        QTest::newRow("first load, all fail") << false << "alle";
        QTest::newRow("reload, task endpoint fails") << true << "aufgaben";
        QTest::newRow("reload, all fail") << true << "alle";
    }
    void fehlgeschlageneLadung()
    {
        QFETCH(bool, vorher);
        QFETCH(QString, wie);
        auto scheitern = [&] {
            const TestServer::Antwort fehler = ApiTestUmgebung::antwort(ApiAntwortArt::html500);
            m_u->antworte(kPfadAufgaben, fehler);
            if (wie == QLatin1String("alle"))
                for (const QString& p : {kErgo, kRad, kHm})
                    m_u->antworte(p, fehler);
            else
                m_u->antworte(
                    kRad, antwortMeineaufgabenscreen(Json{{"success", true}, {"offen", Json::array({{{"id", 301}}})}}));
        };
        if (!vorher)
            scheitern();
        MeineAufgabenScreen* s = oeffnen();
        QVERIFY(geladen(1));
        if (!vorher) {
            QVERIFY(s->fehler());
            QVERIFY(fenster().sichtbar("aufgaben-ladefehler"));
            QVERIFY(fenster().sichtbar("aufgaben-erneut"));
            QVERIFY(!m_fenster->findChild<QWidget*>("aufgabe-karte-radiologie_termin-301"));
            fenster().bild("aufgaben-liste-fehler.png");
            // Retry with the server back.
            aufgabenAntwort(liste(1, 0));
            for (const QString& p : {kErgo, kRad, kHm})
                m_u->antworte(p, antwortMeineaufgabenscreen(leer()));
            QVERIFY(fenster().klicken("aufgaben-erneut"));
            QVERIFY(geladen(2));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("aufgabe-karte-100"); }));
            return;
        }
        scheitern();
        m_u->uhr().vorspulen(30000);
        QVERIFY(geladen(2));
        QVERIFY(s->fehler());
        QCOMPARE(s->liste()->offen.size(), 3);
        QVERIFY(fenster().sichtbar("aufgabe-karte-100"));
        QCOMPARE(Fenster::text(fenster().finde("aufgaben-reiter-zu-tun")), QStringLiteral("Zu tun · 3"));
    }

    void eineUeberholteAntwortZaehltNicht()
    {
        // The first load is answered last.
        server().antworteFolge("POST", kPfadAufgaben,
                               {antwortMeineaufgabenscreen(liste(1, 0), 700), antwortMeineaufgabenscreen(liste(2, 0))});
        MeineAufgabenScreen* s = oeffnen();
        QVERIFY(bisWahr([&] { return ladungen() == 1; }));
        leben().setAnwendungsZustand(Qt::ApplicationSuspended);
        leben().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(bisWahr([&] { return s->liste().has_value(); }));
        QCOMPARE(s->liste()->offen.size(), 2);
        // Until the first load's late answer is in.
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(s->liste()->offen.size(), 2);
    }

    void nachDemTaskScreen_data()
    {
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<int>("dashboard");
        QTest::newRow("changed") << true << 1;
        QTest::newRow("unchanged") << false << 0;
    }
    void nachDemTaskScreen()
    {
        QFETCH(bool, geaendert);
        QFETCH(int, dashboard);
        AufgabeArten::Art art;
        art.oeffnen = [geaendert](QWidget*, AufgabenDienst, MitgliedAufgabe) -> QCoro::Task<std::optional<bool>> {
            co_return geaendert;
        };
        AufgabeArten::setzen(QStringLiteral("befreiung_antrag"), art);
        Json j = liste(1, 0);
        j["offen"].push_back(Json{{"id", 103}, {"typ", "befreiung_antrag"}, {"status", "offen"}, {"schritt", "frage"}});
        aufgabenAntwort(j);
        oeffnen();
        QVERIFY(geladen(1));
        QVERIFY(fenster().klicken("aufgabe-karte-befreiung_antrag-103"));
        QVERIFY(geladen(2));
        QCOMPARE(m_neuLaden, dashboard);
        QCOMPARE(ladungen(), 2);
    }

    // The exemption application as the program enters it: its card, its screen.
    void befreiungAusDerListe()
    {
        BefreiungAntragScreen::eintragen();
        Json j = leer();
        j["offen"].push_back(Json{{"id", 103},
                                  {"typ", "befreiung_antrag"},
                                  {"status", "offen"},
                                  {"schritt", "f2_familienstand"},
                                  {"jahr", 2026},
                                  {"kasse", {{"name", "MKK Musterland"}}}});
        aufgabenAntwort(j);
        oeffnen();
        QVERIFY(geladen(1));
        QWidget* karte = fenster().finde("aufgabe-karte-103");
        QVERIFY(karte && fenster().sichtbar("aufgabe-karte-103"));
        auto* stand = karte->parentWidget()->findChild<BefreiungStand*>();
        QVERIFY(stand);
        QCOMPARE(stand->text(), QStringLiteral("Antrag MKK · Schritt 2 von 6"));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        fenster().bild("aufgaben-liste-befreiung-dunkel.png");
        test::themaSetzen(false);
        QCoreApplication::processEvents();
        fenster().bild("aufgaben-liste-befreiung-hell.png");
        QVERIFY(fenster().klicken("befreiung-karte-knopf"));
        QVERIFY(bisWahr([&] { return qobject_cast<BefreiungAntragScreen*>(m_nav->current()) != nullptr; }));
        auto* befreiung = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QCOMPARE(befreiung->schluessel(), QStringLiteral("f2_familienstand"));
        QVERIFY(Fenster::klicken(befreiung->findChild<QWidget*>(QStringLiteral("befr-spaeter-weiter"))));
        // Unchanged: the list loads again, the dashboard is not told.
        QVERIFY(geladen(2));
        QVERIFY(screen());
        QCOMPARE(m_neuLaden, 0);
    }

    void linkOhneAufgabeZeigtDieListe_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("a=0") << "https://%H/api/f.php?a=0";
        QTest::newRow("a=-3") << "https://%H/api/f.php?a=-3";
        QTest::newRow("a=abc") << "https://%H/api/f.php?a=abc";
        QTest::newRow("unknown task") << "https://%H/api/f.php?a=999";
    }
    void linkOhneAufgabeZeigtDieListe()
    {
        QFETCH(QString, link);
        link.replace(QLatin1String("%H"), aufgaben::AufgabeLink::host());
        const std::optional<aufgaben::AufgabeLinkZiel> ziel = aufgaben::AufgabeLink::lesen(QUrl(link));
        QVERIFY(ziel);
        Laufend<bool> lauf([](QWidget* k, ApiService* api, aufgaben::AufgabeLinkZiel z,
                              std::function<void()> n) -> QCoro::Task<bool> {
            auto t = aufgabeAusLinkOeffnen(k, api, z, n);
            co_await t;
            co_return true;
        }(m_home, &m_u->api(), *ziel, [this] { ++m_neuLaden; }));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QCOMPARE(m_neuLaden, 0);
        QVERIFY(fenster().klicken("appbar-zurueck"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_neuLaden, 1);
    }

    void ergoLinkFaelltAufDieAktuelleAnfrage_data()
    {
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<qint64>("geoeffnet");
        QTest::newRow("current request") << QByteArray(R"({"success":true,"offen":[{"id":201,"schritt":"f2"}]})") << qint64(201);
        QTest::newRow("no request: the list") << QByteArray(R"({"success":true,"offen":[]})") << qint64(0);
    }
    void ergoLinkFaelltAufDieAktuelleAnfrage()
    {
        QFETCH(QByteArray, liste);
        QFETCH(qint64, geoeffnet);
        auto offen = std::make_shared<qint64>(0);
        AufgabeArten::Art art;
        art.oeffnen = [offen](QWidget*, AufgabenDienst, MitgliedAufgabe a) -> QCoro::Task<std::optional<bool>> {
            *offen = a.id;
            co_return false;
        };
        AufgabeArten::setzen(QStringLiteral("ergo_praxis"), art);
        // "get" of the unknown id fails, "liste" answers.
        server().antworteMit("POST", kErgo, [liste](const TestServer::Anfrage& a) {
            if (a.body.contains("\"get\""))
                return TestServer::Antwort::json(R"({"success":false,"message":"nicht gefunden"})", 404);
            return TestServer::Antwort::json(liste);
        });
        aufgaben::AufgabeLinkZiel ziel{77, QStringLiteral("ergo_praxis")};
        Laufend<bool> lauf([](QWidget* k, ApiService* api, aufgaben::AufgabeLinkZiel z) -> QCoro::Task<bool> {
            auto t = aufgabeAusLinkOeffnen(k, api, z, {});
            co_await t;
            co_return true;
        }(m_home, &m_u->api(), ziel));
        if (geoeffnet) {
            QVERIFY(lauf.abwarten());
            QCOMPARE(*offen, geoeffnet);
        } else {
            QVERIFY(bisWahr([&] { return screen() != nullptr; }));
            QCOMPARE(*offen, 0);
        }
    }
};

QTEST_MAIN(TestMeineAufgabenScreen)
#include "test_meineaufgabenscreen.moc"
