#include "services/api/MultipartKoerper.h"

#include "Prozessspeicher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

// The upload body read from disk as it goes out.
class TestMultipartKoerper : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;

    QString datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(m_ordner.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(inhalt);
        return f.fileName();
    }

private slots:
    // Pieces in order, whatever the size of the reads.
    void stueckeInDerReihe_data()
    {
        QTest::addColumn<int>("lesegroesse");
        QTest::newRow("one byte") << 1;
        QTest::newRow("seven bytes") << 7;
        QTest::newRow("all at once") << 4096;
    }
    void stueckeInDerReihe()
    {
        QFETCH(int, lesegroesse);
        const QString a = datei(QStringLiteral("a.bin"), QByteArray("\x00\x01zwei", 6));
        const QString leer = datei(QStringLiteral("leer.bin"), {});
        MultipartKoerper k;
        k.anfuegen("kopf|");
        k.anfuegen("mehr|");
        QVERIFY(k.datei(a));
        k.anfuegen("|mitte|");
        QVERIFY(k.datei(leer));
        k.anfuegen("|ende");
        QVERIFY(k.oeffnen());
        const QByteArray erwartet = QByteArray("kopf|mehr|") + QByteArray("\x00\x01zwei", 6) + "|mitte||ende";
        QCOMPARE(k.size(), erwartet.size());
        QCOMPARE(k.bytesAvailable(), erwartet.size());
        QByteArray gelesen;
        for (int i = 0; i < 1000 && !k.atEnd(); ++i)
            gelesen += k.read(lesegroesse);
        QCOMPARE(gelesen, erwartet);
        QCOMPARE(k.read(10), QByteArray());
    }

    void fehlendeDatei()
    {
        MultipartKoerper k;
        QVERIFY(!k.datei(m_ordner.filePath(QStringLiteral("nicht-da.bin"))));
    }

    // A file that shrank after it was measured: the promised length cannot be given.
    void geschrumpfteDatei()
    {
        const QString a = datei(QStringLiteral("schrumpft.bin"), QByteArray(1000, 'x'));
        MultipartKoerper k;
        k.anfuegen("kopf");
        QVERIFY(k.datei(a));
        QVERIFY(k.oeffnen());
        QCOMPARE(k.size(), 1004);
        QVERIFY(QFile::resize(a, 10));
        QByteArray gelesen;
        qint64 n = 0;
        char puffer[256];
        while ((n = k.read(puffer, sizeof puffer)) > 0)
            gelesen.append(puffer, n);
        QCOMPARE(n, -1);
        QCOMPARE(gelesen.size(), 14);
        QVERIFY(!k.errorString().isEmpty());
    }

    // Reading a file of gigabytes through the body costs no more memory than a small one.
    void speicherUnabhaengigVonDerGroesse()
    {
        const qint64 groesse = 2LL * 1024 * 1024 * 1024;
        const QString gross = datei(QStringLiteral("gross.bin"), {});
        QVERIFY(QFile::resize(gross, groesse));
        MultipartKoerper k;
        k.anfuegen("kopf\r\n");
        QVERIFY(k.datei(gross));
        k.anfuegen("\r\nende");
        QVERIFY(k.oeffnen());
        QCOMPARE(k.size(), groesse + 12);
        const qint64 vorher = test::speicherKb();
        if (vorher < 0)
            QSKIP("no /proc/self/status");
        QByteArray puffer(64 * 1024, Qt::Uninitialized);
        qint64 summe = 0;
        qint64 n = 0;
        while ((n = k.read(puffer.data(), puffer.size())) > 0)
            summe += n;
        QCOMPARE(summe, groesse + 12);
        QVERIFY2(test::speicherKb() - vorher < 16 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(test::speicherKb() - vorher)));
    }
};

QTEST_MAIN(TestMultipartKoerper)
#include "test_multipartkoerper.moc"
