#include "models/Rueckmeldung.h"

#include <QTest>

using namespace norvana;

class TestRueckmeldung : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        // "ja|message", "nein|message" ("-" without one), or empty for a refusal.
        QTest::addColumn<QString>("felder");
        QTest::newRow("done") << QByteArray(R"({"success":true})") << "ja|-";
        QTest::newRow("refused with a message") << QByteArray(R"({"success":false,"message":"Sitzung unbekannt"})")
                                                << "nein|Sitzung unbekannt";
        QTest::newRow("no success: not done") << QByteArray(R"({"message":"x"})") << "nein|x";
        QTest::newRow("message a number") << QByteArray(R"({"success":false,"message":404})") << "nein|404";
        QTest::newRow("message null") << QByteArray(R"({"success":false,"message":null})") << "nein|-";
        QTest::newRow("empty object") << QByteArray("{}") << "nein|-";
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << "";
        QTest::newRow("success as number") << QByteArray(R"({"success":1})") << "";
        QTest::newRow("message an object") << QByteArray(R"({"success":false,"message":{}})") << "";
        QTest::newRow("message true") << QByteArray(R"({"success":true,"message":true})") << "";
        QTest::newRow("array") << QByteArray(R"([true])") << "";
        QTest::newRow("true") << QByteArray("true") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, felder);
        const auto text = [](const Rueckmeldung& r) {
            return QString(r.erfolg ? "ja" : "nein") + '|' + r.meldung.value_or("-");
        };
        const std::optional<Rueckmeldung> r = Rueckmeldung::ausJson(*json::parsen(antwort));
        QCOMPARE(r.has_value(), !felder.isEmpty());
        if (!r)
            return;
        QCOMPARE(text(*r), felder);
        const std::optional<Rueckmeldung> zurueck = Rueckmeldung::ausJson(r->toJson());
        QVERIFY(zurueck);
        QCOMPARE(text(*zurueck), felder);
    }
};

QTEST_MAIN(TestRueckmeldung)
#include "test_rueckmeldung.moc"
