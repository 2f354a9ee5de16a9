#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/aufgaben/MeineAufgabenSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

TestServer::Antwort mastAntwort(const Json& j, int verzoegerungMs = 0)
{
    TestServer::Antwort a = TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
    a.verzoegerungMs = verzoegerungMs;
    return a;
}

Json mastListe(int offen)
{
    Json j{{"success", true}, {"offen", Json::array()}, {"erledigt", Json::array()}};
    for (int i = 0; i < offen; ++i)
        j["offen"].push_back(Json{{"id", 100 + i}, {"typ", "krankmeldung_au"}, {"status", "offen"}});
    return j;
}

} // namespace

// The task list's loading, without a window, against the local test server.
class TestMeineAufgabenSteuerung : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        for (const char* p :
             {"/api/ergo_anfrage/mitglied.php", "/api/rad_anfrage/mitglied.php", "/api/hm_folge/mitglied.php"})
            m_u->antworte(QString::fromLatin1(p), mastAntwort(mastListe(0)));
    }
    void cleanup() { m_u.reset(); }

    // A failed load keeps the last full list and says so; the next good one clears it.
    void fehlschlagBehaeltDieListe()
    {
        MeineAufgabenSteuerung s(&m_u->api());
        QSignalSpy geaendert(&s, &MeineAufgabenSteuerung::geaendert);
        m_u->antworte(kPfadAufgaben, mastAntwort(mastListe(2)));
        abwarten(s.laden());
        QVERIFY(!s.fehler());
        QCOMPARE(s.liste()->offen.size(), 2);
        m_u->antworte(kPfadAufgaben, ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        abwarten(s.laden());
        QVERIFY(s.fehler());
        QCOMPARE(s.liste()->offen.size(), 2);
        m_u->antworte(kPfadAufgaben, mastAntwort(mastListe(1)));
        abwarten(s.laden());
        QVERIFY(!s.fehler());
        QCOMPARE(s.liste()->offen.size(), 1);
        QCOMPARE(geaendert.count(), 3);
    }

    // Of two loads in flight, the first one's late answer does not replace the second's.
    void ueberholteAntwortZaehltNicht()
    {
        MeineAufgabenSteuerung s(&m_u->api());
        m_u->server().antworteFolge("POST", kPfadAufgaben, {mastAntwort(mastListe(1), 700), mastAntwort(mastListe(2))});
        auto erste = s.laden();
        auto zweite = s.laden();
        abwarten(std::move(zweite));
        QCOMPARE(s.liste()->offen.size(), 2);
        abwarten(std::move(erste));
        QCOMPARE(s.liste()->offen.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestMeineAufgabenSteuerung)
#include "test_meineaufgabensteuerung.moc"
