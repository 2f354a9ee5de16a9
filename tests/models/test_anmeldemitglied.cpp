#include "models/AnmeldeMitglied.h"

#include <QTest>

using namespace norvana;

class TestAnmeldeMitglied : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        // "name|nummer|email|status", or empty for a refusal.
        QTest::addColumn<QString>("felder");
        QTest::newRow("full") << QByteArray(R"({"name":"Anna","mitgliedernummer":"M1","email":"a@b","status":"aktiv"})")
                              << "Anna|M1|a@b|aktiv";
        QTest::newRow("only the required ones")
            << QByteArray(R"({"name":"","mitgliedernummer":"M1"})") << "|M1||active";
        QTest::newRow("null optional ones")
            << QByteArray(R"({"name":"A","mitgliedernummer":"M1","email":null,"status":null})") << "A|M1||active";
        QTest::newRow("no name") << QByteArray(R"({"mitgliedernummer":"M1"})") << "";
        QTest::newRow("no number") << QByteArray(R"({"name":"A"})") << "";
        QTest::newRow("number as a number") << QByteArray(R"({"name":"A","mitgliedernummer":1})") << "";
        QTest::newRow("name null") << QByteArray(R"({"name":null,"mitgliedernummer":"M1"})") << "";
        QTest::newRow("email not text") << QByteArray(R"({"name":"A","mitgliedernummer":"M1","email":false})") << "";
        QTest::newRow("status not text") << QByteArray(R"({"name":"A","mitgliedernummer":"M1","status":{}})") << "";
        QTest::newRow("array") << QByteArray(R"([{"name":"A","mitgliedernummer":"M1"}])") << "";
        QTest::newRow("text") << QByteArray(R"("Anna")") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, felder);
        const std::optional<AnmeldeMitglied> m = AnmeldeMitglied::ausJson(*json::parsen(wert));
        QCOMPARE(m.has_value(), !felder.isEmpty());
        if (!m)
            return;
        QCOMPARE(QStringList({m->name, m->nummer, m->email, m->status}).join('|'), felder);
        // What is written reads back the same.
        const std::optional<AnmeldeMitglied> zurueck = AnmeldeMitglied::ausJson(m->toJson());
        QVERIFY(zurueck);
        QCOMPARE(QStringList({zurueck->name, zurueck->nummer, zurueck->email, zurueck->status}).join('|'), felder);
    }
};

QTEST_MAIN(TestAnmeldeMitglied)
#include "test_anmeldemitglied.moc"
