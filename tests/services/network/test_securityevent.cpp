#include "JsonSchluessel.h"
#include "services/network/SecurityEvent.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QTest>
#include <QTimeZone>

using namespace norvana;

class TestSecurityEvent : public QObject
{
    Q_OBJECT

private slots:
    void jsonForm()
    {
        SecurityEvent e;
        e.host = QStringLiteral("api.example.org");
        e.category = NetworkErrorCategory::dnsFailure;
        e.networkType = QStringLiteral("wifi");
        e.networkSsid = QStringLiteral("Cafe");
        e.firstSeen = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC);
        // A local time is written as its UTC moment.
        e.lastSeen = QDateTime(QDate(2025, 3, 7), QTime(16, 6, 0), QTimeZone(7200));
        e.occurrenceCount = 4;

        const Json j = e.toJson();
        QCOMPARE(test::jsonSchluessel(j),
                 (QStringList{"failed_at", "first_seen", "last_seen", "occurrence_count", "host", "error_category",
                              "network_type", "network_ssid", "network_ssid_denied"}));
        QCOMPARE(j["failed_at"], Json("2025-03-07 14:05:09"));
        QCOMPARE(j["last_seen"], Json("2025-03-07 14:06:00"));
        QCOMPARE(j["occurrence_count"], Json(4));
        QCOMPARE(j["error_category"], Json("dnsFailure"));
        QCOMPARE(j["network_ssid_denied"], Json(false));
        QCOMPARE(e.coalescingKey(), QStringLiteral("api.example.org|dnsFailure|"));

        const SecurityEvent zurueck = SecurityEvent::ausJson(j);
        QCOMPARE(zurueck.toJson(), j);
        QCOMPARE(zurueck.lastSeen, e.lastSeen.toUTC());
    }

    void zeitFormat_data()
    {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<QString>("text");
        QTest::newRow("zweistellig") << QDateTime(QDate(2025, 3, 7), QTime(4, 5, 9), Qt::UTC) << "2025-03-07 04:05:09";
        QTest::newRow("Jahr ungepolstert") << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5), Qt::UTC) << "987-01-02 03:04:05";
        QTest::newRow("Millisekunden fallen weg") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)
                                                  << "2025-12-31 23:59:59";
    }

    void zeitFormat()
    {
        QFETCH(QDateTime, zeit);
        QFETCH(QString, text);
        QCOMPARE(SecurityEvent::_format(zeit), text);
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("gespeichert");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("verweigert");
        QTest::newRow("Leerzeichen-Form")
            << QByteArray(R"({"host":"h","error_category":"timeout","first_seen":"2025-03-07 14:05:09","last_seen":"2025-03-07 14:05:10","occurrence_count":2,"network_ssid_denied":true})")
            << true << "timeout" << 2 << true;
        QTest::newRow("ISO-Form, unbekannte Kategorie, ohne Anzahl")
            << QByteArray(R"({"host":"h","error_category":"weird","first_seen":"2025-03-07T14:05:09.250","last_seen":"2025-03-07T14:05:09","network_ssid_denied":"true"})")
            << true << "unknown" << 1 << false;
        const auto mitAnzahl = [](const char* anzahl) {
            return QByteArray(R"({"host":"h","error_category":"timeout","first_seen":"2025-03-07 14:05:09","last_seen":"2025-03-07 14:05:09","occurrence_count":)")
                + anzahl + "}";
        };
        QTest::newRow("Anzahl INT_MAX") << mitAnzahl("2147483647") << true << "timeout" << INT_MAX << false;
        QTest::newRow("Anzahl 2^31 bleibt oben") << mitAnzahl("2147483648") << true << "timeout" << INT_MAX << false;
        QTest::newRow("Anzahl 2^32 bleibt oben") << mitAnzahl("4294967296") << true << "timeout" << INT_MAX << false;
        QTest::newRow("Anzahl 2^32 + 1 bleibt oben") << mitAnzahl("4294967297") << true << "timeout" << INT_MAX << false;
        QTest::newRow("Anzahl 0 wird 1") << mitAnzahl("0") << true << "timeout" << 1 << false;
        QTest::newRow("Anzahl negativ wird 1") << mitAnzahl("-4294967296") << true << "timeout" << 1 << false;
        QTest::newRow("ohne host") << QByteArray(R"({"first_seen":"2025-03-07 14:05:09","last_seen":"2025-03-07 14:05:09"})")
                                   << false << "" << 0 << false;
        QTest::newRow("Zeit unlesbar") << QByteArray(R"({"host":"h","first_seen":"gestern","last_seen":"2025-03-07 14:05:09"})")
                                       << false << "" << 0 << false;
    }

    void lesen()
    {
        QFETCH(QByteArray, gespeichert);
        QFETCH(bool, gueltig);
        QFETCH(QString, kategorie);
        QFETCH(int, anzahl);
        QFETCH(bool, verweigert);
        const Json j = *json::parsen(gespeichert);
        if (!gueltig) {
            QVERIFY_THROWS_EXCEPTION(Fehler, SecurityEvent::ausJson(j));
            return;
        }
        const SecurityEvent e = SecurityEvent::ausJson(j);
        QCOMPARE(networkErrorCategoryName(e.category), kategorie);
        QCOMPARE(e.occurrenceCount, anzahl);
        QCOMPARE(e.networkSsidDenied, verweigert);
        QCOMPARE(e.firstSeen.timeSpec(), Qt::UTC);
        QCOMPARE(e.firstSeen.time().hour(), 14);
    }
};

QTEST_MAIN(TestSecurityEvent)
#include "test_securityevent.moc"
