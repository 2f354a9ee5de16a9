#include "utils/chat/ChatUpload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace norvana;

class TestChatUpload : public QObject
{
    Q_OBJECT
private slots:
    void basisname_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "/home/anna/Bilder/a.png" << "a.png";
        QTest::newRow("backslashes") << R"(C:\Users\anna\b.pdf)" << "b.pdf";
        QTest::newRow("mixed, last wins") << R"(C:\x/y\z.txt)" << "z.txt";
        QTest::newRow("no separator") << "plain.jpg" << "plain.jpg";
    }
    void basisname()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        QCOMPARE(chatUploadBasisname(pfad), name);
    }

    void protokollZeile_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("two files")
            << 2 << qint64(1572864) << QStringList{"Befund.PDF", "foto.png"}
            << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 2 Datei(en), 1.5 MB · pdf, png");
        QTest::newRow("size unknown") << 1 << qint64(-1) << QStringList{"a.txt"}
                                      << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 1 Datei(en), ? MB · txt");
        QTest::newRow("no extension at all")
            << 3 << qint64(0) << QStringList{"README", ".bashrc", "ende."}
            << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 3 Datei(en), 0.0 MB · –");
        QTest::newRow("distinct, lower case, sorted, last point")
            << 4 << qint64(104857) << QStringList{"z.JPG", "a.jpg", "b.tar.gz", "c.Pdf"}
            << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 4 Datei(en), 0.1 MB · gz, jpg, pdf");
        QTest::newRow("upper-case extension, sorted")
            << 2 << qint64(3500000) << QStringList{"Befund.PDF", "foto.jpg"}
            << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 2 Datei(en), 3.3 MB · jpg, pdf");
        QTest::newRow("no files") << 0 << qint64(0) << QStringList{}
                                  << QStringLiteral("Chat-Upload abgelehnt, HTTP 413 · „zu groß“ · 0 Datei(en), 0.0 MB · –");
    }
    void protokollZeile()
    {
        QFETCH(int, anzahl);
        QFETCH(qint64, bytes);
        QFETCH(QStringList, namen);
        QFETCH(QString, erwartet);
        QCOMPARE(chatUploadProtokollZeile(anzahl, bytes, namen, QStringLiteral("zu groß"),
                                          QStringLiteral("abgelehnt, HTTP 413")),
                 erwartet);
    }

    void groesse_data()
    {
        QTest::addColumn<QStringList>("dateien"); // names below a fresh folder; "-" marks one that is missing
        QTest::addColumn<qint64>("erwartet");
        QTest::newRow("none") << QStringList{} << qint64(0);
        QTest::newRow("two") << QStringList{"a.bin:10", "b.bin:2048"} << qint64(2058);
        QTest::newRow("empty file") << QStringList{"leer.txt:0"} << qint64(0);
        QTest::newRow("one missing") << QStringList{"a.bin:10", "-weg.pdf"} << qint64(-1);
        QTest::newRow("a folder") << QStringList{"a.bin:10", "/"} << qint64(-1);
    }
    void groesse()
    {
        QFETCH(QStringList, dateien);
        QFETCH(qint64, erwartet);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        QStringList pfade;
        for (const QString& d : dateien) {
            if (d == QLatin1String("/")) {
                pfade << ordner.path();
            } else if (d.startsWith(QLatin1Char('-'))) {
                pfade << ordner.filePath(d.mid(1));
            } else {
                const QStringList teile = d.split(QLatin1Char(':'));
                QFile f(ordner.filePath(teile.at(0)));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(teile.at(1).toInt(), 'x'));
                pfade << f.fileName();
            }
        }
        QCOMPARE(chatUploadGroesse(pfade), erwartet);
    }

    void grundAusAntwort_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("HTML page") << "<html>413 Too Large</html>" << QStringList{}
                                   << "Antwort ohne JSON (26 Zeichen)";
        QTest::newRow("characters, not bytes") << QStringLiteral("Größe") << QStringList{}
                                               << "Antwort ohne JSON (5 Zeichen)";
        QTest::newRow("empty reply") << "" << QStringList{} << "Antwort ohne JSON (0 Zeichen)";
        QTest::newRow("array") << R"([{"message":"x"}])" << QStringList{} << "Antwort ohne Meldung";
        QTest::newRow("the text true") << "true" << QStringList{} << "Antwort ohne Meldung";
        QTest::newRow("object without message") << R"({"success":false})" << QStringList{} << "Antwort ohne Meldung";
        QTest::newRow("message") << R"({"success":false,"message":"Zu groß","error":"x"})" << QStringList{}
                                 << "Zu groß";
        QTest::newRow("error when no message") << R"({"error":"Kein Gespräch"})" << QStringList{} << "Kein Gespräch";
        QTest::newRow("number as text") << R"({"message":413})" << QStringList{} << "413";
        QTest::newRow("phrase cut after it")
            << R"j({"message":"Upload error for file: Arztbrief Meier.pdf (code 3)"})j" << QStringList{}
            << QStringLiteral("Upload error for file: «Datei»");
        QTest::newRow("virus phrase") << R"({"message":"Virus/Malware erkannt in scan.png!"})" << QStringList{}
                                      << QStringLiteral("Virus/Malware erkannt in «Datei»");
        QTest::newRow("names replaced, longest first")
            << R"({"message":"befund.pdf and alter-befund.pdf and ab are too big"})"
            << QStringList{"befund.pdf", "alter-befund.pdf", "ab"}
            << QStringLiteral("«Datei» and «Datei» and ab are too big");
        QTest::newRow("a name listed twice, replaced once")
            << R"({"message":"Datei fehlt"})" << QStringList{"Datei", "Datei"} << QStringLiteral("«Datei» fehlt");
        QTest::newRow("cut at 200") << (R"({"message":")" + QString(250, QLatin1Char('m')) + R"("})")
                                    << QStringList{} << (QString(200, QLatin1Char('m')) + QStringLiteral("…"));
        QTest::newRow("200 exactly stays") << (R"({"message":")" + QString(200, QLatin1Char('m')) + R"("})")
                                           << QStringList{} << QString(200, QLatin1Char('m'));
    }
    void grundAusAntwort()
    {
        QFETCH(QString, antwort);
        QFETCH(QStringList, namen);
        QFETCH(QString, erwartet);
        QCOMPARE(chatUploadGrundAusAntwort(antwort, namen), erwartet);
    }

    void ausnahmeOhneNamen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pfade");
        QTest::addColumn<QString>("erwartet");

        const QString d = QStringLiteral("«Datei»");
        QTest::newRow("file system error")
            << "PathNotFoundException: Cannot open file, path = '/home/anna/Scans/Kündigung Job.docx' (OS Error: No "
               "such file or directory, errno = 2)"
            << QStringList{"/home/anna/Scans/Kündigung Job.docx"}
            << QStringLiteral("PathNotFoundException: Cannot open file, path = '«Datei»' (OS Error: No such file or "
                              "directory, errno = 2)");
        QTest::newRow("base name alone") << "cannot read Kündigung Job.docx" << QStringList{"/x/y/Kündigung Job.docx"}
                                         << ("cannot read " + d);
        QTest::newRow("path-like, up to a blank") << "open /tmp/upload/a b failed" << QStringList{}
                                                  << ("open " + d + " b failed");
        QTest::newRow("path-like, up to a parenthesis") << "failed (/Users/anna/x)" << QStringList{}
                                                        << ("failed (" + d + ")");
        QTest::newRow("path-like, up to a quote") << R"(path "/storage/emulated/0/a" gone)" << QStringList{}
                                                  << (QStringLiteral("path \"") + d + QStringLiteral("\" gone"));
        QTest::newRow("drive letter") << R"(Zugriff verweigert: D:\Daten\geheim)" << QStringList{}
                                      << ("Zugriff verweigert: " + d);
        QTest::newRow("document names, any case")
            << "bad Foto.JPEG, scan.Pdf and notes.txt; keep data.json" << QStringList{}
            << ("bad " + d + ", " + d + " and " + d + "; keep data.json");
        QTest::newRow("short name stays") << "x: ab failed" << QStringList{"/somewhere/ab"} << "x: ab failed";
        QTest::newRow("cut at 300") << QString(320, QLatin1Char('e')) << QStringList{}
                                    << (QString(300, QLatin1Char('e')) + QStringLiteral("…"));
    }
    void ausnahmeOhneNamen()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pfade);
        QFETCH(QString, erwartet);
        QCOMPARE(chatUploadAusnahmeOhneNamen(text, pfade), erwartet);
    }

    void ausnahmeOhneNamenAusFehler()
    {
        const auto fehler = std::make_exception_ptr(std::runtime_error("cannot open /home/anna/a.pdf"));
        QCOMPARE(chatUploadAusnahmeOhneNamen(fehler, {}), QStringLiteral("cannot open «Datei»"));
    }
};

QTEST_GUILESS_MAIN(TestChatUpload)
#include "test_chatupload.moc"
