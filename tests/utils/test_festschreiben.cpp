#include "utils/Festschreiben.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

class TestFestschreiben : public QObject
{
    Q_OBJECT

private slots:
    void festOderGrund_data()
    {
        QTest::addColumn<bool>("geraet");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fest");
        QTest::newRow("leere Datei") << false << QByteArray() << true;
        // Below Qt's write buffer: the bytes are still in the process until the sync.
        QTest::newRow("gepuffertes Byte") << false << QByteArray("x") << true;
        QTest::newRow("gepufferte Seite") << false << QByteArray(4000, 'a') << true;
        QTest::newRow("grosser Block") << false << QByteArray(100000, 'b') << true;
        // A device the system cannot sync: the failure and its reason reach the caller.
        QTest::newRow("Geraet ohne Datentraeger") << true << QByteArray("x") << false;
    }

    // A synced file holds every byte for any reader while it is still open; a device that
    // cannot be synced says so.
    void festOderGrund()
    {
        QFETCH(bool, geraet);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fest);
        if (geraet && !QFileInfo::exists(QStringLiteral("/dev/null")))
            QSKIP("no /dev/null on this system");
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        QFile datei(geraet ? QStringLiteral("/dev/null") : ordner.filePath(QStringLiteral("teil")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(bytes), bytes.size());

        QString fehler;
        QCOMPARE(festschreiben(datei, &fehler), fest);
        QCOMPARE(fehler.isEmpty(), fest);
        if (geraet)
            return;
        QFile leser(datei.fileName());
        QVERIFY(leser.open(QIODevice::ReadOnly));
        QCOMPARE(leser.readAll(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestFestschreiben)
#include "test_festschreiben.moc"
