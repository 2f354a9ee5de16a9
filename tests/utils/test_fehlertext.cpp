#include "utils/FehlerText.h"

#include <QTest>

using namespace norvana;

class TestFehlerText : public QObject
{
    Q_OBJECT
private slots:
    void saeubern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("nummern");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("e-mail") << "Anmeldung fehlgeschlagen für anna.muster+vk@example-mail.de (401)" << 1000 << true
                                << "Anmeldung fehlgeschlagen für <E-Mail> (401)";
        QTest::newRow("address with a query")
            << "GET https://mitglieder.example.org/api/auth/login.php?user=anna&token=abc123 failed" << 1000 << true
            << "GET https://mitglieder.example.org/api/auth/login.php?… failed";
        QTest::newRow("address without a query") << "GET https://example.org/a/b failed" << 1000 << true
                                                 << "GET https://example.org/a/b failed";
        QTest::newRow("Windows path with a document name")
            << R"(Kann C:\Users\anna\Documents\Steuerbescheid.pdf: Zugriff verweigert)" << 1000 << true
            << "Kann <Datei>.pdf: Zugriff verweigert";
        QTest::newRow("quoted Windows path") << R"(open "D:\Daten\Brief an Amt.docx" failed)" << 1000 << true
                                             << R"(open "<Datei>.docx" failed)";
        QTest::newRow("unquoted path below home without extension")
            << "Ordner fehlt: /home/anna/Dokumente/Verein" << 1000 << true << "Ordner fehlt: <Datei>";
        QTest::newRow("quoted path below home") << "FileSystemException: '/home/anna/Bilder/ausweis.jpeg', errno"
                                                << 1000 << true << "FileSystemException: '<Datei>.jpeg', errno";
        // Every scrubbed folder, unquoted and quoted.
        for (const char* ordner : {"data", "storage", "sdcard", "mnt", "tmp", "home", "var", "cache", "proc"}) {
            QTest::newRow(qPrintable(QStringLiteral("below /%1").arg(ordner)))
                << QStringLiteral("offen: /%1/anna/brief.txt").arg(ordner) << 1000 << true << "offen: <Datei>.txt";
            QTest::newRow(qPrintable(QStringLiteral("quoted below /%1").arg(ordner)))
                << QStringLiteral("offen: '/%1/a b/c.pdf'").arg(ordner) << 1000 << true << "offen: '<Datei>.pdf'";
        }
        QTest::newRow("other folder stays")
            << "offen: /opt/anna/brief.txt" << 1000 << true << "offen: /opt/anna/brief.txt";
        QTest::newRow("path ends at a colon") << "/tmp/norvana/teil.part: No space left" << 1000 << true
                                              << "<Datei>.part: No space left";
        QTest::newRow("path inside a word stays") << "lib/home/x and a.b/tmp/y" << 1000 << true
                                                  << "lib/home/x and a.b/tmp/y";
        QTest::newRow("phone number when numbers are asked for")
            << "Rückruf an +49 170 1234567 fehlgeschlagen" << 1000 << true << "Rückruf an <Nummer> fehlgeschlagen";
        QTest::newRow("phone number kept without numbers")
            << "Rückruf an +49 170 1234567 fehlgeschlagen" << 1000 << false
            << "Rückruf an +49 170 1234567 fehlgeschlagen";
        QTest::newRow("short number stays") << "Fehler 404 bei Schritt 12345" << 1000 << true
                                            << "Fehler 404 bei Schritt 12345";
        QTest::newRow("number touching a letter stays") << "id A12345678" << 1000 << true << "id A12345678";
        QTest::newRow("version-like number stays") << "build 1.20240101" << 1000 << true << "build 1.20240101";
        QTest::newRow("text over the maximum") << QString(12, QLatin1Char('x')) << 10 << true
                                               << QStringLiteral("xxxxxxxxxx …");
        QTest::newRow("text at the maximum") << QString(10, QLatin1Char('x')) << 10 << true << QString(10, QLatin1Char('x'));
        // ECMAScript's \s includes the no-break space: the query ends there.
        QTest::newRow("query ends at a no-break space")
            << QStringLiteral("https://a.example/p?x=1\u00a0danach") << 1000 << true
            << QStringLiteral("https://a.example/p?…\u00a0danach");
        QTest::newRow("half a surrogate pair does not stop the scrubbing")
            << (QStringLiteral("kaputt ") + QChar(0xD800) + QStringLiteral(" anna@example.org")) << 1000 << true
            << QStringLiteral("kaputt \ufffd <E-Mail>");
    }

    void saeubern()
    {
        QFETCH(QString, text);
        QFETCH(int, maximum);
        QFETCH(bool, nummern);
        QFETCH(QString, erwartet);
        QCOMPARE(fehlerSaeubern(text, maximum, nummern), erwartet);
    }

    void schnittTeiltKeinZeichen()
    {
        // "😀" is two UTF-16 units; a cut in between would leave half of it.
        const QString text = QStringLiteral("abc\U0001F600def");
        const QString aus = fehlerSaeubern(text, 4, true);
        QCOMPARE(aus, QStringLiteral("abc …"));
        QVERIFY(aus.isValidUtf16());
    }

    void protokollDatei_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("Windows path") << R"(C:\Users\anna\AppData\Local\Temp\norvanaev_mitglied_update.exe)"
                                      << "norvanaev_mitglied_update.exe";
        QTest::newRow("mixed separators") << R"(C:\tmp/sub\datei.txt)" << "datei.txt";
        QTest::newRow("ends with a separator") << "/tmp/ordner/" << "";
        QTest::newRow("no folder") << "datei.log" << "datei.log";
    }

    void protokollDatei()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(norvana::protokollDatei(pfad), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestFehlerText)
#include "test_fehlertext.moc"
