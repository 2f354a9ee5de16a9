#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/TeilListe.h"
#include "services/platform/Dateibesitz.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/OrdnerAblage.h"

#include "Abwarten.h"
#include "FakeBekannteOrdner.h"
#include "FakeOrdnerwahl.h"
#include "FakeSpeicherdialog.h"
#include "LogMitschrift.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

class TestDateiAblegen : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeBekannteOrdner> m_orte;
    std::shared_ptr<FakeSpeicherdialog> m_dialog;
    std::shared_ptr<FakeOrdnerwahl> m_wahl;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;

    QString pfad(const QString& n) const { return m_dir->filePath(n); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_orte = std::make_shared<FakeBekannteOrdner>();
        m_dialog = std::make_shared<FakeSpeicherdialog>();
        m_wahl = std::make_shared<FakeOrdnerwahl>();
        Plattform::setze<BekannteOrdner>(m_orte);
        Plattform::setze<Speicherdialog>(m_dialog);
        Plattform::setze<Ordnerwahl>(m_wahl);
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
    }
    void cleanup() { Plattform::zuruecksetzen(); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void inDieDownloads()
    {
        m_orte->downloadsPfad = pfad(QStringLiteral("Downloads"));
        m_orte->dokumentePfad = pfad(QStringLiteral("Dokumente"));
        const std::optional<QString> erster = abwarten(dateiAblegen("eins", QStringLiteral("Bescheid:1.pdf")));
        QVERIFY(erster);
        QCOMPARE(*erster, QDir::toNativeSeparators(pfad(QStringLiteral("Downloads/Bescheid_1.pdf"))));
        const std::optional<QString> zweiter = abwarten(dateiAblegen("zwei", QStringLiteral("Bescheid:1.pdf")));
        QCOMPARE(*zweiter, QDir::toNativeSeparators(pfad(QStringLiteral("Downloads/Bescheid_1(1).pdf"))));
        QVERIFY(!QFileInfo::exists(m_orte->dokumentePfad));
        QVERIFY(m_dialog->aufrufe.isEmpty());
    }

    // A finished save leaves nothing listed; a start after a crash removes what the list names
    // and leaves the member's own ".teil" files.
    void teilListe()
    {
        m_orte->downloadsPfad = pfad(QStringLiteral("Downloads"));
        m_orte->dokumentePfad = pfad(QStringLiteral("Documents"));
        QVERIFY(abwarten(dateiAblegen("eins", QStringLiteral("Bescheid.pdf"))));
        QVERIFY(!m_einstellungen->enthaelt(schluessel::teilDateien.name()));

        const QDateTime start = QDateTime::currentDateTime();
        const QString rest = pfad(QStringLiteral("Downloads/Brief.pdf.teil"));
        const QString vertrag = pfad(QStringLiteral("Downloads/Vertrag.teil"));
        QVERIFY(QDir().mkpath(m_orte->dokumentePfad));
        const QString kapitel = pfad(QStringLiteral("Documents/Kapitel3.teil"));
        for (const QString& p : {rest, vertrag, kapitel}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(start.addSecs(-600), QFileDevice::FileModificationTime));
        }
        TeilListe().begonnen(rest);
        QCOMPARE(schluessel::teilDateien.lesen(*m_einstellungen), QStringList{rest});
        LogMitschrift log;
        QCOMPARE(TeilListe::aufraeumen(*m_einstellungen, start), 1);
        QVERIFY(!QFileInfo::exists(rest));
        QVERIFY(QFileInfo::exists(vertrag));
        QVERIFY(QFileInfo::exists(kapitel));
        QVERIFY(!m_einstellungen->enthaelt(schluessel::teilDateien.name()));
        QVERIFY2(log.zeilen().contains(QStringLiteral("[I] [ABLAGE] Unfinished saves of an earlier run removed: 1")),
                 qPrintable(log.zeilen().join(QLatin1Char('\n'))));
        // Nothing is made in the member's folders to learn the owner.
        QCOMPARE(QDir(m_orte->downloadsPfad).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Bescheid.pdf"), QStringLiteral("Vertrag.teil")}));
    }

    void eigenerBesitzer()
    {
        QFile f(pfad(QStringLiteral("neu")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(eigenerDateibesitzer(), QFileInfo(f.fileName()).ownerId());
    }

    void ohneDownloadsInDieDokumente()
    {
        m_orte->dokumentePfad = pfad(QStringLiteral("tief/Dokumente"));
        const std::optional<QString> p = abwarten(dateiAblegen("a", QStringLiteral("a.txt")));
        QCOMPARE(*p, QDir::toNativeSeparators(pfad(QStringLiteral("tief/Dokumente/a.txt"))));
    }

    void ohneOrdnerEinFehler() { QVERIFY(fehlerVon(dateiAblegen("a", QStringLiteral("a.txt"))) != nullptr); }

    void mitDialog()
    {
        m_orte->downloadsPfad = pfad(QStringLiteral("Downloads"));
        m_dialog->ordner = m_dir->path();
        const std::optional<QString> name = abwarten(dateiAblegen("pdf", QStringLiteral("Vertrag/2024.pdf"), true));
        QCOMPARE(name, std::optional<QString>(QStringLiteral("Vertrag_2024.pdf")));
        QCOMPARE(m_dialog->aufrufe.size(), 1);
        QCOMPARE(m_dialog->aufrufe.first().vorschlag, QStringLiteral("Vertrag_2024.pdf"));
        QCOMPARE(m_dialog->aufrufe.first().bytes, QByteArray("pdf"));
        QCOMPARE(m_dialog->aufrufe.first().start, Startordner::downloads);
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("Vertrag_2024.pdf"))));
        QVERIFY(!QFileInfo::exists(m_orte->downloadsPfad));

        m_dialog->ordner.clear();
        QCOMPARE(abwarten(dateiAblegen("pdf", QStringLiteral("Vertrag.pdf"), true)), std::nullopt);
    }

    void ordnerWahl()
    {
        m_wahl->antwort = QStringLiteral("/home/a/Fotos");
        std::unique_ptr<ZielOrdner> ordner =
            abwarten(ordnerWaehlen(QStringLiteral("Ordner w\u00e4hlen"), Startordner::bilder));
        QVERIFY(ordner);
        QCOMPARE(ordner->name(), QStringLiteral("Fotos"));
        QCOMPARE(m_wahl->titel, QStringList{QStringLiteral("Ordner w\u00e4hlen")});
        QCOMPARE(m_wahl->ordner, QList<Startordner>{Startordner::bilder});
        m_wahl->antwort.clear();
        QVERIFY(!abwarten(ordnerWaehlen(QStringLiteral("x"), Startordner::dokumente)));
    }
};

QTEST_GUILESS_MAIN(TestDateiAblegen)
#include "test_dateiablegen.moc"
