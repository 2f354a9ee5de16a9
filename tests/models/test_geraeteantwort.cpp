#include "models/account/GeraeteAntwort.h"

#include <QTest>

using namespace norvana;

class TestGeraeteAntwort : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        // "ja|sessions|devices|total|message" ("-" without a message), or empty for a refusal;
        // the lists as their ids and names joined by ",", an entry without one as "?".
        QTest::addColumn<QString>("felder");
        QTest::newRow("sessions")
            << QByteArray(R"({"success":true,"sessions":[{"id":17},{"id":"18"}],"total_sessions":2})")
            << "ja|17,18||2|-";
        QTest::newRow("devices") << QByteArray(R"({"success":true,"devices":[{"device_name":"PC"},{}]})")
                                 << "ja||PC,?|0|-";
        QTest::newRow("total as text") << QByteArray(R"({"success":true,"total_sessions":"5"})") << "ja|||5|-";
        QTest::newRow("total broken counts none") << QByteArray(R"({"success":true,"total_sessions":"viele"})")
                                                  << "ja|||0|-";
        QTest::newRow("failure with a message") << QByteArray(R"({"success":false,"message":"Nicht angemeldet"})")
                                                << "nein|||0|Nicht angemeldet";
        QTest::newRow("no success: not done") << QByteArray(R"({"sessions":[{"id":1}]})") << "nein|1||0|-";
        QTest::newRow("message of odd type ignored") << QByteArray(R"({"success":true,"message":{}})")
                                                     << "ja|||0|-";
        // Entries that are no objects still count, as the server listed them.
        QTest::newRow("entries no objects") << QByteArray(R"({"success":true,"sessions":[42,{"id":3}],"devices":["x"]})")
                                            << "ja|?,3|?|0|-";
        QTest::newRow("lists no arrays") << QByteArray(R"({"success":true,"sessions":{"id":1},"devices":"PC"})")
                                         << "ja|||0|-";
        QTest::newRow("lists null") << QByteArray(R"({"success":true,"sessions":null,"devices":null})") << "ja|||0|-";
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","sessions":[{"id":1}]})") << "";
        QTest::newRow("success as number") << QByteArray(R"({"success":1})") << "";
        QTest::newRow("success null") << QByteArray(R"({"success":null})") << "";
        QTest::newRow("array") << QByteArray(R"([{"success":true}])") << "";
        QTest::newRow("text") << QByteArray(R"("ok")") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, felder);
        const std::optional<GeraeteAntwort> a = GeraeteAntwort::ausJson(*json::parsen(antwort));
        QCOMPARE(a.has_value(), !felder.isEmpty());
        if (!a)
            return;
        QStringList sitzungen, geraete;
        for (const Sitzung& s : a->sitzungen)
            sitzungen << (s.id ? QString::number(*s.id) : QStringLiteral("?"));
        for (const Geraet& g : a->geraete)
            geraete << g.name.value_or(QStringLiteral("?"));
        const QString text = QStringList{a->erfolg ? "ja" : "nein", sitzungen.join(','), geraete.join(','),
                                         QString::number(a->sitzungenGesamt), a->meldung.value_or("-")}
                                 .join('|');
        QCOMPARE(text, felder);
    }
};

QTEST_MAIN(TestGeraeteAntwort)
#include "test_geraeteantwort.moc"
