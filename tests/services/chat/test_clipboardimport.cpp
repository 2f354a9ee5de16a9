#include "FakeUhr.h"
#include "FakeZwischenablage.h"

#include "services/Dienste.h"
#include "services/chat/ClipboardImport.h"
#include "services/platform/Plattform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

class TestClipboardImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;
    std::shared_ptr<test::FakeZwischenablage> m_ablage;
    std::unique_ptr<test::FakeUhr> m_uhr;

    QString datei(const QString& name, qint64 groesse = 3)
    {
        const QString pfad = m_ordner.filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(groesse))
            qFatal("test file");
        return pfad;
    }

private slots:
    void init()
    {
        QVERIFY(m_ordner.isValid());
        m_uhr = std::make_unique<test::FakeUhr>();
        m_ablage = std::make_shared<test::FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
    }

    void cleanup()
    {
        Plattform::zuruecksetzen();
        Dienste::zuruecksetzen();
        m_uhr.reset();
    }

    void validate_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<qint64>("zusatz");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("10 x 5 MiB") << 10 << qint64(0) << QString();
        QTest::newRow("one byte more") << 10 << qint64(1) << QStringLiteral("Maximale Gesamtgröße: 50 MB");
        QTest::newRow("none") << 0 << qint64(0) << QString();
    }

    void validate()
    {
        QFETCH(int, anzahl);
        QFETCH(qint64, zusatz);
        QFETCH(QString, fehler);
        QStringList dateien;
        for (int i = 0; i < anzahl; ++i)
            dateien << datei(QStringLiteral("d%1.pdf").arg(i), 5 * 1024 * 1024 + (i == 0 ? zusatz : 0));
        QCOMPARE(ClipboardImport::validate(dateien).value_or(QString()), fehler);
    }

    void elfDateienOhneGroessen()
    {
        // None of these exist: a size read would throw.
        QStringList dateien;
        for (int i = 0; i < 11; ++i)
            dateien << m_ordner.filePath(QStringLiteral("fehlt%1.pdf").arg(i));
        QCOMPARE(ClipboardImport::validate(dateien), std::optional<QString>(QStringLiteral("Maximal 10 Dateien")));
        QVERIFY_THROWS_EXCEPTION(std::exception, ClipboardImport::validate(dateien.mid(0, 2)));
    }

    void bildGewinnt()
    {
        m_ablage->setzeBild(QByteArray("\x89PNG bild", 9));
        m_ablage->setzeDateien({datei("a.pdf")});
        const QStringList ergebnis = ClipboardImport::read();
        QCOMPARE(ergebnis.size(), 1);
        QVERIFY(ergebnis[0].endsWith(QStringLiteral("/einfuegen_%1.png").arg(m_uhr->jetztZeit().toMSecsSinceEpoch())));
        QFile f(ergebnis[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\x89PNG bild", 9));
        f.remove();
    }

    void dateiListe()
    {
        QStringList pfade;
        pfade << datei("x.exe") << m_ordner.filePath("weg.png") << datei("OHNE_PUNKT_PDF");
        for (int i = 0; i < 11; ++i)
            pfade << datei(QStringLiteral("f%1.%2").arg(i).arg(i % 2 ? "JPEG" : "txt"));
        m_ablage->setzeDateien(pfade);
        const QStringList ergebnis = ClipboardImport::read();
        QCOMPARE(ergebnis.size(), 10);
        QCOMPARE(ergebnis.first(), pfade[3]);
        QCOMPARE(ergebnis.last(), pfade[12]);
    }

    void jpegName()
    {
        const auto pfad = ClipboardImport::writeTemp("jpg", "image/jpeg");
        QVERIFY(pfad && pfad->endsWith(".jpg"));
        QFile::remove(*pfad);
    }
};

QTEST_GUILESS_MAIN(TestClipboardImport)
#include "test_clipboardimport.moc"
