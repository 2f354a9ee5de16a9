#include "services/platform/Plattform.h"
#include "services/werkzeuge/FotoQuelle.h"

#include "Abwarten.h"
#include "FakeDateiwahl.h"
#include "FakeOrdnerwahl.h"
#include "FakeSpeicherdialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

QString schreiben(const QString& pfad, const QByteArray& bytes, std::optional<QDateTime> zeit = std::nullopt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Written out first, or closing would change the time again.
    f.flush();
    if (zeit)
        f.setFileTime(*zeit, QFileDevice::FileModificationTime);
    return pfad;
}

QStringList namen(const QList<FotoEintrag>& liste)
{
    QStringList n;
    for (const FotoEintrag& e : liste)
        n << e.name;
    return n;
}

FotoEintrag eintrag(const QString& name, std::optional<QDateTime> zeit)
{
    FotoEintrag e;
    e.name = name;
    e.geaendert = zeit;
    return e;
}

const QDateTime kMittag(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);

} // namespace

class TestFotoQuelle : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    QString pfad(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { Plattform::zuruecksetzen(); }

    void leererOrdner()
    {
        LokalerFotoOrdner ordner(m_dir->path());
        QVERIFY(abwarten(ordner.auflisten()).isEmpty());
        schreiben(pfad(QStringLiteral("notiz.txt")), "x");
        QVERIFY(abwarten(ordner.auflisten()).isEmpty());
    }

    void auflisten()
    {
        schreiben(pfad(QStringLiteral("Foto.JPG")), "1", kMittag.addSecs(-60));
        schreiben(pfad(QStringLiteral("bild.Jpeg")), "22", kMittag);
        schreiben(pfad(QStringLiteral("urlaub.heic")), "333", kMittag.addSecs(-120));
        schreiben(pfad(QStringLiteral("notiz.txt")), "x");
        schreiben(pfad(QStringLiteral(".versteckt.jpg")), "x");
        schreiben(pfad(QStringLiteral(".jpg")), "x");
        schreiben(pfad(QStringLiteral("jpg")), "x");
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bilder.jpg")));
        QVERIFY(QFile::link(pfad(QStringLiteral("Foto.JPG")), pfad(QStringLiteral("verweis.jpg"))));
        QVERIFY(QFile::link(pfad(QStringLiteral("fehlt.jpg")), pfad(QStringLiteral("kaputt.jpg"))));

        LokalerFotoOrdner ordner(m_dir->path() + QStringLiteral("/"));
        QCOMPARE(ordner.name(), QFileInfo(m_dir->path()).fileName());
        QVERIFY(ordner.kannBlaettern());
        const QList<FotoEintrag> liste = abwarten(ordner.auflisten());
        QCOMPARE(namen(liste), (QStringList{"bild.Jpeg", "Foto.JPG", "urlaub.heic"}));
        const FotoEintrag& bild = liste.first();
        QCOMPARE(QFileInfo(bild.id).canonicalFilePath(),
                 QFileInfo(pfad(QStringLiteral("bild.Jpeg"))).canonicalFilePath());
        QCOMPARE(bild.pfad, bild.id);
        QCOMPARE(bild.groesse, std::optional<qint64>(2));
        QCOMPARE(bild.geaendert->toUTC(), kMittag);

        // Copies and deletions show in the next listing.
        auto kopie = ordner.kopieSpeichern("neu", QStringLiteral("neu.png"));
        QCOMPARE(abwarten(std::move(kopie)), std::optional<QString>(QStringLiteral("neu.png")));
        QVERIFY(abwarten(ordner.originalLoeschen(liste.at(1))));
        QCOMPARE(namen(abwarten(ordner.auflisten())), (QStringList{"neu.png", "bild.Jpeg", "urlaub.heic"}));
    }

    void gleicheZeitNachNamen()
    {
        for (const char* n : {"c.jpg", "B.jpg", "a.jpg"})
            schreiben(pfad(QLatin1String(n)), "x", kMittag);
        schreiben(pfad(QStringLiteral("z.jpg")), "x", kMittag.addSecs(5));
        LokalerFotoOrdner ordner(m_dir->path());
        QCOMPARE(namen(abwarten(ordner.auflisten())), (QStringList{"z.jpg", "a.jpg", "B.jpg", "c.jpg"}));
    }

    void sortierenIstEineOrdnung()
    {
        // Times on some entries only: with and without one, the order still holds.
        QList<FotoEintrag> liste{eintrag(QStringLiteral("z"), kMittag.addSecs(10)), eintrag(QStringLiteral("m"), {}),
                                 eintrag(QStringLiteral("a"), kMittag), eintrag(QStringLiteral("B"), {}),
                                 eintrag(QStringLiteral("c"), kMittag)};
        QCOMPARE(namen(sortieren(liste)), (QStringList{"z", "a", "c", "B", "m"}));
        QList<FotoEintrag> viele;
        for (int i = 0; i < 300; ++i)
            viele << eintrag(QString::number(i % 17),
                             i % 3 ? std::optional<QDateTime>(kMittag.addSecs(i % 5)) : std::nullopt);
        sortieren(viele);
        for (int i = 1; i < viele.size(); ++i) {
            const FotoEintrag& a = viele[i - 1];
            const FotoEintrag& b = viele[i];
            QVERIFY(a.geaendert || !b.geaendert);
            if (a.geaendert && b.geaendert && *a.geaendert != *b.geaendert)
                QVERIFY(*a.geaendert > *b.geaendert);
            else if (a.geaendert.has_value() == b.geaendert.has_value())
                QVERIFY(a.name <= b.name);
        }
    }

    void ordnerFehlt()
    {
        LokalerFotoOrdner ordner(pfad(QStringLiteral("gibt-es-nicht")));
        QVERIFY(fehlerText(fehlerVon(ordner.auflisten())).startsWith(QStringLiteral("FileSystemException")));
    }

    void lesenUndHeic()
    {
        LokalerFotoOrdner ordner(m_dir->path());
        FotoEintrag foto;
        foto.id = schreiben(pfad(QStringLiteral("a.jpg")), "bytes");
        QCOMPARE(abwarten(ordner.lesen(foto)), QByteArray("bytes"));
        FotoEintrag heic;
        heic.id = schreiben(pfad(QStringLiteral("urlaub.heic")), "heic");
        QVERIFY_THROWS_EXCEPTION(HeicNichtMoeglich, abwarten(ordner.lesen(heic)));
        // A file that cannot be read fails with its read error first.
        FotoEintrag weg;
        weg.id = pfad(QStringLiteral("weg.heic"));
        QVERIFY(fehlerText(fehlerVon(ordner.lesen(weg))).startsWith(QStringLiteral("FileSystemException")));
    }

    void loeschen()
    {
        LokalerFotoOrdner ordner(m_dir->path());
        FotoEintrag foto;
        foto.id = schreiben(pfad(QStringLiteral("a.jpg")), "x");
        QVERIFY(abwarten(ordner.originalLoeschen(foto)));
        QVERIFY(!QFile::exists(foto.id));
        QVERIFY(!abwarten(ordner.originalLoeschen(foto)));
        QVERIFY(!abwarten(ordner.originalLoeschen(FotoEintrag{})));
    }

    void kopieNebenDemOriginal()
    {
        schreiben(pfad(QStringLiteral("foto_bearbeitet.jpg")), "alt");
        LokalerFotoOrdner ordner(m_dir->path());
        auto kopie = ordner.kopieSpeichern("neu", QStringLiteral("foto_bearbeitet.jpg"));
        QCOMPARE(abwarten(std::move(kopie)), std::optional<QString>(QStringLiteral("foto_bearbeitet(1).jpg")));
        QFile alt(pfad(QStringLiteral("foto_bearbeitet.jpg")));
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        QVERIFY(QFile::exists(pfad(QStringLiteral("foto_bearbeitet(1).jpg"))));
        // Into a folder that is gone: the error rises and no partial file stays.
        LokalerFotoOrdner weg(pfad(QStringLiteral("weg")));
        QVERIFY(fehlerVon(weg.kopieSpeichern("neu", QStringLiteral("a.jpg"))));
    }

    void einzelnesFoto()
    {
        auto wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(wahl);
        auto dialog = std::make_shared<FakeSpeicherdialog>();
        Plattform::setze<Speicherdialog>(dialog);
        // Nothing picked.
        QVERIFY(!abwarten(einzelFotoWaehlen()));
        QCOMPARE(wahl->gefragt(), (QStringList{"jpg", "jpeg", "png", "webp", "heic", "heif", "bmp", "gif"}));
        QCOMPARE(wahl->ordner(), QList<Startordner>{Startordner::bilder});

        const QString datei = schreiben(pfad(QStringLiteral("IMG 7.png")), "png");
        wahl->setzeAntwort({datei});
        const std::optional<EinzelFoto> e = abwarten(einzelFotoWaehlen());
        QVERIFY(e);
        QCOMPARE(e->eintrag.id, datei);
        QCOMPARE(e->eintrag.pfad, datei);
        QCOMPARE(e->eintrag.name, QStringLiteral("IMG 7.png"));
        QVERIFY(!e->eintrag.groesse && !e->eintrag.geaendert);
        FotoQuelle& q = *e->quelle;
        QCOMPARE(q.name(), QString());
        QVERIFY(!q.kannBlaettern());
        QCOMPARE(namen(abwarten(q.auflisten())), QStringList{QStringLiteral("IMG 7.png")});
        QCOMPARE(abwarten(q.lesen(e->eintrag)), QByteArray("png"));
        // Cancelled: nothing; saved: the proposed safe name.
        QCOMPARE(abwarten(q.kopieSpeichern("k", QStringLiteral("a:b.png"))), std::optional<QString>());
        dialog->ordner = m_dir->path();
        QCOMPARE(abwarten(q.kopieSpeichern("k", QStringLiteral("a:b.png"))),
                 std::optional<QString>(QStringLiteral("a_b.png")));
        QCOMPARE(dialog->aufrufe.last().vorschlag, QStringLiteral("a_b.png"));
        QCOMPARE(dialog->aufrufe.last().start, Startordner::bilder);
        QVERIFY(!q.kopieUeberOriginal());
        // The member names another file: that name comes back.
        dialog->anderer = QStringLiteral("anders.png");
        QCOMPARE(abwarten(q.kopieSpeichern("k", QStringLiteral("a:b.png"))),
                 std::optional<QString>(QStringLiteral("anders.png")));
        QVERIFY(!q.kopieUeberOriginal());
        // Onto the original itself, under another spelling of its path.
        dialog->ordner = m_dir->path() + QStringLiteral("/./");
        dialog->anderer = QStringLiteral("IMG 7.png");
        QCOMPARE(abwarten(q.kopieSpeichern("neu", QStringLiteral("a.png"))),
                 std::optional<QString>(QStringLiteral("IMG 7.png")));
        QVERIFY(q.kopieUeberOriginal());
        QCOMPARE(abwarten(q.lesen(e->eintrag)), QByteArray("neu"));
        dialog->ordner = m_dir->path();
        dialog->anderer.clear();
        QVERIFY(abwarten(q.kopieSpeichern("k", QStringLiteral("a:b.png"))));
        QVERIFY(!q.kopieUeberOriginal());
        QVERIFY(abwarten(q.originalLoeschen(e->eintrag)));
        QVERIFY(!QFile::exists(datei));
        // Its list stays as it was.
        QCOMPARE(abwarten(q.auflisten()).size(), 1);
        abwarten(q.schliessen());
    }

    void ordnerWaehlen()
    {
        auto wahl = std::make_shared<FakeOrdnerwahl>();
        Plattform::setze<Ordnerwahl>(wahl);
        QVERIFY(!abwarten(fotoOrdnerWaehlen(QStringLiteral("Ordner mit Fotos ausw\u00e4hlen"))));
        QCOMPARE(wahl->titel, QStringList{QStringLiteral("Ordner mit Fotos ausw\u00e4hlen")});
        QCOMPARE(wahl->ordner, QList<Startordner>{Startordner::bilder});
        wahl->antwort = m_dir->path();
        const std::shared_ptr<FotoQuelle> q = abwarten(fotoOrdnerWaehlen(QStringLiteral("t")));
        QVERIFY(q);
        QVERIFY(q->kannBlaettern());
        QCOMPARE(q->name(), QFileInfo(m_dir->path()).fileName());
        abwarten(q->schliessen());
    }
};

QTEST_MAIN(TestFotoQuelle)
#include "test_fotoquelle.moc"
