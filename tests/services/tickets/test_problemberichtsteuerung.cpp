#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/tickets/ProblemBerichtSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kBerichtPfad = QStringLiteral("/api/public/bug_report.php");

} // namespace

class TestProblemBerichtSteuerung : public QObject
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
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
    }

    // Only a report the server took keeps the screen from sending again.
    void senden_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("schrittMs");
        QTest::addColumn<bool>("gesendet");
        QTest::newRow("taken") << TestServer::Antwort::json(R"({"success":true})") << qint64(0) << true;
        QTest::newRow("refused") << TestServer::Antwort::json(R"({"success":false,"message":"Zu kurz"})") << qint64(0)
                                 << false;
        QTest::newRow("success as a text")
            << ApiTestUmgebung::antwort(ApiAntwortArt::erfolgAlsText) << qint64(0) << false;
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << qint64(0) << false;
        QTest::newRow("no answer within 15 s")
            << ApiTestUmgebung::antwort(ApiAntwortArt::haengen) << qint64(1000) << false;
    }
    void senden()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, schrittMs);
        QFETCH(bool, gesendet);
        m_u->antworte(kBerichtPfad, antwort);
        ProblemBerichtSteuerung s(m_u->api());
        QSignalSpy geaendert(&s, &ProblemBerichtSteuerung::geaendert);
        auto t = s.senden(QStringLiteral("Die App stürzt beim Öffnen ab"));
        QVERIFY(s.sendet());
        QCOMPARE(abwarten(std::move(t), schrittMs ? &m_u->uhr() : nullptr, schrittMs), gesendet);
        QCOMPARE(s.sendet(), gesendet);
        QCOMPARE(geaendert.count(), gesendet ? 1 : 2);
        QCOMPARE(m_u->server().anfragenAn(kBerichtPfad).size(), 1);
        s.freigeben();
        QVERIFY(!s.sendet());
    }

    // A second tap while the first report is on its way sends nothing.
    void nurEinerZugleich()
    {
        m_u->antworte(kBerichtPfad, ApiTestUmgebung::antwort(ApiAntwortArt::haengen));
        ProblemBerichtSteuerung s(m_u->api());
        Laufend<bool> erster(s.senden(QStringLiteral("Erster Bericht, lang genug")));
        QVERIFY(bisWahr([this] { return m_u->server().anfragenAn(kBerichtPfad).size() == 1; }));
        QCOMPARE(abwarten(s.senden(QStringLiteral("Zweiter Bericht, lang genug"))), false);
        m_u->uhr().vorspulen(15000);
        QVERIFY(erster.abwarten());
        QCOMPARE(erster.wert(), false);
        QCOMPARE(m_u->server().anfragenAn(kBerichtPfad).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProblemBerichtSteuerung)
#include "test_problemberichtsteuerung.moc"
