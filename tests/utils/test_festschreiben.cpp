#include "utils/Festschreiben.h"

#include <QDir>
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

    void ersetzenOderAltesBleibt_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<bool>("ersetzt");
        QTest::newRow("neue Datei") << "neu.pdf" << QByteArray() << true;
        QTest::newRow("ersetzt eine alte") << "alt.pdf" << QByteArray("alter Inhalt, laenger als der neue") << true;
        QTest::newRow("Ordner fehlt") << "fehlt/neu.pdf" << QByteArray() << false;
    }

    // The new bytes stand under the name in full, or the old file is untouched; no part file is left.
    void ersetzenOderAltesBleibt()
    {
        QFETCH(QString, ziel);
        QFETCH(QByteArray, vorher);
        QFETCH(bool, ersetzt);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString pfad = ordner.filePath(ziel);
        if (!vorher.isEmpty()) {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write(vorher);
        }
        const QByteArray neu("%PDF-1.4 neu");
        QString fehler;
        QCOMPARE(ersetzen(pfad, neu, &fehler), ersetzt);
        QCOMPARE(fehler.isEmpty(), ersetzt);
        QFile leser(pfad);
        if (ersetzt) {
            QVERIFY(leser.open(QIODevice::ReadOnly));
            QCOMPARE(leser.readAll(), neu);
        } else {
            QVERIFY(!QFileInfo::exists(pfad));
        }
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), ersetzt ? 1 : 0);
    }

    // A folder under the name is not replaced.
    void ordnerBleibt()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ziel.pdf")));
        QString fehler;
        QVERIFY(!ersetzen(ordner.filePath(QStringLiteral("ziel.pdf")), QByteArray("x"), &fehler));
        QVERIFY(!fehler.isEmpty());
        QVERIFY(QFileInfo(ordner.filePath(QStringLiteral("ziel.pdf"))).isDir());
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFestschreiben)
#include "test_festschreiben.moc"
