#include "Abwarten.h"
#include "FotoProben.h"
#include "LogMitschrift.h"
#include "services/werkzeuge/FotoSpeichernSteuerung.h"
#include "utils/FormatFehler.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace norvana;
using namespace norvana::test;

namespace {

// A source in memory; what it does is set per case.
class SpeicherQuelle final : public FotoQuelle
{
public:
    bool blaettern = true;
    bool ueberOriginal = false;
    bool abbrechen = false;
    bool schreibfehler = false;
    bool loeschenGeht = true;
    bool listeLeer = false;
    bool listeFehler = false;
    QList<FotoEintrag> liste;
    QList<QPair<QString, QByteArray>> kopien;
    QStringList geloescht;

    QString name() const override { return QStringLiteral("Speicher"); }
    bool kannBlaettern() const override { return blaettern; }
    QCoro::Task<QList<FotoEintrag>> auflisten() override
    {
        if (listeFehler)
            throw FormatFehler(QStringLiteral("weg"));
        co_return listeLeer ? QList<FotoEintrag>{} : liste;
    }
    QCoro::Task<QByteArray> lesen(FotoEintrag) override { co_return QByteArray(); }
    QCoro::Task<std::optional<QString>> kopieSpeichern(QByteArray bytes, QString name) override
    {
        if (schreibfehler)
            throw FormatFehler(QStringLiteral("voll"));
        if (abbrechen)
            co_return std::nullopt;
        kopien.append({name, bytes});
        liste.append(FotoEintrag{.id = QStringLiteral("/f/") + name, .name = name});
        co_return name;
    }
    QCoro::Task<bool> originalLoeschen(FotoEintrag e) override
    {
        if (loeschenGeht) {
            geloescht.append(e.name);
            liste.removeIf([&](const FotoEintrag& x) { return x.name == e.name; });
        }
        co_return loeschenGeht;
    }
    QCoro::Task<> schliessen() override { co_return; }
    bool kopieUeberOriginal() const override { return ueberOriginal; }
};

FotoEintrag speicherEintrag(const QString& name, bool mitId = true)
{
    return FotoEintrag{.id = mitId ? QStringLiteral("/f/") + name : QString(), .name = name};
}

} // namespace

// Opens when the test says so.
class ErfassenTor : public QObject
{
    Q_OBJECT
signals:
    void auf();
};

namespace {

// The picture's bytes once the gate opens: holds a save in flight for as long as a test needs.
// A signal of its own: awaiting QTimer's private-signal timeout binds a null reference.
QCoro::Task<QByteArray> nachDemTor(ErfassenTor* tor, QByteArray b)
{
    auto los = qCoro(tor, &ErfassenTor::auf);
    co_await los;
    co_return b;
}

} // namespace

class TestFotoSpeichernSteuerung : public QObject
{
    Q_OBJECT
    using Meldung = FotoSpeichernSteuerung::Meldung;
    using Danach = FotoSpeichernSteuerung::Danach;
    using Phase = FotoSpeichernSteuerung::Phase;

private slots:
    void ablauf_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("loeschenWollen");
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<Meldung>("meldung");
        QTest::addColumn<Danach>("danach");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QStringList>("geloescht");

        QTest::newRow("single photo: saved, closes")
            << "einzeln" << false << false << Meldung::gespeichert << Danach::schliessen << QString() << QStringList{};
        QTest::newRow("folder, original kept: goes on with the copy")
            << "ordner" << false << true << Meldung::keine << Danach::neuLaden << "b_bearbeitet.png" << QStringList{};
        QTest::newRow("folder, original deleted") << "ordner" << true << true << Meldung::originalGeloescht
                                                  << Danach::neuLaden << "b_bearbeitet.png" << QStringList{"b.png"};
        QTest::newRow("folder, delete refused")
            << "loeschenGehtNicht" << true << true << Meldung::originalNichtGeloescht << Danach::neuLaden
            << "b_bearbeitet.png" << QStringList{};
        QTest::newRow("written onto the original: no question")
            << "ueberOriginal" << false << false << Meldung::gespeichert << Danach::neuLaden << "b_bearbeitet.png"
            << QStringList{};
        QTest::newRow("save dialog cancelled") << "abbrechen" << false << false << Meldung::nichtGespeichert
                                               << Danach::bleiben << QString() << QStringList{};
        QTest::newRow("writing fails") << "schreibfehler" << false << false << Meldung::fehlerSpeichern
                                       << Danach::bleiben << QString() << QStringList{};
        QTest::newRow("capture is no picture") << "keinBild" << false << false << Meldung::fehlerSpeichern
                                               << Danach::bleiben << QString() << QStringList{};
        QTest::newRow("folder empty afterwards: closes")
            << "listeLeer" << false << true << Meldung::keine << Danach::schliessen << QString() << QStringList{};
        QTest::newRow("folder unreadable afterwards: stays")
            << "listeFehler" << false << true << Meldung::keine << Danach::bleiben << QString() << QStringList{};
    }

    void ablauf()
    {
        QFETCH(QString, fall);
        QFETCH(bool, loeschenWollen);
        QFETCH(bool, gefragt);
        QFETCH(Meldung, meldung);
        QFETCH(Danach, danach);
        QFETCH(QString, gezeigt);
        QFETCH(QStringList, geloescht);

        LogMitschrift log;
        auto quelle = std::make_shared<SpeicherQuelle>();
        quelle->liste = {speicherEintrag(QStringLiteral("a.png")), speicherEintrag(QStringLiteral("b.png")),
                         speicherEintrag(QStringLiteral("c.png"))};
        quelle->blaettern = fall != QLatin1String("einzeln");
        quelle->ueberOriginal = fall == QLatin1String("ueberOriginal");
        quelle->abbrechen = fall == QLatin1String("abbrechen");
        quelle->schreibfehler = fall == QLatin1String("schreibfehler");
        quelle->loeschenGeht = fall != QLatin1String("loeschenGehtNicht");
        quelle->listeLeer = fall == QLatin1String("listeLeer");
        quelle->listeFehler = fall == QLatin1String("listeFehler");

        FotoSpeichernSteuerung s(quelle);
        QStringList fragen;
        s.setLoeschenFragen([&](QString kopie, QString original) -> QCoro::Task<bool> {
            // Asked only once the copy is written, and not while it is being written.
            fragen << kopie + QLatin1Char('|') + original << (s.speichert() ? "busy" : "idle");
            co_return loeschenWollen;
        });
        QList<Meldung> meldungen;
        connect(&s, &FotoSpeichernSteuerung::geaendert, this, [&] {
            if (s.meldung() != Meldung::keine)
                meldungen << s.meldung();
        });
        QSignalSpy beendet(&s, &FotoSpeichernSteuerung::beendet);

        const QByteArray bild = fall == QLatin1String("keinBild") ? QByteArray("kein Bild") : fotoPng(12, 8);
        const FotoEintrag e = speicherEintrag(QStringLiteral("b.png"), fall != QLatin1String("einzeln"));
        abwarten(s.speichern(sofortBytes(bild), e, 1, FotoGroesse{}, QStringLiteral("bearbeitet")));

        QCOMPARE(s.phase(), Phase::bereit);
        QCOMPARE(beendet.count(), 1);
        QCOMPARE(s.danach(), danach);
        QCOMPARE(meldungen, (meldung == Meldung::keine ? QList<Meldung>{} : QList<Meldung>{meldung}));
        QCOMPARE(fragen, (gefragt ? QStringList{"b_bearbeitet.png|b.png", "idle"} : QStringList{}));
        QCOMPARE(quelle->geloescht, geloescht);
        if (danach == Danach::neuLaden)
            QCOMPARE(s.eintraege().at(s.index()).name, gezeigt);
        const bool geschrieben = meldung != Meldung::nichtGespeichert && meldung != Meldung::fehlerSpeichern;
        QCOMPARE(quelle->kopien.size(), geschrieben ? 1 : 0);
        if (geschrieben) {
            // The copy is a real picture of the edited size in the original's format.
            QImage kopie;
            QVERIFY(kopie.loadFromData(quelle->kopien[0].second, "PNG"));
            QCOMPARE(kopie.size(), QSize(12, 8));
            QVERIFY(log.zeilen().contains(QStringLiteral("[I] [FOTOEDIT] Kopie gespeichert (png)")));
        }
    }

    // A second tap while a save runs starts nothing; the busy state holds until the end.
    void nurEinSpeichernZurZeit()
    {
        auto quelle = std::make_shared<SpeicherQuelle>();
        quelle->blaettern = false;
        FotoSpeichernSteuerung s(quelle);
        QList<bool> verlauf;
        connect(&s, &FotoSpeichernSteuerung::geaendert, this, [&] { verlauf << s.speichert(); });
        // The first save waits at its gate: a small picture would otherwise be saved before the second tap.
        ErfassenTor tor;
        Laufend<bool> erstes(
            bisZumEnde(s.speichern(nachDemTor(&tor, fotoPng(4, 4)), speicherEintrag(QStringLiteral("x.png"), false), 0,
                                   FotoGroesse{}, QStringLiteral("k"))));
        QVERIFY(s.speichert());
        abwarten(s.speichern(sofortBytes(fotoPng(4, 4)), speicherEintrag(QStringLiteral("y.png"), false), 0,
                             FotoGroesse{}, QStringLiteral("k")));
        QVERIFY(s.speichert());
        emit tor.auf();
        QVERIFY(erstes.abwarten());
        QCOMPARE(quelle->kopien.size(), 1);
        QCOMPARE(quelle->kopien[0].first, QStringLiteral("x_k.png"));
        QCOMPARE(verlauf, (QList<bool>{true, false}));
    }

    // Gone while the picture is still being captured: nothing is written, nothing crashes.
    void wegWaehrendDesErfassens()
    {
        auto quelle = std::make_shared<SpeicherQuelle>();
        auto* s = new FotoSpeichernSteuerung(quelle);
        ErfassenTor tor;
        Laufend<bool> lauf(
            bisZumEnde(s->speichern(nachDemTor(&tor, fotoPng(4, 4)), speicherEintrag(QStringLiteral("z.png")), 0,
                                    FotoGroesse{}, QStringLiteral("k"))));
        delete s;
        emit tor.auf();
        QVERIFY(lauf.abwarten());
        QVERIFY(quelle->kopien.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFotoSpeichernSteuerung)
#include "test_fotospeichernsteuerung.moc"
