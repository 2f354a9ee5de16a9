#include "models/FreigabeStand.h"

#include <QTest>

using namespace norvana;
using E = FreigabeStand::Entscheidung;

// A complete member record, so that a grant read from the wrong place shows.
#define U R"({"name":"A","mitgliedernummer":"M1"})"

class TestFreigabeStand : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<E>("entscheidung");
        // The token of the grant handed on with approved; empty otherwise.
        QTest::addColumn<QByteArray>("freigabe");
        QTest::newRow("approved at the top") << QByteArray(R"({"status":"approved","token":"t","user":)" U R"(})")
                                             << true << E::approved << QByteArray("t");
        QTest::newRow("approved inside data")
            << QByteArray(R"({"success":true,"token":"oben","data":{"status":"approved","token":"t","user":)" U R"(}})")
            << true << E::approved << QByteArray("t");
        QTest::newRow("top status wins, data is the grant")
            << QByteArray(R"({"status":"approved","token":"oben","user":)" U
                          R"(,"data":{"status":"denied","token":"d","user":)" U R"(}})")
            << true << E::approved << QByteArray("d");
        QTest::newRow("top status not text: data decides")
            << QByteArray(R"({"status":1,"data":{"status":"expired"}})") << true << E::expired << QByteArray();
        QTest::newRow("denied") << QByteArray(R"({"status":"denied"})") << true << E::denied << QByteArray();
        QTest::newRow("expired in data") << QByteArray(R"({"data":{"status":"expired"}})") << true << E::expired
                                         << QByteArray();
        QTest::newRow("pending") << QByteArray(R"({"success":true,"status":"pending"})") << true << E::offen
                                 << QByteArray();
        QTest::newRow("other case is no decision")
            << QByteArray(R"({"status":"Approved"})") << true << E::offen << QByteArray();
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
        if (freigabe.isEmpty()) {
            QCOMPARE(f->freigabe, FreigabeUebergabe{});
            return;
        }
        QVERIFY(f->freigabe.mitMitglied);
        QVERIFY(f->freigabe.freigabe);
        QCOMPARE(f->freigabe.freigabe->token, QString::fromLatin1(freigabe));
        QCOMPARE(f->freigabe.freigabe->mitglied.nummer, QStringLiteral("M1"));
    }
};

// Sources compiled after this one in the same unit must not see it.
#undef U

QTEST_MAIN(TestFreigabeStand)
#include "test_freigabestand.moc"
