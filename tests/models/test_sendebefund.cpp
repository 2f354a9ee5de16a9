#include "models/SendeBefund.h"

#include <QTest>

using namespace norvana;

namespace {

QList<StatistikEintrag> beispiel()
{
    return {
        {"src", "media-source", {{"kind", "video"}, {"frames", 300}, {"width", 1920}, {"height", 1080}}},
        {"aud", "outbound-rtp", {{"kind", "audio"}, {"packetsSent", 9999}}},
        {"c1", "codec", {{"mimeType", "video/VP8"}}},
        {"out", "outbound-rtp",
         {{"kind", "video"}, {"codecId", "c1"}, {"encoderImplementation", "libvpx"}, {"framesEncoded", 290},
          {"keyFramesEncoded", 3}, {"frameWidth", 1280}, {"frameHeight", 720}, {"framesPerSecond", 29.97},
          {"packetsSent", 400}, {"bytesSent", 512000}, {"pliCount", 1}, {"firCount", 0}, {"nackCount", 2},
          {"targetBitrate", 1500000}, {"qualityLimitationReason", "bandwidth"}}},
    };
}

} // namespace

class TestSendeBefund : public QObject
{
    Q_OBJECT
private slots:
    void zeilen_data()
    {
        QTest::addColumn<QList<StatistikEintrag>>("eintraege");
        QTest::addColumn<QString>("zeile");
        const QString x = QString(QChar(0x00D7));
        QTest::newRow("empty") << QList<StatistikEintrag>{}
                               << ("Aufnahme ?" + x + "? 0 Bilder, kodiert ?" + x
                                   + "? ? (?) 0 Bilder, 0 Schlüsselbilder, 0.0 fps, 0 Pakete, 0 kB, PLI 0, FIR 0, "
                                     "NACK 0, Ziel 0 kbit/s, Grenze ?");
        QTest::newRow("full") << beispiel()
                              << ("Aufnahme 1920" + x + "1080 300 Bilder, kodiert 1280" + x
                                  + "720 VP8 (libvpx) 290 Bilder, 3 Schlüsselbilder, 30.0 fps, 400 Pakete, 500 kB, "
                                    "PLI 1, FIR 0, NACK 2, Ziel 1500 kbit/s, Grenze bandwidth");
        auto leer = beispiel();
        leer[3].werte["encoderImplementation"] = "";
        leer[3].werte["qualityLimitationReason"] = "";
        leer[3].werte["frameWidth"] = 0;
        QTest::newRow("empty texts, zero width")
            << leer
            << ("Aufnahme 1920" + x + "1080 300 Bilder, kodiert ?" + x
                + "? VP8 (?) 290 Bilder, 3 Schlüsselbilder, 30.0 fps, 400 Pakete, 500 kB, PLI 1, FIR 0, NACK 2, "
                  "Ziel 1500 kbit/s, Grenze ");
    }

    void zeilen()
    {
        QFETCH(QList<StatistikEintrag>, eintraege);
        QFETCH(QString, zeile);
        QCOMPARE(SendeBefund::ausStatistik(eintraege).protokoll(), zeile);
    }

    void letzterSenderGilt()
    {
        auto e = beispiel();
        e.append({"out2", "outbound-rtp", {{"kind", "video"}, {"framesEncoded", "12.7"}, {"framesPerSecond", "25"}}});
        const auto b = SendeBefund::ausStatistik(e);
        QVERIFY(b.hasVideoSender);
        QCOMPARE(b.framesEncoded, 12);
        QCOMPARE(b.framesPerSecond, 0.0);  // a text is not parsed
        QVERIFY(!b.codec);
        QCOMPARE(b.captureFrames, 300);
        QVERIFY(!SendeBefund::ausStatistik({beispiel()[1]}).hasVideoSender);
    }

    void zahl_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<qint64>("ergebnis");
        QTest::newRow("int") << QVariant(42) << qint64(42);
        QTest::newRow("negative real") << QVariant(-3.9) << qint64(-3);
        QTest::newRow("decimal text") << QVariant("12.7") << qint64(12);
        QTest::newRow("integer text") << QVariant("300") << qint64(300);
        QTest::newRow("bad text") << QVariant("abc") << qint64(0);
        QTest::newRow("bool") << QVariant(true) << qint64(0);
        QTest::newRow("none") << QVariant() << qint64(0);
    }

    void zahl()
    {
        QFETCH(QVariant, wert);
        QFETCH(qint64, ergebnis);
        QCOMPARE(SendeBefund::zahl(wert), ergebnis);
    }
};

QTEST_GUILESS_MAIN(TestSendeBefund)
#include "test_sendebefund.moc"
