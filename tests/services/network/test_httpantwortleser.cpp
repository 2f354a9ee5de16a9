#include "services/network/HttpAntwortLeser.h"

#include <QTest>

using namespace norvana;

// The reader on its own, fed as a socket may hand the bytes over.
class TestHttpAntwortLeser : public QObject
{
    Q_OBJECT

private slots:
    void stueckweise_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QByteArray>("body");
        const QByteArray stuecke = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\nX-T: 1\r\n\r\n";
        const QByteArray leer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n";
        const QByteArray laenge = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        for (int schritt : {1, 2, 3, 4, 7}) {
            QTest::addRow("chunks, %d at a time", schritt) << stuecke << schritt << QByteArray("hello");
            QTest::addRow("empty chunked body, %d at a time", schritt) << leer << schritt << QByteArray();
            QTest::addRow("length, %d at a time", schritt) << laenge << schritt << QByteArray("ok");
        }
    }

    // Every split gives the same reply (a last chunk that arrives byte by
    // byte once stopped the parser on an assertion).
    void stueckweise()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, schritt);
        QFETCH(QByteArray, body);
        HttpAntwortLeser leser(false, HttpAnfrage::grenzeNachArt);
        QByteArray ein;
        QByteArray gelesen;
        for (qsizetype i = 0; i < antwort.size(); i += schritt) {
            ein += antwort.mid(i, schritt);
            leser.lesen(ein);
            QVERIFY2(leser.fehler().isEmpty(), qPrintable(leser.fehler()));
            gelesen += std::exchange(leser.koerper(), {});
        }
        QVERIFY(leser.fertig());
        QVERIFY(ein.isEmpty());
        QCOMPARE(leser.status(), 200);
        QCOMPARE(gelesen, body);
        QVERIFY(leser.wiederverwendbar());
    }

    // Until the close: complete only with a proper close.
    void bisZumSchluss()
    {
        HttpAntwortLeser leser(false, HttpAnfrage::grenzeNachArt);
        QByteArray ein = "HTTP/1.1 200 OK\r\n\r\nabc";
        leser.lesen(ein);
        QVERIFY(leser.kopfDa());
        QVERIFY(leser.bisZumSchluss());
        QVERIFY(!leser.fertig());
        leser.schluss();
        QVERIFY(leser.fertig());
        QCOMPARE(leser.koerper(), QByteArray("abc"));
        QVERIFY(!leser.wiederverwendbar());

        HttpAntwortLeser halb(false, HttpAnfrage::grenzeNachArt);
        QByteArray teil = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab";
        halb.lesen(teil);
        halb.schluss();
        QVERIFY(!halb.fertig());
        QVERIFY(!halb.fehler().isEmpty());
    }

    // The reason phrase may be missing, with or without its space; the
    // status code itself stays strict.
    void statuszeile_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<int>("status"); // 0: refused
        QTest::addColumn<QByteArray>("grund");
        QTest::newRow("with a reason") << QByteArray("HTTP/1.1 200 OK") << 200 << QByteArray("OK");
        QTest::newRow("without a reason") << QByteArray("HTTP/1.1 200") << 200 << QByteArray();
        QTest::newRow("empty reason") << QByteArray("HTTP/1.1 404 ") << 404 << QByteArray();
        QTest::newRow("HTTP/1.0 without a reason") << QByteArray("HTTP/1.0 503") << 503 << QByteArray();
        QTest::newRow("reason with spaces")
            << QByteArray("HTTP/1.1 500 Internal Server Error") << 500 << QByteArray("Internal Server Error");
        QTest::newRow("two digits") << QByteArray("HTTP/1.1 20") << 0 << QByteArray();
        QTest::newRow("four digits") << QByteArray("HTTP/1.1 2000") << 0 << QByteArray();
        QTest::newRow("code and reason run together") << QByteArray("HTTP/1.1 200OK") << 0 << QByteArray();
        QTest::newRow("no code") << QByteArray("HTTP/1.1") << 0 << QByteArray();
        QTest::newRow("HTTP/2") << QByteArray("HTTP/2 200") << 0 << QByteArray();
    }

    void statuszeile()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(int, status);
        QFETCH(QByteArray, grund);
        for (int schritt : {1, 1000}) {
            const QByteArray antwort = zeile + "\r\nContent-Length: 2\r\n\r\nok";
            HttpAntwortLeser leser(false, HttpAnfrage::grenzeNachArt);
            QByteArray ein;
            for (qsizetype i = 0; i < antwort.size() && leser.fehler().isEmpty(); i += schritt) {
                ein += antwort.mid(i, schritt);
                leser.lesen(ein);
            }
            if (status == 0) {
                QVERIFY(!leser.fehler().isEmpty());
                QVERIFY(!leser.kopfDa());
                continue;
            }
            QVERIFY2(leser.fehler().isEmpty(), qPrintable(leser.fehler()));
            QVERIFY(leser.fertig());
            QCOMPARE(leser.status(), status);
            QCOMPARE(leser.grund(), grund);
            QCOMPARE(leser.koerper(), QByteArray("ok"));
        }
    }
};

QTEST_GUILESS_MAIN(TestHttpAntwortLeser)
#include "test_httpantwortleser.moc"
