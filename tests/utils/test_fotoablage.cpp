#include "utils/FotoAblage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

namespace {

constexpr QFile::Permissions kFremde = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther;

QImage flaeche(QColor farbe)
{
    QImage b(80, 60, QImage::Format_RGB32);
    b.fill(farbe);
    return b;
}

} // namespace

class TestFotoAblage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { FotoAblage::leeren(); }

    void ordnerGehoertDemProgramm()
    {
        const QString ordner = FotoAblage::ordner();
        QVERIFY(!ordner.isEmpty());
        QCOMPARE(FotoAblage::ordner(), ordner);
        // Not the shared temporary folder itself, and closed to everyone else.
        QVERIFY(QDir(ordner).canonicalPath() != QDir(QDir::tempPath()).canonicalPath());
        const QFile::Permissions rechte = QFileInfo(ordner).permissions();
        QVERIFY(rechte.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!(rechte & kFremde));
    }

    void speichern()
    {
        const std::optional<QString> pfad = FotoAblage::speichern(flaeche(QColor(200, 30, 30)), 85);
        QVERIFY(pfad);
        QCOMPARE(QFileInfo(*pfad).absolutePath(), FotoAblage::ordner());
        QVERIFY(QFileInfo(*pfad).fileName().startsWith(QStringLiteral("aufgabe-foto-")));
        QVERIFY(!(QFileInfo(*pfad).permissions() & kFremde));
        QImage gelesen(*pfad, "JPEG");
        QCOMPARE(gelesen.size(), QSize(80, 60));
        QVERIFY(qAbs(gelesen.pixelColor(40, 30).red() - 200) < 16);
        // Two photos in the same millisecond do not overwrite each other.
        const std::optional<QString> zweites = FotoAblage::speichern(flaeche(Qt::blue), 85);
        QVERIFY(zweites && *zweites != *pfad);
        QVERIFY(QFileInfo::exists(*pfad));
        QVERIFY(!FotoAblage::speichern(QImage(), 85));
    }

    void entfernenNurEigene()
    {
        const std::optional<QString> pfad = FotoAblage::speichern(flaeche(Qt::green), 85);
        QVERIFY(pfad);
        QTemporaryDir anderswo;
        const QString fremd = anderswo.filePath(QStringLiteral("eigenes-bild.jpg"));
        QVERIFY(flaeche(Qt::green).save(fremd));
        FotoAblage::entfernen(fremd);
        QVERIFY(QFileInfo::exists(fremd));
        FotoAblage::entfernen(*pfad);
        QVERIFY(!QFileInfo::exists(*pfad));
    }

    void leeren()
    {
        QVERIFY(FotoAblage::speichern(flaeche(Qt::gray), 50));
        QVERIFY(FotoAblage::speichern(flaeche(Qt::gray), 50));
        FotoAblage::leeren();
        QVERIFY(QDir(FotoAblage::ordner()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFotoAblage)
#include "test_fotoablage.moc"
