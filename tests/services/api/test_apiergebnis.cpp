#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/termine/WetterAntwort.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiWerkzeuge.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::ApiTestUmgebung;
using test::TestServer;

namespace {

// A record of the test endpoint: an object with an integer "wert".
struct Probe
{
    qint64 wert = 0;

    static std::optional<Probe> ausJson(const Json& j)
    {
        if (!j.is_object())
            return std::nullopt;
        const std::optional<qint64> w = json::ganzzahl(j, "wert");
        if (!w)
            return std::nullopt;
        return Probe{*w};
    }
};

const QString probePfad = QStringLiteral("/api/test/probe.php");
const char* const aufgabePfad = "/api/mitglied_aufgabe/member.php";

// -1: a record; else the failure kind.
int art(const std::optional<ApiFehlerArt>& fehler)
{
    return fehler ? int(*fehler) : -1;
}

} // namespace

class TestApiErgebnis : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    // The envelope read once in the core, over a real reply of the local server.
    void umschlag_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<QString>("meldung");
        const auto j = [](const char* body) { return TestServer::Antwort::json(body); };
        const int a = int(ApiFehlerArt::abgelehnt), o = int(ApiFehlerArt::ohneDaten), f = int(ApiFehlerArt::falscherTyp);
        QTest::newRow("record") << j(R"({"success":true,"data":{"wert":7},"message":"ok"})") << -1 << qint64(7)
                                << "ok";
        QTest::newRow("success false with message")
            << j(R"({"success":false,"message":"Nicht erlaubt","data":{"wert":7}})") << a << qint64(0)
            << "Nicht erlaubt";
        QTest::newRow("success false, numeric message") << j(R"({"success":false,"message":42})") << a << qint64(0)
                                                        << "42";
        QTest::newRow("success as text is no success") << j(R"({"success":"true","data":{"wert":7}})") << a
                                                        << qint64(0) << "";
        QTest::newRow("success missing") << j(R"({"data":{"wert":7}})") << a << qint64(0) << "";
        QTest::newRow("data missing") << j(R"({"success":true})") << o << qint64(0) << "";
        QTest::newRow("data null") << j(R"({"success":true,"data":null})") << o << qint64(0) << "";
        QTest::newRow("data of the wrong type") << j(R"({"success":true,"data":"7"})") << f << qint64(0) << "";
        QTest::newRow("record refused") << j(R"({"success":true,"data":{"wert":"sieben"}})") << f << qint64(0)
                                        << "";
        // The wrapped call answers these with its failure map.
        QTest::newRow("array") << j(R"([1,2])") << a << qint64(0) << "Probe failed";
        QTest::newRow("HTML 500") << TestServer::Antwort::mitTyp(500, "text/html", "<h1>Fehler</h1>") << a << qint64(0)
                                  << "Probe failed";
    }

    void umschlag()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(int, fehler);
        QFETCH(qint64, wert);
        QFETCH(QString, meldung);
        m_u->antworte(probePfad, antwort);
        const Json roh = test::abwarten(
            m_u->api()._postJsonGewickelt(probePfad, Json{{"action", "get"}}, QStringLiteral("Probe failed")));
        const ApiErgebnis<Probe> e = ApiKern::_lesen<Probe>(roh);
        QCOMPARE(art(e.fehler()), fehler);
        QCOMPARE(e.ok(), fehler == -1);
        if (e)
            QCOMPARE(e->wert, wert);
        QCOMPARE(e.meldung(), meldung);
    }

    // A reply that is no object is a failure kind, not a crash; so is a
    // record key the endpoint names but the reply lacks.
    void keinObjekt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("array") << QByteArray("[{\"success\":true}]");
        QTest::newRow("text") << QByteArray("\"success\"");
        QTest::newRow("number") << QByteArray("1");
        QTest::newRow("null") << QByteArray("null");
    }

    void keinObjekt()
    {
        QFETCH(QByteArray, text);
        const Json j = *json::parsen(text);
        QCOMPARE(art(ApiKern::_lesen<Probe>(j).fehler()), int(ApiFehlerArt::falscherTyp));
        QCOMPARE(art(ApiKern::_lesen<Probe>(j, nullptr).fehler()), int(ApiFehlerArt::falscherTyp));
        QCOMPARE(art(ApiKern::_lesenGanz<Probe>(j).fehler()), int(ApiFehlerArt::falscherTyp));
    }

    // A family method hands back the record from the key its endpoint uses.
    void aufgabe_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("task") << QByteArray(R"({"success":true,"aufgabe":{"id":5,"schritt":"p1_arzt"}})") << -1 << "";
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Keine Aufgabe"})")
                                 << int(ApiFehlerArt::abgelehnt) << "Keine Aufgabe";
        QTest::newRow("no task") << QByteArray(R"({"success":true})") << int(ApiFehlerArt::ohneDaten) << "";
        QTest::newRow("task of the wrong type") << QByteArray(R"({"success":true,"aufgabe":[5]})")
                                                << int(ApiFehlerArt::falscherTyp) << "";
        QTest::newRow("task without id") << QByteArray(R"({"success":true,"aufgabe":{"schritt":"p1_arzt"}})")
                                         << int(ApiFehlerArt::falscherTyp) << "";
        QTest::newRow("reply no object") << QByteArray(R"("ja")") << int(ApiFehlerArt::abgelehnt)
                                         << "Unerwartete Antwort";
    }

    void aufgabe()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, fehler);
        QFETCH(QString, meldung);
        m_u->antworte(aufgabePfad, TestServer::Antwort::json(antwort));
        const ApiErgebnis<MitgliedAufgabe> e = test::abwarten(m_u->api().aufgaben().aufgabe(5));
        QCOMPARE(art(e.fehler()), fehler);
        QCOMPARE(e.meldung(), meldung);
        if (e) {
            QCOMPARE(e->id, qint64(5));
            QCOMPARE(e->schritt, QStringLiteral("p1_arzt"));
        }
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), "POST", aufgabePfad, R"({"action":"get","id":5})");
    }

    // An action's answer keeps a refusal's reason: the record reads the whole reply.
    void schritt()
    {
        m_u->antworte(aufgabePfad, TestServer::Antwort::json(
                                       R"({"success":false,"fehler":"datum_unplausibel","feld":"au_bis"})"));
        const ApiErgebnis<AufgabeRueckmeldung> e = test::abwarten(m_u->api().aufgaben().schrittSenden(
            5, QStringLiteral("p3"),
            AufgabeEingaben("au_von", QStringLiteral("2026-03-02")).leer("au_bis").wahrheit("bestaetigt", true)));
        QVERIFY(e);
        QVERIFY(!e->erfolg);
        QVERIFY(!e->neuerStand());
        QCOMPARE(e->fehler, std::optional<QString>(QStringLiteral("datum_unplausibel")));
        QCOMPARE(e->feld, std::optional<QString>(QStringLiteral("au_bis")));
        ApiTestUmgebung::anfragePruefen(
            m_u->einzigeAnfrage(), "POST", aufgabePfad,
            R"({"au_von":"2026-03-02","au_bis":null,"bestaetigt":true,"action":"schritt","id":5,"schritt":"p3"})");
    }

    // The weather reply reaches the caller as one typed record.
    void wetter_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("verfuegbar");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("weather") << TestServer::Antwort::json(
            R"({"success":true,"verfuegbar":true,"ort":"Moabit","jetzt":{"temp":11.4},)"
            R"("heute":{"datum":"2026-03-02","min":4,"max":12}})") << true << true << "";
        QTest::newRow("no home place") << TestServer::Antwort::json(
            R"({"success":true,"verfuegbar":false,"grund":"kein_wohnort"})") << true << false << "";
        QTest::newRow("server error") << TestServer::Antwort::mitTyp(500, "text/html", "<h1>x</h1>") << false
                                      << false << "Wetter failed";
    }

    void wetter()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, ok);
        QFETCH(bool, verfuegbar);
        QFETCH(QString, meldung);
        m_u->antworte(QStringLiteral("/api/member/wetter.php"), antwort);
        const ApiErgebnis<WetterAntwort> e = test::abwarten(m_u->api().werkzeuge().wetter());
        QCOMPARE(e.ok(), ok);
        QCOMPARE(e.meldung(), meldung);
        if (!e)
            return;
        QCOMPARE(e->verfuegbar(), verfuegbar);
        if (verfuegbar) {
            QCOMPARE(e->ort, std::optional<QString>(QStringLiteral("Moabit")));
            QCOMPARE(e->lage->jetzt.temperatur, std::optional<double>(11.4));
            QCOMPARE(e->lage->heute.max, std::optional<double>(12));
        } else {
            QCOMPARE(e->grund, std::optional<WetterGrund>(WetterGrund::keinWohnort));
        }
    }
};

QTEST_MAIN(TestApiErgebnis)
#include "test_apiergebnis.moc"
