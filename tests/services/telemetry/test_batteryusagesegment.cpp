#include "services/telemetry/BatteryUsageSegment.h"
#include "utils/Fehler.h"

#include <QTest>

using namespace norvana;

// Numbers in a stored segment that do not fit their field make the segment
// unreadable, never whatever the conversion would make of them.
class TestBatteryUsageSegment : public QObject
{
    Q_OBJECT

private slots:
    void zahlAusserhalb_data()
    {
        QTest::addColumn<QByteArray>("feld");
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("start level") << QByteArray(R"("start_level":1e300)") << false;
        QTest::newRow("end level negative") << QByteArray(R"("end_level":-1e19)") << false;
        QTest::newRow("foreground") << QByteArray(R"("foreground_ms":1e300)") << false;
        QTest::newRow("charge at the limit") << QByteArray(R"("start_charge_uah":9223372036854775808.0)") << false;
        QTest::newRow("in range") << QByteArray(R"("foreground_ms":0)") << true;
        QTest::newRow("source") << QByteArray(R"("requests_by_source":{"api":-1e300,"heartbeat":1})") << false;
    }

    void zahlAusserhalb()
    {
        QFETCH(QByteArray, feld);
        QFETCH(bool, lesbar);
        QByteArray text = R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 09:35:03")";
        for (const char* key : {"start_level", "end_level"})
            if (!feld.contains(key))
                text += QByteArray(",\"") + key + "\":80";
        text += ',' + feld + '}';
        const Json j = *json::parsen(text);
        if (!lesbar) {
            QVERIFY_THROWS_EXCEPTION(Fehler, BatteryUsageSegment::ausJson(j));
            return;
        }
        const BatteryUsageSegment s = BatteryUsageSegment::ausJson(j);
        QCOMPARE(s.foregroundMs, 0);
        QVERIFY(!s.startChargeUah);
        for (const auto& [quelle, anzahl] : s.requestsBySource)
            QCOMPARE(anzahl, 1);
    }

    // Levels from a stored file can be any int: their difference must not overflow.
    void standExtrem()
    {
        const Json j = *json::parsen(R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 11:05:03",)"
                                     R"("start_level":2147483647,"end_level":-2147483648})");
        const BatteryUsageSegment s = BatteryUsageSegment::ausJson(j);
        QVERIFY(s.isReliable());
        QCOMPARE(*s.drainPerHour(), 4294967295.0 / 2);
    }
};

QTEST_MAIN(TestBatteryUsageSegment)
#include "test_batteryusagesegment.moc"
