#include "models/FreigabeStand.h"

#include <QTest>

using namespace norvana;
using E = FreigabeStand::Entscheidung;

Q_DECLARE_METATYPE(norvana::FreigabeStand::Entscheidung)

class TestFreigabeStand : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<E>("entscheidung");
        // The grant handed on with approved, as JSON text; empty otherwise.
        QTest::addColumn<QByteArray>("freigabe");
        QTest::newRow("approved at the top") << QByteArray(R"({"status":"approved","token":"t"})") << true
                                             << E::approved << QByteArray(R"({"status":"approved","token":"t"})");
        QTest::newRow("approved inside data")
            << QByteArray(R"({"success":true,"data":{"status":"approved","token":"t"}})") << true << E::approved
            << QByteArray(R"({"status":"approved","token":"t"})");
        QTest::newRow("top status wins, data is the grant")
            << QByteArray(R"({"status":"approved","data":{"status":"denied","token":"d"}})") << true << E::approved
            << QByteArray(R"({"status":"denied","token":"d"})");
        QTest::newRow("top status not text: data decides")
            << QByteArray(R"({"status":1,"data":{"status":"expired"}})") << true << E::expired << QByteArray();
        QTest::newRow("denied") << QByteArray(R"({"status":"denied"})") << true << E::denied << QByteArray();
        QTest::newRow("expired in data") << QByteArray(R"({"data":{"status":"expired"}})") << true << E::expired
                                         << QByteArray();
        QTest::newRow("pending") << QByteArray(R"({"success":true,"status":"pending"})") << true << E::offen
                                 << QByteArray();
        QTest::newRow("other case is no decision") << QByteArray(R"({"status":"Approved"})") << true << E::offen
                                                   << QByteArray();
        QTest::newRow("wrapped failure") << QByteArray(R"({"success":false,"message":"Check failed"})") << true
                                         << E::offen << QByteArray();
        QTest::newRow("data not an object") << QByteArray(R"({"data":"approved"})") << true << E::offen << QByteArray();
        QTest::newRow("array") << QByteArray(R"([{"status":"approved"}])") << false << E::offen << QByteArray();
        QTest::newRow("text") << QByteArray(R"("approved")") << false << E::offen << QByteArray();
    }

    void lesen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, gelesen);
        QFETCH(E, entscheidung);
        QFETCH(QByteArray, freigabe);
        const std::optional<FreigabeStand> f = FreigabeStand::ausJson(*json::parsen(antwort));
        QCOMPARE(f.has_value(), gelesen);
        if (!f)
            return;
        QCOMPARE(f->entscheidung, entscheidung);
        QCOMPARE(f->freigabe.is_null() ? QByteArray() : json::schreiben(f->freigabe), freigabe);
    }
};

QTEST_MAIN(TestFreigabeStand)
#include "test_freigabestand.moc"
