#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "services/api/ApiBefreiung.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const char* const befrAufgabe = "/api/mitglied_aufgabe/member.php";

// What a test compares of an answer: whether it read, was taken, its code and its task.
QCoro::Task<Json> rueckmeldung(QCoro::Task<ApiBefreiung::Antwort> t)
{
    return test::alsJson(std::move(t), [](const ApiBefreiung::Antwort& e) {
        if (!e)
            return Json{{"gelesen", false}};
        return Json{{"gelesen", true},
                    {"erfolg", e->erfolg},
                    {"nichtAbgelehnt", e->nichtAbgelehnt},
                    {"fehler", json::s(e->fehler)},
                    {"aufgabe", e->aufgabe ? Json(e->aufgabe->id) : Json()},
                    {"max", e->max ? Json(json::s(*e->max)) : Json()},
                    {"gesendetAn", e->gesendetAn ? Json(json::s(*e->gesendetAn)) : Json()}};
    });
}

template <typename T>
QCoro::Task<Json> gelesen(QCoro::Task<ApiErgebnis<T>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<T>& e) { return Json{{"gelesen", e.ok()}}; });
}

// The text of a read answer without a task, as rueckmeldung() writes it.
QByteArray gelesenAls(bool erfolg, bool nichtAbgelehnt, const char* fehler = "", Json max = Json(),
                      Json gesendetAn = Json())
{
    return test::jsonText(Json{{"gelesen", true},
                               {"erfolg", erfolg},
                               {"nichtAbgelehnt", nichtAbgelehnt},
                               {"fehler", fehler},
                               {"aufgabe", Json()},
                               {"max", max},
                               {"gesendetAn", gesendetAn}});
}

const QByteArray genommen = gelesenAls(true, true);

} // namespace

// The exemption application's endpoints: the request each sends and what its answer reads as.
class TestApiBefreiung : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("erwartet");
        auto zeile = [](const char* name, ApiAufruf a, const QByteArray& b, const QByteArray& e = genommen) {
            QTest::newRow(name) << a << b << e;
        };
        const Json felder{{"a", 1}, {"id", 99}, {"schritt", "alt"}, {"action", "x"}, {"z", "y"}};
        zeile(
            "task again", [](A& a) { return rueckmeldung(a.befreiung().laden(5)); }, R"({"action":"get","id":5})");
        zeile(
            "exemption step",
            [](A& a) {
                return rueckmeldung(a.befreiung().schritt(5, "adresse", Json{{"plz", "12345"}}));
            },
            R"({"action":"befreiung_schritt","id":5,"schritt":"adresse","daten":{"plz":"12345"}})");
        zeile(
            "exemption answer with month", [](A& a) { return rueckmeldung(a.befreiung().antwort(5, "ja", 5)); },
            R"({"action":"befreiung_antwort","id":5,"antwort":"ja","monat":5})");
        zeile(
            "exemption answer, month unknown", [](A& a) { return rueckmeldung(a.befreiung().antwort(5, "ja", 0)); },
            R"({"action":"befreiung_antwort","id":5,"antwort":"ja","monat":0})");
        zeile(
            "exemption answer", [](A& a) { return rueckmeldung(a.befreiung().antwort(5, "nein")); },
            R"({"action":"befreiung_antwort","id":5,"antwort":"nein"})");
        zeile(
            "exemption way", [](A& a) { return rueckmeldung(a.befreiung().weg(5, "post")); },
            R"({"action":"befreiung_weg","id":5,"weg":"post"})");
        zeile(
            "hand-in step keeps the fields' order",
            [felder](A& a) { return rueckmeldung(a.befreiung().wegSchritt(5, "po7_vorne", felder, std::nullopt)); },
            R"({"a":1,"id":5,"schritt":"po7_vorne","action":"schritt","z":"y"})");
        zeile(
            "hand-in step with a distance",
            [](A& a) { return rueckmeldung(a.befreiung().wegSchritt(5, "pe6", Json::object(), 120)); },
            R"({"action":"schritt","id":5,"schritt":"pe6","distanz_m":120})");
        zeile(
            "printed myself", [](A& a) { return rueckmeldung(a.befreiung().selbstGedruckt(5)); },
            R"({"action":"befreiung_selbst_gedruckt","id":5})");
        zeile(
            "appointment times", [](A& a) { return gelesen(a.befreiung().terminZeiten(5)); },
            R"({"action":"befreiung_termin_zeiten","id":5})", R"({"gelesen":false})");
        zeile(
            "appointment", [](A& a) { return rueckmeldung(a.befreiung().termin(5, "2026-03-04", "10:30")); },
            R"({"action":"befreiung_termin","id":5,"datum":"2026-03-04","zeit":"10:30"})");
        zeile(
            "no appointment", [](A& a) { return rueckmeldung(a.befreiung().terminNein(5)); },
            R"({"action":"befreiung_termin_nein","id":5})");
        zeile(
            "print choice", [](A& a) { return rueckmeldung(a.befreiung().druck(5, "selbst")); },
            R"({"action":"befreiung_druck","id":5,"wahl":"selbst"})");
        zeile(
            "sign", [](A& a) { return rueckmeldung(a.befreiung().unterschreiben(5, "4711", "<svg/>")); },
            R"({"action":"befreiung_unterschreiben","id":5,"code":"4711","unterschrift":"<svg/>","gelesen":true})");
        zeile(
            "request a code", [](A& a) { return rueckmeldung(a.befreiung().codeAnfordern(5)); },
            R"({"action":"befreiung_code_anfordern","id":5})");
        zeile(
            "check an IBAN", [](A& a) { return gelesen(a.befreiung().ibanPruefen("DE02120300000000202051")); },
            R"({"action":"befreiung_iban_pruefen","iban":"DE02120300000000202051"})", R"({"gelesen":false})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, erwartet);
        m_u->ergebnisPruefen(aufruf, 0, erwartet);
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), befrAufgabe, body);
        m_u->logPruefen({});
    }

    // The answers the screen tells apart; a failed call is a refusal without a code.
    void antworten_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const QString log = QStringLiteral("[W] [AUFGABE] Befreiung (befreiung_code_anfordern): ");
        const QByteArray gescheitert = gelesenAls(false, false);
        auto zeile = [](const char* name, const TestServer::Antwort& a, qint64 frist, const QByteArray& e,
                        const QString& l = {}) { QTest::newRow(name) << a << frist << e << l; };
        zeile("refusal with its code and room",
              TestServer::Antwort::json(R"({"success":false,"fehler":"zu_viele_kinder","max":4})"), 0,
              gelesenAls(false, false, "zu_viele_kinder", "4"));
        zeile("code sent to a number",
              TestServer::Antwort::json(R"({"success":true,"gesendet_an":" +49 170 ***567 "})"), 0,
              gelesenAls(true, true, "", Json(), "+49 170 ***567"));
        zeile("without success, without a word", TestServer::Antwort::json(R"({"gesendet_an":""})"), 0,
              gelesenAls(false, true));
        zeile("a code beside success", TestServer::Antwort::json(R"({"success":true,"fehler":"einwand_offen"})"), 0,
              gelesenAls(false, false, "einwand_offen"));
        zeile("array", U::antwort(ApiAntwortArt::jsonArray), 0, gescheitert);
        zeile("HTML", U::antwort(ApiAntwortArt::html200), 0, gescheitert, log + QStringLiteral("FormatFehler"));
        zeile("500 HTML", U::antwort(ApiAntwortArt::html500), 0, gescheitert, log + QStringLiteral("FormatFehler"));
        zeile("time-out", U::antwort(ApiAntwortArt::haengen), 30000, gescheitert,
              log + QStringLiteral("ZeitUeberschreitung"));
    }
    void antworten()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(befrAufgabe, antwort);
        m_u->ergebnisPruefen([](A& a) { return rueckmeldung(a.befreiung().codeAnfordern(5)); }, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
    }

    // A task in the answer is taken only when it is an exemption task and the answer no refusal.
    void aufgabeInDerAntwort_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("aufgabe");
        const QByteArray befr = R"("aufgabe":{"id":103,"typ":"befreiung_antrag","status":"offen","schritt":"b1"})";
        QTest::newRow("taken") << QByteArray("{\"success\":true," + befr + "}") << true;
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"fehler\":\"anderer_schritt\"," + befr + "}")
                                 << false;
        QTest::newRow("another kind") << QByteArray(
            R"({"success":true,"aufgabe":{"id":5,"typ":"ergo_praxis","status":"offen"}})")
                                      << false;
    }
    void aufgabeInDerAntwort()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, aufgabe);
        m_u->antworte(befrAufgabe, TestServer::Antwort::json(antwort));
        const ApiBefreiung::Antwort e = test::abwarten(m_u->api().befreiung().schritt(103, "f1_person", Json()));
        QVERIFY(e);
        QCOMPARE(e->aufgabe.has_value(), aufgabe);
        if (aufgabe)
            QCOMPARE(e->aufgabe->id, qint64(103));
    }

    // The IBAN check and the free days read their own records.
    void eigeneSaetze()
    {
        m_u->antworte(befrAufgabe,
                      TestServer::Antwort::json(
                          R"({"success":true,"gueltig":true,"bank_name":"Beispielbank","bic":"BEISDEM1"})"));
        const ApiErgebnis<BefreiungIbanAuskunft> iban =
            test::abwarten(m_u->api().befreiung().ibanPruefen("DE02120300000000202051"));
        QVERIFY(iban);
        QVERIFY(iban->gueltig);
        QCOMPARE(iban->bankName, std::optional<QString>(QStringLiteral("Beispielbank")));
        m_u->antworte(
            befrAufgabe,
            TestServer::Antwort::json(R"({"success":true,"tage":[{"datum":"2026-03-03","zeiten":["9:30"]},{"x":1}]})"));
        const ApiErgebnis<BefreiungTerminTage> tage = test::abwarten(m_u->api().befreiung().terminZeiten(5));
        QVERIFY(tage);
        QCOMPARE(tage->tage.size(), 1);
        QCOMPARE(tage->tage.first().zeiten, QStringList{QStringLiteral("9:30")});
        m_u->antworte(befrAufgabe, TestServer::Antwort::json(R"({"success":false})"));
        QCOMPARE(test::abwarten(m_u->api().befreiung().terminZeiten(5)).fehler(),
                 std::optional<ApiFehlerArt>(ApiFehlerArt::falscherTyp));
    }
};

QTEST_MAIN(TestApiBefreiung)
#include "test_apibefreiung.moc"
