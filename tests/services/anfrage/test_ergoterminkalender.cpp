#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/anfrage/ErgoTerminKalender.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kErgo = QStringLiteral("/api/ergo_anfrage/mitglied.php");

QByteArray ergoAufgabe(qint64 id, qint64 kalenderId, const char* schritt = "t1")
{
    return QStringLiteral(R"({"id":%1,"typ":"ergo_praxis","status":"termin_bestaetigen","schritt":"t1",)"
                          R"("termin":{"schritt":"%3","praxis":"Ergo am Park","kalender_termin_id":%2}})")
        .arg(id)
        .arg(kalenderId)
        .arg(QLatin1String(schritt))
        .toUtf8();
}

} // namespace

class TestErgoTerminKalender : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    QObject m_kontext;

    Termin kalenderTermin(std::optional<QString> response = std::nullopt)
    {
        Termin t;
        t.id = 301;
        t.terminDate = m_u->uhr().jetztZeit().addDays(1);
        t.response = std::move(response);
        return t;
    }
    // The list holds these tasks; answers and reads are scripted by action.
    void antworten(const QList<QByteArray>& offen, const QByteArray& antwort, const QByteArray& laden = "{}")
    {
        const QByteArray liste = R"({"success":true,"offen":[)" + offen.join(',') + R"(],"erledigt":[]})";
        m_u->server().antworteMit("POST", kErgo, [=](const TestServer::Anfrage& a) {
            const std::optional<Json> body = json::parsen(a.body);
            const std::string aktion = body ? body->value("action", std::string()) : std::string();
            if (aktion == "liste")
                return TestServer::Antwort::json(liste);
            if (aktion == "antwort")
                return TestServer::Antwort::json(antwort);
            return TestServer::Antwort::json(laden);
        });
    }
    QStringList aktionen() const
    {
        QStringList a;
        for (const TestServer::Anfrage& r : m_u->server().anfragenAn(kErgo))
            a << json::q(json::parsen(r.body)->value("action", std::string()));
        return a;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        // The shared instance is the environment's (not owned by the registry).
        Dienste::setze<ApiService>(std::shared_ptr<ApiService>(&m_u->api(), [](ApiService*) {}));
    }
    void cleanup()
    {
        Dienste::setze<ApiService>(nullptr);
        m_u.reset();
    }

    void zumTermin()
    {
        const auto lesen = [](const QByteArray& text) { return *MitgliedAufgabe::ausErgo(*json::parsen(text)); };
        QVERIFY(ergoAufgabeZumTermin({lesen(ergoAufgabe(11, 301))}, 301));
        QCOMPARE(ergoAufgabeZumTermin({lesen(ergoAufgabe(11, 302)), lesen(ergoAufgabe(12, 301))}, 301)->id, qint64(12));
        QVERIFY(!ergoAufgabeZumTermin({lesen(ergoAufgabe(11, 301)), lesen(ergoAufgabe(12, 301))}, 301));
        QVERIFY(!ergoAufgabeZumTermin({lesen(ergoAufgabe(11, 301, "t2"))}, 301));
        QVERIFY(!ergoAufgabeZumTermin({}, 301));
    }

    void schonBestaetigtFragtNichts()
    {
        antworten({ergoAufgabe(11, 301)}, R"({"success":true})");
        QVERIFY(!abwarten(ergoTerminImKalender(&m_kontext, kalenderTermin(QStringLiteral("confirmed")), true)));
        Termin vorbei = kalenderTermin();
        vorbei.terminDate = m_u->uhr().jetztZeit().addSecs(-60);
        QVERIFY(!abwarten(ergoTerminImKalender(&m_kontext, vorbei, true)));
        QVERIFY(m_u->server().anfragen().isEmpty());
    }

    void zweiAufgabenZumSelbenTermin()
    {
        antworten({ergoAufgabe(11, 301), ergoAufgabe(12, 301)}, R"({"success":true})");
        const int vorher = ergoTerminBeantwortet().wert();
        QVERIFY(!abwarten(ergoTerminImKalender(&m_kontext, kalenderTermin(), true)));
        QCOMPARE(aktionen(), QStringList{"liste"});
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher);
    }

    void listeNachFuenfSekundenAufgegeben()
    {
        TestServer::Antwort haengen;
        haengen.haengen = true;
        m_u->server().antworte("POST", kErgo, haengen);
        Laufend<bool> lauf(ergoTerminImKalender(&m_kontext, kalenderTermin(), true));
        QVERIFY(bisWahr([this] { return m_u->server().anfragen().size() == 1; }));
        m_u->uhr().vorspulen(ergoKalenderFristMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.fehler());
        QVERIFY(!lauf.wert());
    }

    void abgelehnteAntwort()
    {
        antworten({ergoAufgabe(11, 301)}, R"({"success":false,"fehler":"anderer_schritt"})");
        const int vorher = ergoTerminBeantwortet().wert();
        QVERIFY(!abwarten(ergoTerminImKalender(&m_kontext, kalenderTermin(), false)));
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher);
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kErgo);
        QCOMPARE(json::parsen(gesendet.last().body)->value("antwort", std::string()), std::string("nein"));
        QCOMPARE(json::parsen(gesendet.last().body)->value("schritt", std::string()), std::string("t1"));
    }

    void erfolg_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("schonOffen");
        QTest::addColumn<QStringList>("gefragt");
        QTest::addColumn<int>("geoeffnet");
        const QByteArray mitAufgabe = R"({"success":true,"aufgabe":)" + ergoAufgabe(11, 301, "t2") + "}";
        QTest::newRow("Aufgabe in der Antwort") << mitAufgabe << false << QStringList{"liste", "antwort"} << 1;
        QTest::newRow("Bildschirm schon offen") << mitAufgabe << true << QStringList{"liste", "antwort"} << 0;
        QTest::newRow("nachgeladen") << QByteArray(R"({"success":true})") << false
                                     << QStringList{"liste", "antwort", "get"} << 1;
    }
    void erfolg()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, schonOffen);
        QFETCH(QStringList, gefragt);
        QFETCH(int, geoeffnet);
        antworten({ergoAufgabe(11, 301)}, antwort, R"({"success":true,"aufgabe":)" + ergoAufgabe(11, 301, "t2") + "}");
        const int vorher = ergoTerminBeantwortet().wert();
        int zaehlerBeimOeffnen = -1;
        int oeffnungen = 0;
        qint64 geoeffneteId = 0;
        ErgoTerminBildschirm bildschirm;
        bildschirm.offen = [schonOffen] { return schonOffen; };
        bildschirm.oeffnen = [&](MitgliedAufgabe a) -> QCoro::Task<> {
            ++oeffnungen;
            geoeffneteId = a.id;
            zaehlerBeimOeffnen = ergoTerminBeantwortet().wert();
            co_return;
        };
        QVERIFY(
            abwarten(ergoTerminImKalender(&m_kontext, kalenderTermin(QStringLiteral("pending")), true, bildschirm)));
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher + 1);
        QCOMPARE(aktionen(), gefragt);
        QCOMPARE(oeffnungen, geoeffnet);
        if (geoeffnet) {
            QCOMPARE(zaehlerBeimOeffnen, vorher + 1);
            QCOMPARE(geoeffneteId, qint64(11));
        }
    }

    void ohneAufgabeTrotzdemBeantwortet()
    {
        antworten({ergoAufgabe(11, 301)}, R"({"success":true})", R"({"success":false})");
        int oeffnungen = 0;
        ErgoTerminBildschirm bildschirm;
        bildschirm.oeffnen = [&](MitgliedAufgabe) -> QCoro::Task<> {
            ++oeffnungen;
            co_return;
        };
        QVERIFY(abwarten(ergoTerminImKalender(&m_kontext, kalenderTermin(), true, bildschirm)));
        QCOMPARE(oeffnungen, 0);
    }
};

QTEST_GUILESS_MAIN(TestErgoTerminKalender)
#include "test_ergoterminkalender.moc"
