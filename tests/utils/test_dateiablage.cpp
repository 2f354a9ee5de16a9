#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/OrdnerAblage.h"

#include "Abwarten.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace norvana;
using namespace norvana::test;

namespace {

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

void schreiben(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes beyond a few bytes fail for as long as it lives, as on a full disk.
class Schreibgrenze
{
public:
    explicit Schreibgrenze(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_alt);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Schreibgrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_alt{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

class TestDateiAblage : public QObject
{
    Q_OBJECT

private slots:
    void sichererName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        const QString a200 = QString(196, QLatin1Char('a')) + QStringLiteral(".pdf");
        const QString b200 = QString(187, QLatin1Char('b')) + QStringLiteral(".") + QString(12, QLatin1Char('x'));
        QString paar = QString(115, QLatin1Char('c')) + QChar(0xD83D) + QChar(0xDE00);
        paar += QString(200 - 4 - paar.size(), QLatin1Char('c')) + QStringLiteral(".pdf");
        QTest::newRow("forbidden, blanks and dots")
            << QStringLiteral("  ..Bericht: 12/2024?.pdf . ") << QStringLiteral("Bericht_ 12_2024_.pdf");
        QTest::newRow("every forbidden sign")
            << QStringLiteral("a\\b/c<d>e:f\"g|h?i*j") << QStringLiteral("a_b_c_d_e_f_g_h_i_j");
        QTest::newRow("control characters and DEL")
            << QStringLiteral("a\tb\nc") + QChar(0x7f) + QStringLiteral("d") << QStringLiteral("a_b_c_d");
        QTest::newRow("zero-width space") << QStringLiteral("Be\u200Bfund.pdf") << QStringLiteral("Be_fund.pdf");
        QTest::newRow("a tab is a control character") << QStringLiteral("\t") << QStringLiteral("_");
        QTest::newRow("empty") << QString() << QStringLiteral("download");
        QTest::newRow("dots only") << QStringLiteral("....") << QStringLiteral("download");
        QTest::newRow("blanks only") << QStringLiteral(" \u00a0 \u2003 ") << QStringLiteral("download");
        QTest::newRow("200 ending .pdf") << a200 << a200.left(116) + QStringLiteral(".pdf");
        QTest::newRow("long extension") << b200 << b200.left(120);
        QTest::newRow("high surrogate at 116") << paar << paar.left(115) + QStringLiteral(".pdf");
        QTest::newRow("device name") << QStringLiteral("nul.txt") << QStringLiteral("_nul.txt");
        QTest::newRow("device name, any case") << QStringLiteral("Com1.tar.gz") << QStringLiteral("_Com1.tar.gz");
        QTest::newRow("device name alone") << QStringLiteral("LPT9") << QStringLiteral("_LPT9");
        QTest::newRow("no device: longer") << QStringLiteral("console.txt") << QStringLiteral("console.txt");
        QTest::newRow("no device: COM0") << QStringLiteral("com0.txt") << QStringLiteral("com0.txt");
        QTest::newRow("plain") << QStringLiteral("Bescheid 2024.pdf") << QStringLiteral("Bescheid 2024.pdf");
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Efdp.exe") << QStringLiteral("_fdp.exe");
        QTest::newRow("every direction mark")
            << QStringLiteral("a\u200Eb\u200Fc\u202Ad\u202Be\u202Cf\u202Dg\u2066h\u2067i\u2068j\u2069k\u061Cl.pdf")
            << QStringLiteral("a_b_c_d_e_f_g_h_i_j_k_l.pdf");
        QTest::newRow("Arabic letters stay")
            << QStringLiteral("\u0628\u064A\u0627\u0646.pdf") << QStringLiteral("\u0628\u064A\u0627\u0646.pdf");
        QTest::newRow("only blanks before the extension") << QStringLiteral(" .pdf") << QStringLiteral("download.pdf");
        QTest::newRow("only dots before the extension") << QStringLiteral("..pdf") << QStringLiteral("download.pdf");
        QTest::newRow("blank stem, blank end") << QStringLiteral(" \u00a0.pdf ") << QStringLiteral("download.pdf");
        QTest::newRow("lone high surrogate")
            << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b.pdf") << QStringLiteral("a_b.pdf");
        QTest::newRow("lone low surrogate")
            << QStringLiteral("a") + QChar(0xDE00) + QStringLiteral(".pdf") << QStringLiteral("a_.pdf");
        QTest::newRow("pair the wrong way round")
            << QString(QChar(0xDE00)) + QChar(0xD83D) + QStringLiteral("x") << QStringLiteral("__x");
        QTest::newRow("a pair stays") << QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral(".png")
                                      << QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral(".png");
    }
    void sichererName()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        QCOMPARE(sichererDateiname(name), erwartet);
        QVERIFY(sichererDateiname(name).size() <= 121);
    }

    void freierName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("belegt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("free") << QStringLiteral("a.pdf") << QStringList{} << QStringLiteral("a.pdf");
        QTest::newRow("two taken") << QStringLiteral("a.pdf") << QStringList{"a.pdf", "a(1).pdf"}
                                   << QStringLiteral("a(2).pdf");
        QTest::newRow("leading dot") << QStringLiteral(".profil") << QStringList{".profil"}
                                     << QStringLiteral(".profil(1)");
        QTest::newRow("two extensions") << QStringLiteral("archiv.tar.gz") << QStringList{"archiv.tar.gz"}
                                        << QStringLiteral("archiv.tar(1).gz");
        QTest::newRow("no dot") << QStringLiteral("notiz") << QStringList{"notiz"} << QStringLiteral("notiz(1)");
    }
    void freierName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, belegt);
        QFETCH(QString, erwartet);
        const QSet<QString> menge(belegt.cbegin(), belegt.cend());
        QCOMPARE(freierDateiname(name, [&](const QString& n) { return menge.contains(n); }), erwartet);
    }

    void belegtZaehltJedenEintrag()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.pdf")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nirgends")), dir.filePath(QStringLiteral("b.pdf"))));
        schreiben(dir.filePath(QStringLiteral("c.pdf")), "c");
        for (const char* n : {"a.pdf", "b.pdf", "c.pdf"})
            QVERIFY2(belegtIn(dir.path(), QString::fromLatin1(n)), n);
        QVERIFY(!belegtIn(dir.path(), QStringLiteral("d.pdf")));
        const auto belegt = [&](const QString& n) { return belegtIn(dir.path(), n); };
        QCOMPARE(freierDateiname(QStringLiteral("a.pdf"), belegt), QStringLiteral("a(1).pdf"));
    }

    void ablegenInOrdner()
    {
        QTemporaryDir dir;
        const QString erster = inOrdnerAblegen(dir.path(), QStringLiteral("Bericht?.pdf"), "eins");
        QCOMPARE(erster, QDir::toNativeSeparators(dir.filePath(QStringLiteral("Bericht_.pdf"))));
        const QString zweiter = inOrdnerAblegen(dir.path(), QStringLiteral("Bericht?.pdf"), "zwei");
        QCOMPARE(zweiter, QDir::toNativeSeparators(dir.filePath(QStringLiteral("Bericht_(1).pdf"))));
        QCOMPARE(lesen(erster), QByteArray("eins"));
        QCOMPARE(lesen(zweiter), QByteArray("zwei"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Bericht_(1).pdf", "Bericht_.pdf"}));
    }

    // A half surrogate pair in the name is replaced, and the file is saved.
    void halbesPaarWirdErsetzt()
    {
        QTemporaryDir dir;
        const QString pfad =
            inOrdnerAblegen(dir.path(), QStringLiteral("Bild") + QChar(0xD83D) + QStringLiteral(".png"), "b");
        QCOMPARE(QFileInfo(pfad).fileName(), QStringLiteral("Bild_.png"));
        QVERIFY(QFileInfo::exists(pfad));
    }

    void fremdeTeilDateiBleibt()
    {
        QTemporaryDir dir;
        schreiben(dir.filePath(QStringLiteral("bericht.pdf.teil")), "fremd");
        const QString pfad = inOrdnerAblegen(dir.path(), QStringLiteral("bericht.pdf"), "neu");
        QCOMPARE(QFileInfo(pfad).fileName(), QStringLiteral("bericht.pdf"));
        QCOMPARE(lesen(pfad), QByteArray("neu"));
        QCOMPARE(lesen(dir.filePath(QStringLiteral("bericht.pdf.teil"))), QByteArray("fremd"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // The partial file is noted before it exists and forgotten once renamed
    // or removed, also when the write fails.
    void teilVermerkt_data()
    {
        QTest::addColumn<bool>("scheitert");
        QTest::newRow("saved") << false;
        QTest::newRow("write fails") << true;
    }
    void teilVermerkt()
    {
        QFETCH(bool, scheitert);
        struct Mitschrift final : TeilVermerk
        {
            QStringList zeilen;
            void begonnen(const QString& p) override
            {
                zeilen << (QFileInfo::exists(p) ? QStringLiteral("+ schon da ") : QStringLiteral("+ ")) + p;
            }
            void beendet(const QString& p) override
            {
                zeilen << (QFileInfo::exists(p) ? QStringLiteral("- noch da ") : QStringLiteral("- ")) + p;
            }
        } mitschrift;
        QTemporaryDir dir;
        const QString teil = dir.filePath(QStringLiteral("bericht.pdf.teil"));
        try {
            std::optional<Schreibgrenze> grenze;
            if (scheitert)
                grenze.emplace(1024);
            inOrdnerAblegen(dir.path(), QStringLiteral("bericht.pdf"), QByteArray(64 * 1024, 'x'), &mitschrift);
        } catch (const Fehler&) {
        }
        QCOMPARE(mitschrift.zeilen, (QStringList{QStringLiteral("+ ") + teil, QStringLiteral("- ") + teil}));
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("bericht.pdf"))), !scheitert);
    }

    void fehlschlagHinterlaesstNichts()
    {
        QTemporaryDir dir;
        const QByteArray gross(64 * 1024, 'x');
        bool geworfen = false;
        {
            Schreibgrenze grenze(1024);
            try {
                inOrdnerAblegen(dir.path(), QStringLiteral("bericht.pdf"), gross);
            } catch (const Fehler& f) {
                geworfen = f.text().startsWith(QStringLiteral("FileSystemException"));
            }
        }
        QVERIFY(geworfen);
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void fehlenderOrdnerWirft()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(Fehler,
                                 inOrdnerAblegen(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("a.pdf"), "a"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    }

    void pfadOrdnerName_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("name");
        QTest::newRow("backslash at the end") << QStringLiteral("C:\\Users\\a\\Fotos\\") << QStringLiteral("Fotos");
        QTest::newRow("slashes") << QStringLiteral("/home/a/Fotos") << QStringLiteral("Fotos");
        QTest::newRow("mixed") << QStringLiteral("/home/a\\Bilder//") << QStringLiteral("Bilder");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    }
    void pfadOrdnerName()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        QCOMPARE(PfadOrdner(pfad).name(), name);
    }

    void pfadOrdnerSchreibt()
    {
        QTemporaryDir dir;
        PfadOrdner ordner(dir.path());
        QCOMPARE(abwarten(ordner.schreiben(QStringLiteral("seite 1.png"), "1")), QStringLiteral("seite 1.png"));
        QCOMPARE(abwarten(ordner.schreiben(QStringLiteral("seite 1.png"), "2")), QStringLiteral("seite 1(1).png"));
        QCOMPARE(lesen(dir.filePath(QStringLiteral("seite 1(1).png"))), QByteArray("2"));
        abwarten(ordner.schliessen());
        // Missing folders are not made.
        PfadOrdner weg(dir.filePath(QStringLiteral("weg")));
        QVERIFY(fehlerVon(weg.schreiben(QStringLiteral("a.png"), "a")) != nullptr);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("weg"))));
    }
};

QTEST_GUILESS_MAIN(TestDateiAblage)
#include "test_dateiablage.moc"
