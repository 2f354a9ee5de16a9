#include "Abwarten.h"
#include "FotoProben.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "services/werkzeuge/FotoGroesseSteuerung.h"
#include "utils/FormatFehler.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

QCoro::Task<QByteArray> scheitert()
{
    throw FormatFehler(QStringLiteral("kaputt"));
    co_return QByteArray();
}

} // namespace

class TestFotoGroesseSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;

    // A controller over an edited picture of that size, once it has arrived.
    std::unique_ptr<FotoGroesseSteuerung> mit(int breite, int hoehe, FotoGroesse start = {},
                                              FotoFormat original = FotoFormat::jpg)
    {
        auto s = std::make_unique<FotoGroesseSteuerung>(start, original, FotoMasse{breite, hoehe}, 1234);
        s->bildAbwarten(sofortBytes(fotoPng(breite, hoehe)));
        return s;
    }

private slots:
    void init() { m_uhr = std::make_unique<FakeUhr>(); }
    void cleanup() { m_uhr.reset(); }

    void prozentfeld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("prozent");
        QTest::addColumn<int>("breite");
        QTest::newRow("150") << "150" << 100 << 4000;
        QTest::newRow("0") << "0" << 1 << 40;
        QTest::newRow("leer") << "" << 100 << 4000;
        QTest::newRow("50") << "50" << 50 << 2000;
    }
    void prozentfeld()
    {
        QFETCH(QString, text);
        QFETCH(int, prozent);
        QFETCH(int, breite);
        auto s = mit(4000, 3000);
        s->prozentGeaendert(text);
        QCOMPARE(s->einstellung().prozent, prozent);
        QCOMPARE(s->ziel()->breite, breite);
        // The field keeps what was typed.
        QCOMPARE(s->prozentText(), text);
        s->schliessen();
    }

    void pixelfelder()
    {
        auto s = mit(4000, 3000);
        // On opening the pixel fields hold the full width and its height.
        QCOMPARE(s->breiteText(), QStringLiteral("4000"));
        QCOMPARE(s->hoeheText(), QStringLiteral("3000"));
        s->modusWaehlen(false);
        s->breiteGeaendert(QStringLiteral("1000"));
        QCOMPARE(s->hoeheText(), QStringLiteral("750"));
        s->hoeheGeaendert(QStringLiteral("1500"));
        QCOMPARE(s->breiteText(), QStringLiteral("2000"));
        s->hoeheGeaendert(QStringLiteral("6000"));
        QCOMPARE(s->breiteText(), QStringLiteral("4000"));
        QCOMPARE(s->hoeheText(), QStringLiteral("6000"));
        QCOMPARE(*s->ziel(), (FotoMasse{4000, 3000}));
        QCOMPARE(s->einstellung().breite, 4000);
        // An emptied width changes nothing, not even the estimate.
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        const int lauf = s->lauf();
        s->breiteGeaendert(QString());
        QCOMPARE(s->hoeheText(), QStringLiteral("6000"));
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), lauf);
        QCOMPARE(s->einstellung().breite, std::nullopt);
        // To percent, 50, back: the fields follow the percent target.
        s->modusWaehlen(true);
        s->prozentGeaendert(QStringLiteral("50"));
        s->modusWaehlen(false);
        QCOMPARE(s->breiteText(), QStringLiteral("2000"));
        QCOMPARE(s->hoeheText(), QStringLiteral("1500"));
        s->schliessen();
    }

    void startbreiteUndFormat()
    {
        FotoGroesse start;
        start.inProzent = false;
        start.breite = 800;
        start.format = FotoFormat::png;
        start.qualitaet = 70;
        auto s = mit(4000, 3000, start);
        QCOMPARE(s->breiteText(), QStringLiteral("800"));
        QCOMPARE(s->hoeheText(), QStringLiteral("600"));
        QCOMPARE(s->format(), FotoFormat::png);
        QCOMPARE(s->einstellung().format, FotoFormat::png);
        QCOMPARE(s->einstellung().qualitaet, 70);
        // The original's format gives no format.
        s->formatWaehlen(FotoFormat::jpg);
        QCOMPARE(s->einstellung().format, std::nullopt);
        s->qualitaetZiehen(30);
        QCOMPARE(s->einstellung().qualitaet, 30);
        s->schliessen();
    }

    void dreiAenderungenEineSchaetzung()
    {
        auto s = mit(400, 300);
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QTRY_VERIFY_WITH_TIMEOUT(!s->rechnet(), echteGrenzeMs);
        QCOMPARE(s->lauf(), 1);
        s->prozentGeaendert(QStringLiteral("80"));
        m_uhr->vorspulen(100);
        s->formatWaehlen(FotoFormat::png);
        m_uhr->vorspulen(100);
        s->prozentGeaendert(QStringLiteral("50"));
        QVERIFY(s->rechnet());
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs - 1);
        QCOMPARE(s->lauf(), 1);
        m_uhr->vorspulen(1);
        QCOMPARE(s->lauf(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!s->rechnet(), echteGrenzeMs);
        QCOMPARE(s->ergebnis()->breite, 200);
        QCOMPARE(s->ergebnis()->hoehe, 150);
        // While dragging the quality nothing is estimated; on release once.
        s->formatWaehlen(FotoFormat::jpg);
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QTRY_VERIFY_WITH_TIMEOUT(!s->rechnet(), echteGrenzeMs);
        const int lauf = s->lauf();
        s->qualitaetZiehen(40);
        s->qualitaetZiehen(50);
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), lauf);
        s->qualitaetLosgelassen();
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), lauf + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!s->rechnet(), echteGrenzeMs);
        s->schliessen();
    }

    void ueberholteSchaetzungLandetNie()
    {
        auto s = mit(1200, 900);
        s->prozentGeaendert(QStringLiteral("100"));
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), 1);
        // A second estimate starts while the first still runs.
        s->prozentGeaendert(QStringLiteral("10"));
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!s->rechnet(), echteGrenzeMs);
        QCOMPARE(s->ergebnis()->breite, 120);
        // The first one's end, whenever it comes, changes nothing.
        QTest::qWait(300);
        QCOMPARE(s->ergebnis()->breite, 120);
        s->schliessen();
    }

    void geschlossenesPanelZeigtNichts()
    {
        auto s = mit(1200, 900);
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), 1);
        s->schliessen();
        QTest::qWait(500);
        QVERIFY(!s->ergebnis());
        // And no timer is left.
        s->prozentGeaendert(QStringLiteral("20"));
        QCOMPARE(m_uhr->aktiveTimer(), 1);
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QCOMPARE(s->lauf(), 1);
    }

    void fehler()
    {
        LogMitschrift log;
        FotoGroesseSteuerung s({}, FotoFormat::jpg, std::nullopt, 10);
        s.bildAbwarten(scheitert());
        QVERIFY(!s.rechnet());
        QVERIFY(!s.ziel());
        QVERIFY(log.zeilen().contains(QStringLiteral("[W] [FOTOEDIT] Gr\u00f6\u00dfe: FormatFehler")));
        // Bytes no codec reads: the estimate fails and is logged.
        FotoGroesseSteuerung k({}, FotoFormat::jpg, std::nullopt, 10);
        k.bildAbwarten(sofortBytes(QByteArray("kein bild")));
        m_uhr->vorspulen(FotoGroesseSteuerung::taktMs);
        QTRY_VERIFY_WITH_TIMEOUT(!k.rechnet(), echteGrenzeMs);
        QVERIFY(!k.ergebnis());
        QVERIFY(log.zeilen().contains(QStringLiteral("[W] [FOTOEDIT] Gr\u00f6\u00dfe rechnen: FormatFehler")));
        QCOMPARE(k.einstellung().prozent, 100);
    }
};

QTEST_MAIN(TestFotoGroesseSteuerung)
#include "test_fotogroessesteuerung.moc"
