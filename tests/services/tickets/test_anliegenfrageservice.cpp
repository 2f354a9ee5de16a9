#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenFrageService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadAnliegenfrageservice = QStringLiteral("/api/anliegen/frage.php");

QByteArray frageText(qint64 kategorie, bool hatFrage)
{
    return json::schreiben(Json{{"success", true},
                                {"ticket_id", 1038},
                                {"category_id", kategorie},
                                {"hat_frage", hatFrage},
                                {"offen", true},
                                {"darf_antworten", true},
                                {"wunsch", nullptr},
                                {"zeit_arten", {{"allein", {"sofort"}}, {"mit_uns", Json::array()}}}});
}

} // namespace

class TestAnliegenFrageService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<AnliegenFrageService> m_dienst;

    TestServer& server() { return m_u->server(); }
    int lesungen() { return int(server().anfragenAn(kPfadAnliegenfrageservice).size()); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<AnliegenFrageService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_u.reset();
    }

    void lesen()
    {
        server().antworte("GET", kPfadAnliegenfrageservice, TestServer::Antwort::json(frageText(4, true)));
        const auto f = abwarten(m_dienst->stand(1038, 4));
        QVERIFY(f);
        QVERIFY(f->offen);
        QCOMPARE(f->arten(AnliegenBegleitung::allein), std::vector<AnliegenZeitArt>{AnliegenZeitArt::sofort});
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QString("GET"));
        QCOMPARE(a.query.queryItemValue("ticket_id"), QString("1038"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-windows/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
        // Questions are not kept.
        QVERIFY(abwarten(m_dienst->stand(1038, 4)));
        QCOMPARE(lesungen(), 2);
    }

    void ohneFrage()
    {
        server().antworte("GET", kPfadAnliegenfrageservice, TestServer::Antwort::json(frageText(5, false)));
        QVERIFY(!abwarten(m_dienst->stand(1017, 5)));
        QVERIFY(m_dienst->typOhneFrage(5));
        QVERIFY(!abwarten(m_dienst->stand(1018, 5)));
        QCOMPARE(lesungen(), 1);
        QVERIFY(!abwarten(m_dienst->stand(1018, std::nullopt)));
        QCOMPARE(lesungen(), 2);
    }

    void lesenFehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::newRow("401") << TestServer::Antwort::json(frageText(4, true), 401);
        QTest::newRow("HTML") << TestServer::Antwort::mitTyp(200, "text/html", "<html></html>");
        QTest::newRow("success als Text") << TestServer::Antwort::json(R"({"success":"true","hat_frage":true})");
    }
    void lesenFehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        server().antworte("GET", kPfadAnliegenfrageservice, antwort);
        QVERIFY(!abwarten(m_dienst->stand(1038, 4)));
        QVERIFY(!abwarten(m_dienst->stand(0, 4)));
        QCOMPARE(lesungen(), 1);
    }

    void geteilt()
    {
        TestServer::Antwort spaet = TestServer::Antwort::json(frageText(4, true));
        spaet.verzoegerungMs = 100;
        server().antworte("GET", kPfadAnliegenfrageservice, spaet);
        Laufend<std::optional<AnliegenFrage>> erster(m_dienst->stand(1038, 4));
        Laufend<std::optional<AnliegenFrage>> zweiter(m_dienst->stand(1038, 4));
        QVERIFY(erster.abwarten() && zweiter.abwarten());
        QVERIFY(erster.wert() && zweiter.wert());
        QCOMPARE(lesungen(), 1);
    }

    void lesenFrist()
    {
        TestServer::Antwort h;
        h.haengen = true;
        server().antworte("GET", kPfadAnliegenfrageservice, h);
        Laufend<std::optional<AnliegenFrage>> lauf(m_dienst->stand(1038, 4));
        QVERIFY(bisWahr([this] { return lesungen() == 1; }));
        m_u->uhr().vorspulen(AnliegenFrageService::kLesenMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
    }

    void antwortKoerper_data()
    {
        QTest::addColumn<AnliegenWunsch>("wunsch");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("sofort ohne Zeiten")
            << AnliegenWunsch{.begleitung = AnliegenBegleitung::mitUns, .uebersetzung = true, .zeitArt = AnliegenZeitArt::sofort,
                              .zeitVon = "14:00", .zeitBis = "15:00"}
            << QByteArray(R"({"ticket_id":1038,"begleitung":"mit_uns","uebersetzung":true,"begleiter":false,"zeit_art":"sofort"})");
        QTest::newRow("Fenster mit Zeiten")
            << AnliegenWunsch{.begleitung = AnliegenBegleitung::allein, .begleiter = true, .zeitArt = AnliegenZeitArt::fenster,
                              .zeitVon = "14:30", .zeitBis = "16:00"}
            << QByteArray(R"({"ticket_id":1038,"begleitung":"allein","uebersetzung":false,"begleiter":true,"zeit_art":"fenster","zeit_von":"14:30","zeit_bis":"16:00"})");
        QTest::newRow("Fenster ohne Zeiten")
            << AnliegenWunsch{.zeitArt = AnliegenZeitArt::fenster}
            << QByteArray(R"({"ticket_id":1038,"begleitung":"allein","uebersetzung":false,"begleiter":false,"zeit_art":"fenster","zeit_von":"","zeit_bis":""})");
    }
    void antwortKoerper()
    {
        QFETCH(AnliegenWunsch, wunsch);
        QFETCH(QByteArray, body);
        server().antworte("POST", kPfadAnliegenfrageservice, TestServer::Antwort::json(frageText(4, true)));
        const AnliegenAntwort a = abwarten(m_dienst->antworten(1038, wunsch));
        QCOMPARE(a.stand, AnliegenAntwortStand::ok);
        QVERIFY(a.frage);
        const TestServer::Anfrage r = m_u->einzigeAnfrage();
        QCOMPARE(r.methode, QString("POST"));
        QCOMPARE(r.body, body);
        QCOMPARE(r.header("User-Agent"), QByteArray("NORVANA-Mitglieder-windows/1.0"));
    }

    void antwort_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<AnliegenAntwortStand>("stand");
        QTest::addColumn<QString>("feld");
        using S = AnliegenAntwortStand;
        QTest::newRow("200") << TestServer::Antwort::json(frageText(4, true)) << S::ok << "";
        QTest::newRow("200 kein Erfolg") << TestServer::Antwort::json(R"({"success":false})") << S::fehler << "";
        QTest::newRow("200 Erfolg als Text") << TestServer::Antwort::json(R"({"success":"true"})") << S::fehler << "";
        QTest::newRow("409 JSON") << TestServer::Antwort::json(R"({"success":false,"message":"zu spät"})", 409) << S::zuSpaet << "";
        QTest::newRow("409 Array") << TestServer::Antwort::json("[]", 409) << S::zuSpaet << "";
        QTest::newRow("409 HTML") << TestServer::Antwort::mitTyp(409, "text/html", "<html>Conflict</html>") << S::fehler << "";
        QTest::newRow("409 leer") << TestServer::Antwort::mitTyp(409, "", "") << S::fehler << "";
        QTest::newRow("400 mit Feld") << TestServer::Antwort::json(R"({"success":false,"feld":" zeit_von "})", 400)
                                      << S::ungueltig << "zeit_von";
        QTest::newRow("400 Feld blank") << TestServer::Antwort::json(R"({"success":false,"feld":"   "})", 400)
                                        << S::ungueltig << "";
        QTest::newRow("400 ohne Feld") << TestServer::Antwort::json(R"({"success":false})", 400) << S::ungueltig << "";
        QTest::newRow("500") << TestServer::Antwort::json(R"({"success":true})", 500) << S::fehler << "";
    }
    void antwort()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(AnliegenAntwortStand, stand);
        QFETCH(QString, feld);
        server().antworte("POST", kPfadAnliegenfrageservice, antwort);
        const AnliegenAntwort a =
            abwarten(m_dienst->antworten(1038, {.begleitung = AnliegenBegleitung::allein, .zeitArt = AnliegenZeitArt::egal}));
        QCOMPARE(a.stand, stand);
        QCOMPARE(a.feld.value_or(QString()), feld);
        QCOMPARE(a.feld.has_value(), !feld.isEmpty());
        QCOMPARE(a.frage.has_value(), stand == AnliegenAntwortStand::ok);
        QCOMPARE(server().anfragen().size(), 1);
    }

    void antwortOhneTicket()
    {
        const AnliegenAntwort a = abwarten(m_dienst->antworten(0, {}));
        QCOMPARE(a.stand, AnliegenAntwortStand::fehler);
        QVERIFY(server().anfragen().isEmpty());
    }

    void antwortFrist()
    {
        TestServer::Antwort h;
        h.haengen = true;
        server().antworte("POST", kPfadAnliegenfrageservice, h);
        Laufend<AnliegenAntwort> lauf(m_dienst->antworten(1038, {}));
        QVERIFY(bisWahr([this] { return lesungen() == 1; }));
        m_u->uhr().vorspulen(AnliegenFrageService::kAntwortMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert().stand, AnliegenAntwortStand::fehler);
    }

    void endeMitLaufenden()
    {
        TestServer::Antwort h;
        h.haengen = true;
        server().antworte("GET", kPfadAnliegenfrageservice, h);
        server().antworte("POST", kPfadAnliegenfrageservice, h);
        Laufend<std::optional<AnliegenFrage>> erster(m_dienst->stand(1038, 4));
        Laufend<std::optional<AnliegenFrage>> zweiter(m_dienst->stand(1038, 4));
        Laufend<AnliegenAntwort> antwort(m_dienst->antworten(1038, {}));
        QVERIFY(bisWahr([this] { return lesungen() == 2; }));
        m_dienst.reset();
        QVERIFY(erster.abwarten() && zweiter.abwarten() && antwort.abwarten());
        QVERIFY(!erster.wert() && !zweiter.wert());
        QCOMPARE(antwort.wert().stand, AnliegenAntwortStand::fehler);
    }

    // An accepted answer that says the ticket has no question marks its category.
    void antwortMerktKategorie()
    {
        server().antworte("POST", kPfadAnliegenfrageservice, TestServer::Antwort::json(frageText(6, false)));
        QCOMPARE(abwarten(m_dienst->antworten(1038, {})).stand, AnliegenAntwortStand::ok);
        QVERIFY(m_dienst->typOhneFrage(6));
    }
};

QTEST_GUILESS_MAIN(TestAnliegenFrageService)
#include "test_anliegenfrageservice.moc"
