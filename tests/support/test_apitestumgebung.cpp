#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"

#include "services/Dienste.h"
#include "models/account/KontoStatus.h"
#include "services/api/ApiKonto.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kKonto = QStringLiteral("/api/auth/account_status.php");
}

// The fixture's idle wait: it must not end before the caller has its answer.
class TestApiTestUmgebung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void ruheErstNachDerAntwort_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        TestServer::Antwort spaet = TestServer::Antwort::json(R"({"success":true,"days_remaining":4})");
        spaet.verzoegerungMs = 300;
        QTest::newRow("late reply") << spaet;
        QTest::newRow("hung up") << TestServer::Antwort{.auflegen = true};
        QTest::newRow("server error") << ApiTestUmgebung::antwort(ApiAntwortArt::html500);
    }
    void ruheErstNachDerAntwort()
    {
        QFETCH(TestServer::Antwort, antwort);
        ApiTestUmgebung u;
        QVERIFY(u.aufbauen());
        u.antworte(kKonto, antwort);
        QCOMPARE(u.laufendeAnfragen(), 0);
        Laufend<ApiErgebnis<KontoStatus>> lauf(u.api().konto().kontoStatus(QStringLiteral("M-1")));
        // Counted as it is sent, before any I/O.
        QCOMPARE(u.laufendeAnfragen(), 1);
        QVERIFY(!lauf.fertig());
        QVERIFY(u.ruheAbwarten());
        QVERIFY(lauf.fertig());
        QCOMPARE(u.laufendeAnfragen(), 0);
        QCOMPARE(u.server().anfragenAn(kKonto).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestApiTestUmgebung)
#include "test_apitestumgebung.moc"
