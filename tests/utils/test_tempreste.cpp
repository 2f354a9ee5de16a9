#include "utils/FotoAblage.h"
#include "utils/TempReste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace norvana;

namespace {

// Child process: writes one sick-note photo as the program does, says where, and waits to be killed.
int fotoLauf()
{
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    const std::optional<QString> pfad = FotoAblage::speichern(bild, 80);
    if (!pfad)
        return 1;
    std::fputs(qPrintable(*pfad + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
    // Until the parent kills it: no clean end, no destructor that removes the folder.
    char c;
    while (std::fread(&c, 1, 1, stdin) == 1) {
    }
    return 0;
}

void ordnerMachen(const QString& pfad, const QDateTime& zeit)
{
    QVERIFY(QDir().mkpath(pfad));
    QFile f(pfad + QStringLiteral("/inhalt.jpg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // QFile opens no folder: the folder's time through the standard library.
    const auto sys = std::chrono::system_clock::time_point(std::chrono::milliseconds(zeit.toMSecsSinceEpoch()));
    std::error_code fehler;
    std::filesystem::last_write_time(pfad.toStdString(), std::chrono::file_clock::from_sys(sys), fehler);
    QVERIFY2(!fehler, fehler.message().c_str());
}

} // namespace

class TestTempReste : public QObject
{
    Q_OBJECT

private slots:
    void getoeteterLaufHinterlaesstNichts()
    {
        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("TMPDIR"), basis.path());
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fotolauf")});
        QVERIFY(kind.waitForStarted());
        QVERIFY(kind.waitForReadyRead(20000));
        const QString foto = QString::fromLocal8Bit(kind.readLine()).trimmed();
        QVERIFY2(foto.startsWith(basis.path() + QStringLiteral("/norvana-fotos-")), qPrintable(foto));
        kind.kill();
        QVERIFY(kind.waitForFinished(20000));
        QVERIFY(QFileInfo::exists(foto));

        // The next start, a moment later.
        const QDateTime start = QFileInfo(QFileInfo(foto).absolutePath()).lastModified().addSecs(1);
        QCOMPARE(TempReste::aufraeumen(basis.path(), start), 1);
        QVERIFY(!QFileInfo::exists(QFileInfo(foto).absolutePath()));
        QVERIFY(QDir(basis.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void nurAlteEigeneOrdner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("alterS"); // seconds before the start; negative: after it
        QTest::addColumn<bool>("geht");
        QTest::newRow("photos") << "norvana-fotos-a1B2c3" << 60 << true;
        QTest::newRow("exemption") << "norvana-befreiung-ZZZZZZ" << 3600 << true;
        QTest::newRow("attachments") << "norvana-anhaenge-000000" << 60 << true;
        QTest::newRow("chat") << "norvana-chat-abcdef" << 60 << true;
        QTest::newRow("pdf view") << "norvana-pdf-ansicht-Qx9Lm2" << 60 << true;
        QTest::newRow("made after the start") << "norvana-fotos-neuneu" << -5 << false;
        QTest::newRow("other stem") << "norvana-karte-abcdef" << 60 << false;
        QTest::newRow("stem alone") << "norvana-fotos-" << 60 << false;
        QTest::newRow("five letters") << "norvana-fotos-abcde" << 60 << false;
        QTest::newRow("seven letters") << "norvana-fotos-abcdefg" << 60 << false;
        QTest::newRow("other program") << "fremd-norvana-fotos-abcdef" << 60 << false;
    }
    void nurAlteEigeneOrdner()
    {
        QFETCH(QString, name);
        QFETCH(int, alterS);
        QFETCH(bool, geht);
        QTemporaryDir basis;
        const QDateTime start = QDateTime::currentDateTime();
        ordnerMachen(basis.filePath(name), start.addSecs(-alterS));
        QCOMPARE(TempReste::aufraeumen(basis.path(), start), geht ? 1 : 0);
        QCOMPARE(QFileInfo::exists(basis.filePath(name)), !geht);
    }

    void folgtKeinerVerknuepfung()
    {
        QTemporaryDir basis;
        QTemporaryDir fremd;
        const QDateTime start = QDateTime::currentDateTime().addSecs(60);
        ordnerMachen(fremd.filePath(QStringLiteral("wichtig")), start.addSecs(-120));
        QVERIFY(QFile::link(fremd.filePath(QStringLiteral("wichtig")),
                            basis.filePath(QStringLiteral("norvana-chat-abcdef"))));
        QFile leer(basis.filePath(QStringLiteral("norvana-fotos-abcdef")));
        QVERIFY(leer.open(QIODevice::WriteOnly)); // a file of that name, no folder
        leer.close();
        QCOMPARE(TempReste::aufraeumen(basis.path(), start), 0);
        QVERIFY(QFileInfo::exists(fremd.filePath(QStringLiteral("wichtig/inhalt.jpg"))));
        QVERIFY(QFileInfo::exists(basis.filePath(QStringLiteral("norvana-fotos-abcdef"))));
    }

    // A save cut short leaves its ".teil" beside the saved files: the next start removes the
    // ones the program's saves began, and nothing else.
    void teile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("alterS"); // seconds before the start; negative: after it
        QTest::addColumn<bool>("gelistet");
        QTest::addColumn<bool>("geht");
        QTest::addColumn<bool>("erledigt"); // the list forgets it
        QTest::newRow("a document") << "Bescheid.pdf.teil" << 60 << true << true << true;
        QTest::newRow("a second one") << "Bescheid.pdf(2).teil" << 3600 << true << true << true;
        QTest::newRow("no extension") << "Notiz.teil" << 60 << true << true << true;
        QTest::newRow("made after the start") << "Bescheid.pdf.teil" << -5 << true << false << false;
        QTest::newRow("the member's own, not listed") << "Vertrag.teil" << 3600 << false << false << false;
        QTest::newRow("listed, but not a partial file") << "Bescheid.pdf" << 60 << true << false << true;
        QTest::newRow("listed, the ending alone") << ".teil" << 60 << true << false << true;
    }
    void teile()
    {
        QFETCH(QString, name);
        QFETCH(int, alterS);
        QFETCH(bool, gelistet);
        QFETCH(bool, geht);
        QFETCH(bool, erledigt);
        QTemporaryDir ordner;
        const QDateTime start = QDateTime::currentDateTime();
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'p'));
        // Written out first: a flush at close would stamp the file anew.
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(start.addSecs(-alterS), QFileDevice::FileModificationTime));
        f.close();
        // A leftover of the program's beside it, always listed.
        const QString rest = ordner.filePath(QStringLiteral("Rest.pdf.teil"));
        QFile r(rest);
        QVERIFY(r.open(QIODevice::WriteOnly));
        QVERIFY(r.flush());
        QVERIFY(r.setFileTime(start.addSecs(-60), QFileDevice::FileModificationTime));
        r.close();
        const QStringList liste = gelistet ? QStringList{rest, pfad} : QStringList{rest};

        const TempReste::TeilErgebnis e = TempReste::teileAufraeumen(liste, start, QFileInfo(rest).ownerId());
        QCOMPARE(e.entfernt, geht ? 2 : 1);
        QCOMPARE(QFileInfo::exists(pfad), !geht);
        QVERIFY(!QFileInfo::exists(rest));
        QCOMPARE(e.erledigt.contains(pfad), erledigt);
        QVERIFY(e.erledigt.contains(rest));
    }

    // A listed path that is a link, a folder, another user's file or gone is forgotten and left alone.
    void teileNurEigeneDateien()
    {
        QTemporaryDir ordner;
        QTemporaryDir fremd;
        const QDateTime start = QDateTime::currentDateTime().addSecs(60);
        QFile wichtig(fremd.filePath(QStringLiteral("wichtig.pdf")));
        QVERIFY(wichtig.open(QIODevice::WriteOnly));
        wichtig.close();
        const QString link = ordner.filePath(QStringLiteral("x.pdf.teil"));
        const QString unterordner = ordner.filePath(QStringLiteral("ordner.teil"));
        const QString weg = ordner.filePath(QStringLiteral("weg.pdf.teil"));
        const QString anderer = ordner.filePath(QStringLiteral("anderer.pdf.teil"));
        QVERIFY(QFile::link(wichtig.fileName(), link));
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ordner.teil")));
        QFile a(anderer);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.close();
        const QStringList liste{link, unterordner, weg, anderer, QStringLiteral("relativ.teil")};
        const TempReste::TeilErgebnis e =
            TempReste::teileAufraeumen(liste, start, QFileInfo(wichtig.fileName()).ownerId() + 1);
        QCOMPARE(e.entfernt, 0);
        QCOMPARE(e.erledigt, liste);
        QVERIFY(QFileInfo::exists(wichtig.fileName()));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(unterordner).isDir());
        QVERIFY(QFileInfo::exists(anderer));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "fotolauf") == 0)
        return fotoLauf();
    TestTempReste t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_tempreste.moc"
