#include "models/chat/ChatZeile.h"
#include "utils/werkzeuge/FotoBearbeiten.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

// One file of a chat message as the bubble shows it: size text, kind, preview or not.
class TestChatAnhang : public QObject
{
    Q_OBJECT
private slots:
    void anhang_data()
    {
        QTest::addColumn<QString>("anhang");
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("bild");
        QTest::newRow("ohne groesse") << R"({"extension":"JPG"})" << "0 B" << "bild" << true;
        QTest::newRow("1023") << R"({"size":1023,"extension":"gif"})" << "1023 B" << "datei" << false;
        QTest::newRow("1024") << R"({"size":1024,"extension":"PDF"})" << "1.0 KB" << "pdf" << false;
        QTest::newRow("1 MB") << R"({"size":1048576})" << "1.0 MB" << "datei" << false;
        QTest::newRow("als text") << R"({"size":"2048","extension":"png"})" << "2.0 KB" << "bild" << true;
        QTest::newRow("bruch abgeschnitten") << R"({"size":1023.7,"extension":"jpeg"})" << "1023 B" << "bild" << true;
        QTest::newRow("bruch als text") << R"({"size":"2048.5"})" << "0 B" << "datei" << false;
        QTest::newRow("null") << R"({"size":null,"extension":null})" << "0 B" << "datei" << false;
    }

    void anhang()
    {
        QFETCH(QString, anhang);
        QFETCH(QString, groesse);
        QFETCH(QString, art);
        QFETCH(bool, bild);
        const std::optional<ChatAnhangDaten> a = ChatAnhangDaten::ausJson(*json::parsen(anhang.toUtf8()));
        QVERIFY(a);
        QCOMPARE(groesseText(a->groesse.value_or(0)), groesse);
        QCOMPARE(a->art(), art);
        QCOMPARE(a->istBild(), bild);
    }

    void keinAnhang_data()
    {
        QTest::addColumn<QString>("anhang");
        QTest::newRow("liste") << R"([1])";
        QTest::newRow("name als liste") << R"({"filename":["a"]})";
        QTest::newRow("groesse als objekt") << R"({"size":{}})";
    }

    void keinAnhang()
    {
        QFETCH(QString, anhang);
        QVERIFY(!ChatAnhangDaten::ausJson(*json::parsen(anhang.toUtf8())));
    }
};

QTEST_GUILESS_MAIN(TestChatAnhang)
#include "test_chatanhang.moc"
