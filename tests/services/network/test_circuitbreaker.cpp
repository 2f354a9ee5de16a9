#include "Abwarten.h"
#include "FakeUhr.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"

#include <QCoroSignal>
#include <QTest>

using namespace norvana;

namespace {

using A = TransportFehler::Art;

std::exception_ptr abgewiesen()
{
    return std::make_exception_ptr(TransportFehler(A::verbindung, QStringLiteral("Connection refused (127.0.0.1:1)")));
}
std::exception_ptr tls()
{
    return std::make_exception_ptr(TransportFehler(A::tls, QStringLiteral("TLS handshake failed: x")));
}
std::exception_ptr ungezaehlt()
{
    return std::make_exception_ptr(Fehler(QStringLiteral("FormatException: reply is not JSON")));
}
std::exception_ptr aufgegeben()
{
    return std::make_exception_ptr(TransportFehler(A::aufgegeben, QStringLiteral("Request given up by its caller")));
}

// The error object itself, to see that it is passed on unchanged.
const void* adresse(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& f) {
        return &f;
    }
    return nullptr;
}

QCoro::Task<int> ergebnis(std::exception_ptr fehler)
{
    if (fehler)
        std::rethrow_exception(fehler);
    co_return 7;
}

// Completes when the test opens it.
class Schranke : public QObject
{
    Q_OBJECT
signals:
    void auf();
};

QCoro::Task<int> nachSchranke(Schranke* schranke, std::exception_ptr fehler)
{
    auto offen = qCoro(schranke, &Schranke::auf);
    co_await offen;
    if (fehler)
        std::rethrow_exception(fehler);
    co_return 7;
}

} // namespace

class TestCircuitBreaker : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<CircuitBreaker> m_breaker;
    QList<CircuitBreakerEvent> m_events;

    // One request through the breaker; its error, or nullptr.
    std::exception_ptr lauf(std::exception_ptr fehler, bool* gelaufen = nullptr)
    {
        std::function<QCoro::Task<int>()> aktion = [fehler, gelaufen] {
            if (gelaufen)
                *gelaufen = true;
            return ergebnis(fehler);
        };
        return test::fehlerVon(m_breaker->execute(std::move(aktion)));
    }

    QCoro::Task<int> spaet(Schranke* s, std::exception_ptr fehler)
    {
        std::function<QCoro::Task<int>()> aktion = [s, fehler] { return nachSchranke(s, fehler); };
        return m_breaker->execute(std::move(aktion));
    }

    void oeffnen()
    {
        for (int i = 0; i < 3; ++i)
            lauf(abgewiesen());
        QCOMPARE(m_breaker->state(), CircuitState::open);
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_breaker = std::make_unique<CircuitBreaker>();
        m_events.clear();
        connect(m_breaker.get(), &CircuitBreaker::events, this, [this](const CircuitBreakerEvent& e) { m_events << e; });
    }
    void cleanup()
    {
        m_breaker.reset();
        m_uhr.reset();
    }

    void anfang()
    {
        QCOMPARE(m_breaker->name(), QStringLiteral("api.norvanaev"));
        QCOMPARE(m_breaker->transientThreshold(), 3);
        QCOMPARE(m_breaker->systemicThreshold(), 1);
        QCOMPARE(m_breaker->openTimeout(), std::chrono::milliseconds(60000));
        QCOMPARE(m_breaker->maxOpenTimeout(), std::chrono::milliseconds(600000));
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QVERIFY(!m_breaker->openUntil());
    }

    void dreiVoruebergehendeOeffnen()
    {
        QVERIFY(lauf(abgewiesen()));
        QVERIFY(lauf(abgewiesen()));
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_breaker->transientFailures(), 2);
        const QDateTime dritter = Uhr::jetzt();
        QVERIFY(lauf(abgewiesen()));
        QCOMPARE(m_breaker->state(), CircuitState::open);
        QCOMPARE(m_breaker->tripCount(), 1);
        QCOMPARE(*m_breaker->openUntil(), dritter.addSecs(60));
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events[0].state, CircuitState::open);
        QVERIFY(m_events[0].error);
        QCOMPARE(m_events[0].category, NetworkErrorCategory::connectionRefused);
        QCOMPARE(m_events[0].timestamp, dritter);

        bool gelaufen = false;
        const std::exception_ptr e = lauf(nullptr, &gelaufen);
        QVERIFY(!gelaufen);
        try {
            std::rethrow_exception(e);
        } catch (const CircuitBreakerOpenException& offen) {
            QCOMPARE(offen.name(), QStringLiteral("api.norvanaev"));
            QCOMPARE(offen.retryAfter(), dritter.addSecs(60));
        } catch (...) {
            QFAIL("expected CircuitBreakerOpenException");
        }
    }

    void fehlerKommtUnveraendert()
    {
        const std::exception_ptr original = abgewiesen();
        const std::exception_ptr e = lauf(original);
        QCOMPARE(adresse(e), adresse(original));
    }

    void erfolgSetztZurueck()
    {
        lauf(abgewiesen());
        QVERIFY(!lauf(nullptr));
        lauf(abgewiesen());
        lauf(abgewiesen());
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_breaker->transientFailures(), 2);
        QVERIFY(m_events.isEmpty());
    }

    void systemischOeffnetSofort()
    {
        lauf(tls());
        QCOMPARE(m_breaker->state(), CircuitState::open);
        QCOMPARE(m_breaker->systemicFailures(), 1);
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events[0].category, NetworkErrorCategory::tlsInterception);
    }

    void ungezaehltAendertNichts()
    {
        for (int i = 0; i < 5; ++i)
            lauf(ungezaehlt());
        lauf(aufgegeben());
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_breaker->transientFailures(), 0);
        QCOMPARE(m_breaker->systemicFailures(), 0);
    }

    // Trips without a success in between: 60, 120, 240, 480, then 600 s for good.
    void offenZeiten()
    {
        const QList<int> erwartet = {60, 120, 240, 480, 600, 600, 600, 600};
        oeffnen();
        for (int i = 0; i < erwartet.size(); ++i) {
            QCOMPARE(m_breaker->state(), CircuitState::open);
            QCOMPARE(m_breaker->tripCount(), i + 1);
            const qint64 d = erwartet[i] * 1000LL;
            QCOMPARE(*m_breaker->openUntil(), Uhr::jetzt().addMSecs(d));
            m_uhr->vorspulen(d - 1);
            QCOMPARE(m_breaker->state(), CircuitState::open);
            m_uhr->vorspulen(1);
            QCOMPARE(m_breaker->state(), CircuitState::halfOpen);
            QVERIFY(!m_breaker->openUntil());
            QCOMPARE(m_events.last().state, CircuitState::halfOpen);
            QVERIFY(!m_events.last().error);
            QVERIFY(!m_events.last().category);
            // Any failure while half-open trips again, even one that counts for nothing.
            lauf(ungezaehlt());
        }
    }

    void halbOffenErfolgSchliesst()
    {
        oeffnen();
        m_uhr->vorspulen(60000);
        QCOMPARE(m_breaker->state(), CircuitState::halfOpen);
        QVERIFY(!lauf(nullptr));
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_breaker->tripCount(), 0);
        QCOMPARE(m_events.last().state, CircuitState::closed);
        QVERIFY(!m_events.last().error);
        // The next trip starts at 60 s again.
        oeffnen();
        QCOMPARE(*m_breaker->openUntil(), Uhr::jetzt().addSecs(60));
    }

    void aufgegebenImHalbOffen()
    {
        oeffnen();
        m_uhr->vorspulen(60000);
        lauf(aufgegeben());
        QCOMPARE(m_breaker->state(), CircuitState::halfOpen);
    }

    void netzwechsel()
    {
        m_breaker->onConnectivityChanged();
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QVERIFY(m_events.isEmpty());
        oeffnen();
        m_uhr->vorspulen(10000);
        m_breaker->onConnectivityChanged();
        QCOMPARE(m_breaker->state(), CircuitState::halfOpen);
        QCOMPARE(m_events.size(), 2);
        // The open timer is gone: nothing more when its time would have come.
        m_uhr->vorspulen(60000);
        QCOMPARE(m_events.size(), 2);
    }

    void spaeterErfolgSchliesst()
    {
        Schranke s;
        auto unterwegs = spaet(&s, nullptr);
        oeffnen();
        emit s.auf();
        QCOMPARE(test::abwarten(std::move(unterwegs)), 7);
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_breaker->tripCount(), 0);
        QVERIFY(!m_breaker->openUntil());
        QCOMPARE(m_events.last().state, CircuitState::closed);
        m_uhr->vorspulen(60000);
        QCOMPARE(m_events.last().state, CircuitState::closed);
    }

    void spaeterFehlerOeffnetLaenger()
    {
        Schranke s;
        auto unterwegs = spaet(&s, abgewiesen());
        oeffnen();
        m_uhr->vorspulen(1000);
        emit s.auf();
        QVERIFY(test::fehlerVon(std::move(unterwegs)));
        QCOMPARE(m_breaker->state(), CircuitState::open);
        QCOMPARE(m_breaker->tripCount(), 2);
        QCOMPARE(*m_breaker->openUntil(), Uhr::jetzt().addSecs(120));
        QCOMPARE(m_events.size(), 2);
    }

    void zustandNamen()
    {
        QCOMPARE(circuitStateName(CircuitState::closed), QStringLiteral("closed"));
        QCOMPARE(circuitStateName(CircuitState::open), QStringLiteral("open"));
        QCOMPARE(circuitStateName(CircuitState::halfOpen), QStringLiteral("halfOpen"));
    }
};

QTEST_GUILESS_MAIN(TestCircuitBreaker)
#include "test_circuitbreaker.moc"
