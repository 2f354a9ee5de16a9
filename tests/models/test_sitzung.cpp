#include "models/Sitzung.h"

#include <QTest>

using namespace norvana;

class TestSitzung : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("eintrag");
        // "id|geraet|ip|angelegt|ablauf" ("-" for none), or empty for a refusal.
        QTest::addColumn<QString>("felder");
        QTest::newRow("full")
            << QByteArray(R"({"id":17,"device_info":"Annas Laptop","device_name":"x","ip_address":"203.0.113.7",)"
                          R"("created_at":"2025-03-01 14:05:09","expires_at":"2025-03-31 14:05:09"})")
            << "17|Annas Laptop|203.0.113.7|2025-03-01 14:05:09|2025-03-31 14:05:09";
        QTest::newRow("device_name when no info") << QByteArray(R"({"device_name":"B","device_info":null})")
                                                  << "-|B|-|-|-";
        QTest::newRow("device_info in query notation")
            << QByteArray(R"({"device_info":"{device_name=Pixel%207&platform=android}"})") << "-|Pixel 7|-|-|-";
        QTest::newRow("device_info a JSON object") << QByteArray("{\"device_info\":\"{\\\"name\\\":\\\"Laptop\\\"}\"}")
                                                   << "-|Laptop|-|-|-";
        QTest::newRow("device_info broken notation") << QByteArray(R"({"device_info":"{device_name=%zz}"})")
                                                     << "-|{device_name=%zz}|-|-|-";
        QTest::newRow("id as text") << QByteArray(R"({"id":"18"})") << "18|-|-|-|-";
        QTest::newRow("id text with blanks") << QByteArray(R"({"id":" 19 "})") << "19|-|-|-|-";
        QTest::newRow("id null") << QByteArray(R"({"id":null})") << "-|-|-|-|-";
        QTest::newRow("id no integer text") << QByteArray(R"({"id":"abc"})") << "-|-|-|-|-";
        QTest::newRow("id decimal") << QByteArray(R"({"id":17.5})") << "-|-|-|-|-";
        QTest::newRow("id zero") << QByteArray(R"({"id":0})") << "-|-|-|-|-";
        QTest::newRow("id negative") << QByteArray(R"({"id":-3})") << "-|-|-|-|-";
        QTest::newRow("id array") << QByteArray(R"({"id":[],"created_at":5})") << "-|-|-|5|-";
        QTest::newRow("id true") << QByteArray(R"({"id":true})") << "-|-|-|-|-";
        QTest::newRow("empty ip stays") << QByteArray(R"({"ip_address":""})") << "-|-||-|-";
        QTest::newRow("number") << QByteArray("42") << "";
        QTest::newRow("array") << QByteArray(R"([{"id":1}])") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, eintrag);
        QFETCH(QString, felder);
        const std::optional<Sitzung> s = Sitzung::ausJson(*json::parsen(eintrag));
        QCOMPARE(s.has_value(), !felder.isEmpty());
        if (!s)
            return;
        const QString keins = QStringLiteral("-");
        const QString text = QStringList{s->id ? QString::number(*s->id) : keins, s->geraet.value_or(keins),
                                         s->ip.value_or(keins), s->angelegt.value_or(keins), s->ablauf.value_or(keins)}
                                 .join('|');
        QCOMPARE(text, felder);
    }
};

QTEST_MAIN(TestSitzung)
#include "test_sitzung.moc"
