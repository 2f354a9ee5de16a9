#include "ApiTestFall.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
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
