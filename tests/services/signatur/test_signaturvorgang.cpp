#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeDeviceInfoProvider.h"
#include "TestVertrauen.h"
#include "services/platform/Plattform.h"
#include "services/signatur/SignaturAnfragen.h"
#include "services/signatur/SignaturVorgang.h"

#include <QFloat16>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kVorgangPfad = QStringLiteral("/api/member/signatur_manage.php");
}

// Signing one request without any widget: reading, the code, the signature
// and the decline, against the local test server.
class TestSignaturVorgang : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeDeviceInfoProvider> m_geraet;
    std::function<Json(const Json&)> m_antwort;

    QList<Json> aktionen(const char* aktion) const
    {
        QList<Json> gefunden;
        for (const auto& a : m_u->server().anfragenAn(kVorgangPfad)) {
            const auto body = json::parsen(a.body);
            if (body && json::text(*body, "action") == QLatin1String(aktion))
                gefunden << *body;
        }
        return gefunden;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_geraet = std::make_shared<FakeDeviceInfoProvider>();
        Plattform::setze<DeviceInfoProvider>(m_geraet);
        m_antwort = [](const Json&) { return Json{{"success", true}}; };
        m_u->server().antworteMit(QStringLiteral("POST"), kVorgangPfad, [this](const TestServer::Anfrage& a) {
            return TestServer::Antwort::json(QByteArray::fromStdString(m_antwort(*json::parsen(a.body)).dump()));
        });
    }
    void cleanup()
    {
        m_u.reset();
        Plattform::zuruecksetzen();
    }

    // Pages 1, 2 and 4 of 5 are not enough; 5 is, and going back keeps it.
    // Without a shown document a count to read is never met.
    void lesen()
    {
        SignaturVorgang v(&m_u->api(), 41, 5);
        v.dokumentLaedt();
        v.dokumentGeladen(true);
        for (int seite : {1, 2, 4}) {
            v.seiteGesehen(seite);
            v.weiter();
            QVERIFY(!v.durchgelesen());
            QCOMPARE(v.schritt(), SignaturVorgang::Schritt::lesen);
        }
        v.seiteGesehen(5);
        v.seiteGesehen(2);
        QCOMPARE(v.hoechsteSeite(), 5);
        QVERIFY(v.durchgelesen());
        v.weiter();
        QCOMPARE(v.schritt(), SignaturVorgang::Schritt::malen);

        SignaturVorgang ohne(&m_u->api(), 42, 1);
        ohne.dokumentGeladen(false);
        ohne.seiteGesehen(3);
        QVERIFY(!ohne.durchgelesen());
        SignaturVorgang vorab(&m_u->api(), 43, std::nullopt);
        QVERIFY(vorab.durchgelesen());
    }

    // Two presses while the first request runs send one SMS; a refusal keeps
    // the drawing step and says why.
    void codeAnfordern()
    {
        SignaturVorgang v(&m_u->api(), 41, std::nullopt);
        v.weiter();
        m_antwort = [](const Json&) { return Json{{"success", true}, {"gesendet_an", "+49 170 ••••321"}}; };
        auto erste = v.tanAnfordern();
        auto zweite = v.tanAnfordern();
        QVERIFY(v.beschaeftigt());
        abwarten(std::move(erste));
        abwarten(std::move(zweite));
        QCOMPARE(aktionen("tan_anfordern").size(), 1);
        QCOMPARE(v.schritt(), SignaturVorgang::Schritt::code);
        QCOMPARE(v.gesendetAn(), std::optional<QString>(QStringLiteral("+49 170 ••••321")));

        SignaturVorgang ohne(&m_u->api(), 42, std::nullopt);
        ohne.weiter();
        QSignalSpy meldungen(&ohne, &SignaturVorgang::meldung);
        m_antwort = [](const Json&) { return Json{{"success", false}, {"grund", "keine_rufnummer"}}; };
        abwarten(ohne.tanAnfordern());
        QCOMPARE(ohne.schritt(), SignaturVorgang::Schritt::malen);
        QVERIFY(!ohne.beschaeftigt());
        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(meldungen.first().first().value<SignaturVorgang::Meldung>().art,
                 SignaturVorgang::Meldung::Art::keineRufnummer);
    }

    void signierFehler_data()
    {
        QTest::addColumn<QString>("grund");
        QTest::addColumn<int>("fehler");
        QTest::newRow("falsch") << "tan_falsch" << int(SignaturVorgang::CodeFehler::falsch);
        QTest::newRow("abgelaufen") << "tan_abgelaufen" << int(SignaturVorgang::CodeFehler::abgelaufen);
        QTest::newRow("zu viele") << "zu_viele_versuche" << int(SignaturVorgang::CodeFehler::zuVieleVersuche);
        QTest::newRow("anderes") << "kaputt" << int(SignaturVorgang::CodeFehler::sonst);
    }
    // A refused code stays on the code step with the reason; typing clears it.
    void signierFehler()
    {
        QFETCH(QString, grund);
        QFETCH(int, fehler);
        SignaturVorgang v(&m_u->api(), 41, std::nullopt);
        m_antwort = [grund](const Json&) {
            return Json{{"success", false}, {"grund", json::s(grund)}, {"message", "Vom Server"}};
        };
        QSignalSpy beendet(&v, &SignaturVorgang::beendet);
        abwarten(v.signieren(QStringLiteral("<svg/>"), QStringLiteral(" 123456 ")));
        QCOMPARE(int(v.codeFehler()), fehler);
        QCOMPARE(v.codeFehlerText().has_value(), grund == QLatin1String("kaputt"));
        QVERIFY(beendet.isEmpty());
        QCOMPARE(aktionen("signieren").first()["tan"], Json("123456"));
        v.codeGeaendert();
        QCOMPARE(v.codeFehler(), SignaturVorgang::CodeFehler::keiner);
    }

    // An empty pad sends nothing and goes back to drawing; a signature and a
    // decline end the request.
    void beenden()
    {
        SignaturVorgang leer(&m_u->api(), 41, std::nullopt);
        QSignalSpy meldungen(&leer, &SignaturVorgang::meldung);
        abwarten(leer.signieren(std::nullopt, QStringLiteral("1234")));
        QCOMPARE(leer.schritt(), SignaturVorgang::Schritt::malen);
        QCOMPARE(meldungen.first().first().value<SignaturVorgang::Meldung>().art,
                 SignaturVorgang::Meldung::Art::unterschriftLeer);
        QVERIFY(aktionen("signieren").isEmpty());

        SignaturVorgang v(&m_u->api(), 41, std::nullopt);
        QSignalSpy fertig(&v, &SignaturVorgang::beendet);
        abwarten(v.signieren(QStringLiteral("<svg/>"), QStringLiteral("1234")));
        QCOMPARE(fertig.size(), 1);
        QCOMPARE(aktionen("signieren").first()["device_hostname"], Json("BUERO-PC · Windows 10 Pro"));

        SignaturVorgang nein(&m_u->api(), 44, std::nullopt);
        QSignalSpy abgelehnt(&nein, &SignaturVorgang::beendet);
        abwarten(nein.ablehnen(QStringLiteral("  ")));
        QCOMPARE(abgelehnt.size(), 1);
        QCOMPARE(aktionen("ablehnen").first()["grund"], Json(""));

        m_antwort = [](const Json&) { return Json{{"success", false}, {"message", "Nicht möglich"}}; };
        SignaturVorgang fehl(&m_u->api(), 45, std::nullopt);
        QSignalSpy fehlMeldung(&fehl, &SignaturVorgang::meldung);
        abwarten(fehl.ablehnen(QString()));
        const auto m = fehlMeldung.first().first().value<SignaturVorgang::Meldung>();
        QCOMPARE(m.art, SignaturVorgang::Meldung::Art::ablehnenFehlgeschlagen);
        QCOMPARE(m.text, std::optional<QString>(QStringLiteral("Nicht möglich")));
    }

    // A failed list is a failure with the server's words, never "nothing to
    // sign"; the wanted request opens once, and only while it is open.
    void liste()
    {
        m_antwort = [](const Json&) { return Json{{"success", false}, {"message", "Wartung"}}; };
        SignaturAnfragen fehl(&m_u->api(), std::nullopt, false);
        abwarten(fehl.laden());
        QVERIFY(fehl.fehlgeschlagen() && !fehl.laedt());
        QCOMPARE(fehl.fehlerText(), std::optional<QString>(QStringLiteral("Wartung")));

        m_antwort = [](const Json&) {
            return Json{{"success", true},
                        {"signaturen", Json::array({Json{{"id", 7}, {"titel", "Vollmacht"}, {"status", "signiert"}},
                                                    Json{{"id", 8}, {"titel", "Antrag"}, {"status", "offen"}}})}};
        };
        SignaturAnfragen v(&m_u->api(), 8, true);
        QSignalSpy oeffnen(&v, &SignaturAnfragen::oeffnen);
        abwarten(v.laden());
        abwarten(v.laden());
        QCOMPARE(v.anfragen().size(), 2);
        QVERIFY(!v.fehlgeschlagen());
        QCOMPARE(oeffnen.size(), 1);
        const auto was = oeffnen.first().first().value<SignaturAnfragen::Oeffnen>();
        QCOMPARE(was.anfrage.id, std::optional<qint64>(8));
        QVERIFY(was.gelesen);
        QVERIFY(v.istGewuenscht(qint64(8)) && !v.istGewuenscht(qint64(7)));

        SignaturAnfragen erledigt(&m_u->api(), 7, false);
        QSignalSpy nichts(&erledigt, &SignaturAnfragen::oeffnen);
        abwarten(erledigt.laden());
        QVERIFY(nichts.isEmpty());
    }
    // A reply that never came or is not the server's answer carries no words
    // of its own: the screens say it in the member's language.
    void ohneAntwort_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("hung up") << 0;
        QTest::newRow("HTML 500") << 1;
        QTest::newRow("not an object") << 2;
    }
    void ohneAntwort()
    {
        QFETCH(int, art);
        m_u->server().antworteMit(QStringLiteral("POST"), kVorgangPfad, [art](const TestServer::Anfrage&) {
            if (art == 1)
                return TestServer::Antwort::mitTyp(500, "text/html", "<html>Fehler</html>");
            TestServer::Antwort a = TestServer::Antwort::json("[]");
            a.auflegen = art == 0;
            return a;
        });
        SignaturAnfragen liste(&m_u->api(), std::nullopt, false);
        abwarten(liste.laden());
        QVERIFY(liste.fehlgeschlagen());
        QCOMPARE(liste.fehlerText(), std::optional<QString>());

        SignaturVorgang v(&m_u->api(), 41, std::nullopt);
        v.weiter();
        QSignalSpy meldungen(&v, &SignaturVorgang::meldung);
        abwarten(v.tanAnfordern());
        QCOMPARE(meldungen.size(), 1);
        auto m = meldungen.takeFirst().first().value<SignaturVorgang::Meldung>();
        QCOMPARE(m.art, SignaturVorgang::Meldung::Art::codeFehlgeschlagen);
        QCOMPARE(m.text, std::optional<QString>());

        abwarten(v.signieren(QStringLiteral("<svg/>"), QStringLiteral("123456")));
        QCOMPARE(v.codeFehler(), SignaturVorgang::CodeFehler::sonst);
        QCOMPARE(v.codeFehlerText(), std::optional<QString>());

        abwarten(v.ablehnen(QStringLiteral("nein")));
        QCOMPARE(meldungen.size(), 1);
        m = meldungen.takeFirst().first().value<SignaturVorgang::Meldung>();
        QCOMPARE(m.art, SignaturVorgang::Meldung::Art::ablehnenFehlgeschlagen);
        QCOMPARE(m.text, std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestSignaturVorgang)
#include "test_signaturvorgang.moc"
