// A task started and not awaited: what it throws reaches the error guard once (with the
// stack when asked for) and goes no further, and the count of running tasks stays right.
#include "FakeUhr.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/telemetry/FehlerWaechter.h"
#include "services/telemetry/LaufenLassen.h"
#include "utils/Fehler.h"

#include <QCoroSignal>
#include <QFloat16>
#include <QTest>
#include <stdexcept>

using namespace norvana;

namespace laufentest {

class Schalter : public QObject
{
    Q_OBJECT
signals:
    void weiter();
};

std::vector<Json> g_berichte;

// Waits for the switch (when there is one), then throws what it is given.
QCoro::Task<> arbeit(Schalter* schalter, std::exception_ptr fehler)
{
    if (schalter) {
        auto weiter = qCoro(schalter, &Schalter::weiter);
        co_await weiter;
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

void umschalten(Schalter& s)
{
    emit s.weiter();
    // The awaiting task resumes from a queued call.
    QCoreApplication::processEvents();
}

} // namespace laufentest

using laufentest::g_berichte;
using laufentest::Schalter;

class TestLaufenLassen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FehlerWaechter::ausgabe = [](const QString&, const Json& felder, LogLevel) { g_berichte.push_back(felder); };
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
    }

    void init()
    {
        g_berichte.clear();
        FehlerWaechter::zuruecksetzen();
    }

    void melden_data()
    {
        QTest::addColumn<bool>("wartet");
        QTest::addColumn<int>("fehler"); // 0 none, 1 Fehler, 2 std::runtime_error
        QTest::addColumn<bool>("mitStapel");
        QTest::addColumn<int>("berichte");
        QTest::addColumn<bool>("stapelErwartet");

        QTest::newRow("done") << true << 0 << true << 0 << false;
        QTest::newRow("throws, stack left out") << true << 1 << false << 1 << false;
        QTest::newRow("throws, with its stack") << true << 1 << true << 1 << true;
        QTest::newRow("throws before its first wait") << false << 1 << true << 1 << true;
        QTest::newRow("a foreign exception has no stack") << true << 2 << true << 1 << false;
    }
    void melden()
    {
        QFETCH(bool, wartet);
        QFETCH(int, fehler);
        QFETCH(bool, mitStapel);
        QFETCH(int, berichte);
        QFETCH(bool, stapelErwartet);

        test::FakeUhr uhr;
        const Fehler eigener(QStringLiteral("kaputt"));
        const std::exception_ptr e = fehler == 1   ? std::make_exception_ptr(eigener)
                                     : fehler == 2 ? std::make_exception_ptr(std::runtime_error("fremd"))
                                                   : nullptr;
        Schalter s;
        laufenLassen(laufentest::arbeit(wartet ? &s : nullptr, e), mitStapel ? MitStapel::ja : MitStapel::nein);
        if (wartet) {
            QCOMPARE(g_berichte.size(), size_t(0));
            laufentest::umschalten(s);
        }
        QCOMPARE(g_berichte.size(), size_t(berichte));
        if (!berichte)
            return;
        const QString stapel = QString::fromStdString(g_berichte.front()["stack"].get<std::string>());
        if (stapelErwartet) {
            QVERIFY(!eigener.stapel().isEmpty());
            QCOMPARE(stapel, FehlerWaechter::stapelAlsText(eigener.stapel(), e));
        } else {
            QCOMPARE(stapel, QString());
        }
    }

    // Counted while running, also when a task fails; a failure is reported and the rest go on.
    void zaehlen()
    {
        test::FakeUhr uhr;
        QObject halter;
        int laufend = 0;
        Schalter a, b;
        laufenLassen(laufentest::arbeit(&a, nullptr), &halter, &laufend);
        laufenLassen(laufentest::arbeit(&b, std::make_exception_ptr(Fehler(QStringLiteral("b")))), &halter, &laufend);
        QCOMPARE(laufend, 2);
        laufentest::umschalten(b);
        QCOMPARE(laufend, 1);
        QCOMPARE(g_berichte.size(), size_t(1));
        laufentest::umschalten(a);
        QCOMPARE(laufend, 0);
        QCOMPARE(g_berichte.size(), size_t(1));
        // One that ends at once is counted and done in the same step.
        laufenLassen(laufentest::arbeit(nullptr, nullptr), &halter, &laufend);
        QCOMPARE(laufend, 0);
    }

    // Once the holder is gone the count is not its own any more: it is left alone.
    void halterWeg()
    {
        auto* halter = new QObject;
        int laufend = 0;
        Schalter s;
        laufenLassen(laufentest::arbeit(&s, nullptr), halter, &laufend);
        QCOMPARE(laufend, 1);
        delete halter;
        laufend = 7;
        laufentest::umschalten(s);
        QCOMPARE(laufend, 7);
    }
};

QTEST_MAIN(TestLaufenLassen)
#include "test_laufenlassen.moc"
