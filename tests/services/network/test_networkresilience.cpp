#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeUhr.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/NetworkResilience.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Plattform.h"

#include <QTest>

using namespace norvana;

namespace {
QCoro::Task<int> scheitert()
{
    throw TransportFehler(TransportFehler::Art::verbindung, QStringLiteral("Connection refused"));
    co_return 0;
}
} // namespace

class TestNetworkResilience : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeKonnektivitaet> m_konnektivitaet;

    void oeffnen(CircuitBreaker& b)
    {
        for (int i = 0; i < 3; ++i) {
            std::function<QCoro::Task<int>()> a = [] { return scheitert(); };
            test::fehlerVon(b.execute(std::move(a)));
        }
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_konnektivitaet = std::make_shared<test::FakeKonnektivitaet>();
        Plattform::setze<Konnektivitaet>(m_konnektivitaet);
    }
    void cleanup() { Plattform::zuruecksetzen(); }

    void setEquals_data()
    {
        QTest::addColumn<QStringList>("alt");
        QTest::addColumn<QStringList>("neu");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("same") << QStringList{"wifi"} << QStringList{"wifi"} << true;
        QTest::newRow("other order") << QStringList{"wifi", "vpn"} << QStringList{"vpn", "wifi"} << true;
        QTest::newRow("other kind") << QStringList{"wifi"} << QStringList{"ethernet"} << false;
        QTest::newRow("one more") << QStringList{"wifi"} << QStringList{"wifi", "vpn"} << false;
        QTest::newRow("one less") << QStringList{"wifi", "vpn"} << QStringList{"wifi"} << false;
        QTest::newRow("both empty") << QStringList{} << QStringList{} << true;
        // Equal length, every new element known: a repeated kind counts as the same set.
        QTest::newRow("repeat") << QStringList{"wifi", "vpn"} << QStringList{"wifi", "wifi"} << true;
    }

    void setEquals()
    {
        QFETCH(QStringList, alt);
        QFETCH(QStringList, neu);
        QFETCH(bool, gleich);
        QCOMPARE(NetworkResilience::_setEquals(alt, neu), gleich);
    }

    void startNurEinmal()
    {
        test::FakeUhr uhr;
        NetworkResilience r;
        test::abwarten(r.starten());
        QVERIFY(r.started());
        QCOMPARE(*r.lastConnectivity(), QStringList{"wifi"});
        m_konnektivitaet->aktuell = {"ethernet"};
        test::abwarten(r.starten());
        QCOMPARE(*r.lastConnectivity(), QStringList{"wifi"});
    }

    // The present connectivity is waited for at most 2 s; a late answer is dropped.
    void langsamePlattform()
    {
        test::FakeUhr uhr;
        m_konnektivitaet->verzoegerungMs = 5000;
        NetworkResilience r;
        test::Laufend<bool> lauf([](NetworkResilience* r) -> QCoro::Task<bool> {
            auto t = r->starten();
            co_await t;
            co_return true;
        }(&r));
        uhr.vorspulen(1999);
        QVERIFY(!lauf.fertig());
        uhr.vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!r.lastConnectivity());
        uhr.vorspulen(5000);
        QVERIFY(!r.lastConnectivity());
        // The first change is always a change.
        oeffnen(r.breaker());
        m_konnektivitaet->setzen({"wifi"});
        QCOMPARE(*r.lastConnectivity(), QStringList{"wifi"});
        QCOMPARE(r.breaker().state(), CircuitState::halfOpen);
    }

    void wechselNurBeiNeuemSatz()
    {
        test::FakeUhr uhr;
        NetworkResilience r;
        QList<CircuitBreakerEvent> events;
        connect(&r, &NetworkResilience::events, this, [&events](const CircuitBreakerEvent& e) { events << e; });
        test::abwarten(r.starten());
        oeffnen(r.breaker());
        QCOMPARE(events.size(), 1);
        m_konnektivitaet->setzen({"wifi"});
        QCOMPARE(r.breaker().state(), CircuitState::open);
        m_konnektivitaet->setzen({"ethernet"});
        QCOMPARE(r.breaker().state(), CircuitState::halfOpen);
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last().state, CircuitState::halfOpen);
        // While not open a change does nothing to the breaker.
        m_konnektivitaet->setzen({"wifi"});
        QCOMPARE(r.breaker().state(), CircuitState::halfOpen);
        QCOMPARE(*r.lastConnectivity(), QStringList{"wifi"});
    }
};

QTEST_GUILESS_MAIN(TestNetworkResilience)
#include "test_networkresilience.moc"
