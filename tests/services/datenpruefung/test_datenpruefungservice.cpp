#include "ApiTestUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/datenpruefung/DatenPruefungService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kPruefungPfad = QStringLiteral("/api/daten_pruefung/mitglied.php");

Json koerper(const TestServer::Anfrage& a)
{
    return json::parsen(a.body).value_or(Json());
}
} // namespace

class TestDatenPruefungService : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
    }
    void cleanup() { m_u.reset(); }

    void offenStand_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<bool>("nichtsOffen");
        QTest::newRow("nothing open") << TestServer::Antwort::json(R"({"success":true,"anfrage":null})") << "null"
                                      << true;
        QTest::newRow("without the key") << TestServer::Antwort::json(R"({"success":true})") << "null" << false;
        QTest::newRow("id 0") << TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":0}})") << "null" << false;
        QTest::newRow("id negative") << TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":-1}})") << "null"
                                     << false;
        QTest::newRow("id no number") << TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":"x"}})") << "null"
                                      << false;
        QTest::newRow("id as text") << TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":"17"}})") << "17"
                                    << false;
        QTest::newRow("id fractional") << TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":4.7}})") << "4"
                                       << false;
        QTest::newRow("success as text") << TestServer::Antwort::json(R"({"success":"true","anfrage":null})") << "null"
                                         << false;
        QTest::newRow("other status") << TestServer::Antwort::json(R"({"success":true,"anfrage":null})", 403) << "null"
                                      << false;
        QTest::newRow("HTML 500") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << "null" << false;
    }
    void offenStand()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, anfrage);
        QFETCH(bool, nichtsOffen);
        m_u->server().antworte("POST", kPruefungPfad, antwort);
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const DatenPruefungOffen o = abwarten(dienst.offenStand());
        QCOMPARE(o.anfrage ? QString::number(o.anfrage->id) : QStringLiteral("null"), anfrage);
        QCOMPARE(o.nichtsOffen, nichtsOffen);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.body, QByteArray(R"({"action":"offen"})"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), m_u->geraete().deviceKey().value_or(QString()).toUtf8());
    }

    void nach401_data()
    {
        QTest::addColumn<bool>("mitRefreshToken");
        QTest::addColumn<bool>("erneuert");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<bool>("ok");
        QTest::newRow("refreshed: one repeat with the new bearer") << true << true << 2 << true;
        QTest::newRow("refresh refused: the 401 stands") << true << false << 1 << false;
        QTest::newRow("no refresh token: the 401 stands") << false << true << 1 << false;
    }
    void nach401()
    {
        QFETCH(bool, mitRefreshToken);
        QFETCH(bool, erneuert);
        QFETCH(int, anfragen);
        QFETCH(bool, ok);
        if (!mitRefreshToken)
            abwarten(m_u->api().clearTokens());
        // The repeat meets a 401 again when it is a second one: never a third try.
        m_u->server().antworteFolge("POST", kPruefungPfad,
                                    {TestServer::Antwort::json(R"({"success":false,"meldung":"abgelaufen"})", 401),
                                     TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":5}})"),
                                     TestServer::Antwort::json(R"({"success":false})", 401)});
        m_u->server().antworte("POST", kPfadErneuern,
                               erneuert ? TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})")
                                        : TestServer::Antwort::json(R"({"success":false})", 401));
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const DatenPruefungErgebnis e = abwarten(dienst.codeErneut(5, QStringLiteral("email")));
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kPruefungPfad);
        QCOMPARE(gesendet.size(), anfragen);
        QCOMPARE(e.ok, ok);
        QCOMPARE(m_u->server().anfragenAn(kPfadErneuern).size(), mitRefreshToken ? 1 : 0);
        if (anfragen == 2) {
            QCOMPARE(gesendet.last().header("Authorization"), QByteArray("Bearer zugang-2"));
            QCOMPARE(gesendet.last().body, gesendet.first().body);
        } else {
            QCOMPARE(e.meldung, std::optional<QString>(QStringLiteral("abgelaufen")));
        }
    }

    void einZweiter401BleibtStehen()
    {
        m_u->server().antworte("POST", kPruefungPfad, TestServer::Antwort::json(R"({"success":false})", 401));
        m_u->server().antworte("POST", kPfadErneuern,
                               TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})"));
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const DatenPruefungErgebnis e = abwarten(dienst.codeErneut(5, QStringLiteral("email")));
        QVERIFY(!e.ok);
        QCOMPARE(m_u->server().anfragenAn(kPruefungPfad).size(), 2);
    }

    void schreibErgebnisse_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("mitAnfrage");
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("HTML 500") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << false << false << "null"
                                  << "null";
        QTest::newRow("refusal with the request and a message") << TestServer::Antwort::json(
            R"({"success":false,"anfrage":{"id":9,"schritt":{"id":"plz"}},"fehler":"ungueltig","meldung":"Bitte prüfen","versuche_uebrig":"2"})",
            422) << false << true << "9"
                                                                << "Bitte prüfen";
        QTest::newRow("done, no request any more")
            << TestServer::Antwort::json(R"({"success":true,"anfrage":null})") << true << true << "null"
            << "null";
        QTest::newRow("200 without success")
            << TestServer::Antwort::json(R"({"anfrage":{"id":9}})") << false << true << "9"
            << "null";
    }
    void schreibErgebnisse()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, ok);
        QFETCH(bool, mitAnfrage);
        QFETCH(QString, anfrage);
        QFETCH(QString, meldung);
        m_u->server().antworte("POST", kPruefungPfad, antwort);
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const DatenPruefungErgebnis e =
            abwarten(dienst.codePruefen(9, QStringLiteral("123456"), QStringLiteral("plz")));
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.mitAnfrage, mitAnfrage);
        QCOMPARE(e.anfrage ? QString::number(e.anfrage->id) : QStringLiteral("null"), anfrage);
        QCOMPARE(e.meldung.value_or(QStringLiteral("null")), meldung);
        QCOMPARE(m_u->einzigeAnfrage().body,
                 QByteArray(R"({"action":"code_pruefen","anfrage_id":9,"schritt":"plz","code":"123456"})"));
    }

    void einAbbruchGibtDasFehlschlagErgebnis()
    {
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        m_u->server().antworte("POST", kPruefungPfad, auflegen);
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const DatenPruefungErgebnis e = abwarten(dienst.antworten(1, true, QStringLiteral("a")));
        QVERIFY(!e.ok && !e.mitAnfrage && !e.anfrage && !e.meldung);
        QVERIFY(!abwarten(dienst.offen()));
        QVERIFY(!abwarten(dienst.liste(QStringLiteral("laender"))));
    }

    void antworten_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("adresse");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("yes: no value") << true << false
                                       << QByteArray(
                                              R"({"action":"antworten","anfrage_id":7,"schritt":"s1","antwort":"ja"})");
        QTest::newRow("new text")
            << false << false
            << QByteArray(
                   R"({"action":"antworten","anfrage_id":7,"schritt":"s1","antwort":"neu","wert":" neu@x.de "})");
        QTest::newRow("new address: an object of trimmed texts")
            << false << true
            << QByteArray(
                   R"({"action":"antworten","anfrage_id":7,"schritt":"s1","antwort":"neu","wert":{"strasse":"Hauptstr.","plz":"12345"}})");
    }
    void antworten()
    {
        QFETCH(bool, ja);
        QFETCH(bool, adresse);
        QFETCH(QByteArray, body);
        m_u->server().antworte("POST", kPruefungPfad, TestServer::Antwort::json(R"({"success":true,"anfrage":{"id":7}})"));
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        DatenPruefungWert wert = QStringLiteral(" neu@x.de ");
        if (adresse)
            wert = QList<std::pair<QString, QString>>{{QStringLiteral("strasse"), QStringLiteral(" Hauptstr. ")},
                                                      {QStringLiteral("plz"), QStringLiteral("12345")}};
        const DatenPruefungErgebnis e = abwarten(dienst.antworten(7, ja, QStringLiteral("s1"), wert));
        QVERIFY(e.ok);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.body, body);
        QVERIFY(koerper(a)["anfrage_id"].is_number_integer());
    }

    void liste()
    {
        m_u->server().antworteFolge(
            "POST", kPruefungPfad,
            {TestServer::Antwort::json(
                 R"({"success":true,"optionen":[{"wert":"de","text":"Deutschland","haeufig":true},{"wert":"x"}]})"),
             TestServer::Antwort::json(R"({"success":false,"optionen":[]})")});
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        const auto optionen = abwarten(dienst.liste(QStringLiteral("laender")));
        QVERIFY(optionen);
        QCOMPARE(optionen->size(), 1);
        QCOMPARE(optionen->first().text, QStringLiteral("Deutschland"));
        QCOMPARE(m_u->server().anfragenAn(kPruefungPfad).first().body, QByteArray(R"({"action":"liste","art":"laender"})"));
        QVERIFY(!abwarten(dienst.liste(QStringLiteral("laender"))));
    }

    void nichtsWirdProtokolliert()
    {
        m_u->server().antworte("POST", kPruefungPfad, ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        DatenPruefungService dienst(&m_u->api(), &m_u->geraete());
        abwarten(dienst.codePruefen(1, QStringLiteral("123456"), QStringLiteral("email")));
        QCOMPARE(m_u->logZeilen(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDatenPruefungService)
#include "test_datenpruefungservice.moc"
