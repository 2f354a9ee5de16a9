#include "ApiTestFall.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/aufgaben/AufgabenDienst.h"
#include "services/aufgaben/AufgabenLaden.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiTestUmgebung;
using test::TestServer;

namespace {

const QString aufgabePfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
const QString ergoPfad = QStringLiteral("/api/ergo_anfrage/mitglied.php");
const QString radPfad = QStringLiteral("/api/rad_anfrage/mitglied.php");
const QString hmPfad = QStringLiteral("/api/hm_folge/mitglied.php");

const QByteArray leer = R"({"success":true,"offen":[],"erledigt":[]})";

TestServer::Antwort antwortJson(const QByteArray& body) { return TestServer::Antwort::json(body); }

// "open ids|done ids|counter", "-" for none, then "!" when the task endpoint failed.
QString form(const AufgabenStand& s)
{
    QString t = QStringLiteral("-");
    if (s.liste) {
        QStringList offen, erledigt;
        for (const MitgliedAufgabe& a : s.liste->offen)
            offen << QString::number(a.id);
        for (const MitgliedAufgabe& a : s.liste->erledigt)
            erledigt << QString::number(a.id);
        t = offen.join(',') + '|' + erledigt.join(',') + '|' + QString::number(s.liste->zaehler);
    }
    return s.aufgabenFehlen ? t + QLatin1Char('!') : t;
}

} // namespace

class TestAufgabenLaden : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void laden_data()
    {
        QTest::addColumn<TestServer::Antwort>("aufgaben");
        QTest::addColumn<TestServer::Antwort>("ergo");
        QTest::addColumn<TestServer::Antwort>("rad");
        QTest::addColumn<TestServer::Antwort>("hm");
        QTest::addColumn<QString>("erwartet");
        using U = ApiTestUmgebung;
        const auto html = U::antwort(ApiAntwortArt::html500);
        QTest::newRow("all four, the task endpoint's tasks first")
            << antwortJson(R"({"success":true,"offen":[{"id":1,"status":"in_arbeit","schritt":"p2_au"}],)"
                    R"("erledigt":[{"id":2,"status":"erledigt"}],"zaehler":1})")
            << antwortJson(R"({"success":true,"offen":[{"id":10,"schritt":"f2"}],"erledigt":[]})")
            << antwortJson(R"({"success":true,"offen":[{"id":20}],"zaehler":3})")
            << antwortJson(R"({"success":true,"offen":[],"erledigt":[{"id":30,"status":"erledigt"}]})") << "1,10,20|2,30|5";
        QTest::newRow("only the task endpoint fails: empty, flagged") << html << antwortJson(leer) << antwortJson(leer) << antwortJson(leer)
                                                                      << "||0!";
        QTest::newRow("the task endpoint refuses, a request is open")
            << U::antwort(ApiAntwortArt::json409) << antwortJson(leer) << antwortJson(R"({"offen":[{"id":20}]})") << antwortJson(leer)
            << "20||1!";
        QTest::newRow("a request endpoint fails") << antwortJson(R"({"success":true,"offen":[{"id":1}]})") << antwortJson(leer)
                                                  << html << U::antwort(ApiAntwortArt::jsonArray) << "1||1";
        QTest::newRow("all four fail") << html << html << U::antwort(ApiAntwortArt::jsonArray)
                                       << antwortJson(R"({"success":false,"offen":[]})") << "-!";
    }
    void laden()
    {
        QFETCH(TestServer::Antwort, aufgaben);
        QFETCH(TestServer::Antwort, ergo);
        QFETCH(TestServer::Antwort, rad);
        QFETCH(TestServer::Antwort, hm);
        QFETCH(QString, erwartet);
        m_u->antworte(aufgabePfad, aufgaben);
        m_u->antworte(ergoPfad, ergo);
        m_u->antworte(radPfad, rad);
        m_u->antworte(hmPfad, hm);
        const AufgabenStand stand = test::abwarten(aufgabenLaden(m_u->api()));
        QCOMPARE(form(stand), erwartet);
        QStringList pfade;
        for (const TestServer::Anfrage& a : m_u->server().anfragen()) {
            QCOMPARE(a.body, QByteArray(R"({"action":"liste"})"));
            pfade << a.pfad;
        }
        pfade.sort();
        QCOMPARE(pfade, (QStringList{ergoPfad, hmPfad, aufgabePfad, radPfad}));
    }

    // What a link names, found over the task and request endpoints: the task's id, "-" for none.
    void linkZiel_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("erwartet");
        using U = ApiTestUmgebung;
        const auto html = U::antwort(ApiAntwortArt::html500);
        QTest::newRow("a task by its id")
            << "aufgabe" << aufgabePfad << antwortJson(R"({"success":true,"aufgabe":{"id":7,"status":"offen"}})")
            << "7";
        QTest::newRow("a task that fails") << "aufgabe" << aufgabePfad << html << "-";
        QTest::newRow("a task refused") << "aufgabe" << aufgabePfad << U::antwort(ApiAntwortArt::json409) << "-";
        QTest::newRow("a request by its id")
            << "anfrage" << ergoPfad << antwortJson(R"({"success":true,"aufgabe":{"id":10,"schritt":"f1"}})") << "10";
        QTest::newRow("a request answer without a task")
            << "anfrage" << ergoPfad << antwortJson(R"({"success":true})") << "-";
        QTest::newRow("a request refused")
            << "anfrage" << ergoPfad << antwortJson(R"({"success":false,"fehler":"nicht_gefunden"})") << "-";
        QTest::newRow("the current request")
            << "aktuelle" << ergoPfad << antwortJson(R"({"success":true,"offen":[{"id":11,"schritt":"f1"}]})") << "11";
        QTest::newRow("no current request") << "aktuelle" << ergoPfad << antwortJson(leer) << "-";
        QTest::newRow("the request list fails") << "aktuelle" << ergoPfad << html << "-";
        QTest::newRow("the request list as it is")
            << "anfragen" << ergoPfad << antwortJson(R"({"success":true,"offen":[{"id":12}]})") << "12";
        QTest::newRow("the request list unreadable")
            << "anfragen" << ergoPfad << U::antwort(ApiAntwortArt::jsonArray) << "-";
    }
    void linkZiel()
    {
        QFETCH(QString, weg);
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, erwartet);
        m_u->antworte(pfad, antwort);
        const AufgabenDienst dienst(&m_u->api());
        std::optional<MitgliedAufgabe> a;
        if (weg == QLatin1String("aufgabe"))
            a = test::abwarten(dienst.aufgabe(7));
        else if (weg == QLatin1String("anfrage"))
            a = test::abwarten(dienst.anfrage(Anfrageart::ergo, 10));
        else if (weg == QLatin1String("aktuelle"))
            a = test::abwarten(dienst.aktuelleAnfrage(Anfrageart::ergo));
        else if (const std::optional<AufgabenListe> l = test::abwarten(dienst.anfragen(Anfrageart::ergo));
                 l && !l->offen.isEmpty())
            a = l->offen.first();
        QCOMPARE(a ? QString::number(a->id) : QStringLiteral("-"), erwartet);
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 1);
        // Without a REST client nothing is asked and nothing found.
        QVERIFY(!test::abwarten(AufgabenDienst(nullptr).aufgabe(7)));
        QVERIFY(!test::abwarten(AufgabenDienst(nullptr).aktuelleAnfrage(Anfrageart::ergo)));
        QCOMPARE(m_u->server().anfragen().size(), 1);
    }

    // The other three are asked while the first still has no answer.
    void gleichzeitig()
    {
        m_u->antworte(aufgabePfad, ApiTestUmgebung::antwort(ApiAntwortArt::haengen));
        m_u->antworte(ergoPfad, antwortJson(R"({"success":true,"offen":[{"id":10,"schritt":"f1"}]})"));
        m_u->antworte(radPfad, antwortJson(leer));
        m_u->antworte(hmPfad, antwortJson(leer));
        test::Laufend<AufgabenStand> lauf(aufgabenLaden(m_u->api()));
        QVERIFY(test::bisWahr([this] { return m_u->server().anfragen().size() == 4; }));
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(30000);
        QVERIFY(lauf.abwarten());
        QCOMPARE(form(lauf.wert()), QStringLiteral("10||1!"));
        m_u->logPruefen(QStringLiteral("[W] [AUFGABE] Aufgabe (liste): ZeitUeberschreitung"));
    }
};

QTEST_GUILESS_MAIN(TestAufgabenLaden)
#include "test_aufgabenladen.moc"
