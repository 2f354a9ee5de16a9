#include "services/platform/LinkEmpfang.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

class TestLinkEmpfang : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ort;

    QString name() const { return m_ort.filePath(QStringLiteral("links")); }

private slots:
    void ausDerBefehlszeile()
    {
        const QList<QUrl> links = LinkEmpfang::ausArgumenten(
            {QStringLiteral("programm"), QStringLiteral("--flagge"),
             QStringLiteral("norvana-mitglied://code?email=123456"), QStringLiteral("https://example.org/code"),
             QStringLiteral("http://example.org/x"), QStringLiteral("file:///etc/passwd")});
        QCOMPARE(links, (QList<QUrl>{QUrl("norvana-mitglied://code?email=123456"), QUrl("https://example.org/code")}));
    }

    void einZweiterStartReichtSeinenLinkWeiter()
    {
        const QUrl erster("norvana-mitglied://aufgabe?id=1");
        const QUrl zweiter("norvana-mitglied://code?email=123456");
        std::unique_ptr<LinkEmpfang> erste = LinkEmpfang::alsEinzigeInstanz({erster}, name());
        QVERIFY(erste);
        QSignalSpy eingegangen(erste.get(), &LinkEmpfang::eingegangen);
        // A later start: hands over and gets no stream of its own.
        QVERIFY(!LinkEmpfang::alsEinzigeInstanz({zweiter}, name()));
        QTest::qWait(50);
        // Nothing before starten().
        QCOMPARE(eingegangen.size(), 0);
        erste->starten();
        QTRY_COMPARE(eingegangen.size(), 2);
        QCOMPARE(eingegangen[0][0].toUrl(), erster);
        QCOMPARE(eingegangen[1][0].toUrl(), zweiter);
        // After that, at once.
        const QUrl dritter("https://example.org/code?telefon=654321");
        QVERIFY(!LinkEmpfang::alsEinzigeInstanz({dritter}, name()));
        QTRY_COMPARE(eingegangen.size(), 3);
        QCOMPARE(eingegangen[2][0].toUrl(), dritter);
        // Once the first has ended, the next start is the one instance.
        erste.reset();
        QVERIFY(LinkEmpfang::alsEinzigeInstanz({}, name()));
    }

    // A lock file left behind by a start that ended without cleaning up (killed, a crash, an
    // older version) holds nobody: the next start is the one instance and takes links.
    void zurueckgelasseneSperre_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("leer (beendet, bevor etwas darin stand)") << QByteArray();
        QTest::newRow("von einem beendeten Prozess") << QByteArray("999999\nnorvana_mitglieder\nanderer-rechner\n");
        QTest::newRow("unlesbar") << QByteArray("\xff\xfe\x00\x01", 4);
    }

    void zurueckgelasseneSperre()
    {
        QFETCH(QByteArray, inhalt);
        QFile sperre(name() + QStringLiteral(".lock"));
        QVERIFY(sperre.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sperre.write(inhalt);
        sperre.close();
        std::unique_ptr<LinkEmpfang> erste = LinkEmpfang::alsEinzigeInstanz({}, name());
        QVERIFY(erste);
        QSignalSpy eingegangen(erste.get(), &LinkEmpfang::eingegangen);
        erste->starten();
        const QUrl link("norvana-mitglied://code?email=123456");
        QVERIFY2(!LinkEmpfang::alsEinzigeInstanz({link}, name()), "the later start did not hand its link over");
        QTRY_COMPARE(eingegangen.size(), 1);
        QCOMPARE(eingegangen[0][0].toUrl(), link);
    }

    void fremdeDatenWerdenVerworfen()
    {
        std::unique_ptr<LinkEmpfang> erste = LinkEmpfang::alsEinzigeInstanz({}, name());
        QVERIFY(erste);
        QSignalSpy eingegangen(erste.get(), &LinkEmpfang::eingegangen);
        erste->starten();
        QLocalSocket s;
        s.connectToServer(name());
        QVERIFY(s.waitForConnected(5000));
        // A length far beyond any link, then a link of another scheme.
        s.write(QByteArray("\xff\xff\xff\xff", 4));
        QVERIFY(s.waitForBytesWritten(5000));
        // The first instance hangs up.
        QTRY_COMPARE(s.state(), QLocalSocket::UnconnectedState);
        QLocalSocket t;
        t.connectToServer(name());
        QVERIFY(t.waitForConnected(5000));
        const QByteArray datei("file:///etc/passwd");
        t.write(QByteArray("\0\0\0", 3) + char(datei.size()) + datei);
        QVERIFY(t.waitForBytesWritten(5000));
        QTest::qWait(100);
        QCOMPARE(eingegangen.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLinkEmpfang)
#include "test_linkempfang.moc"
