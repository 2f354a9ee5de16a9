#include "models/anfrage/Anfrageart.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "services/Dienste.h"

#include <QTest>
#include <memory>

using namespace norvana;

namespace {

std::unique_ptr<AnfrageSteuerung> offenTestSteuerung(Anfrageart art, qint64 id)
{
    MitgliedAufgabe a;
    a.id = id;
    a.typ = anfrageTyp(art);
    return std::make_unique<AnfrageSteuerung>(nullptr, art, a);
}

} // namespace

// Which request of a kind is open: the newest screen of the kind that still
// shows its request, whatever order the screens go in.
class TestAnfrageSteuerung : public QObject
{
    Q_OBJECT

private slots:
    void offeneAufgabe_data()
    {
        QTest::addColumn<QString>("ablauf");
        QTest::addColumn<qint64>("ergo");
        QTest::addColumn<qint64>("rad");
        QTest::addColumn<qint64>("hm");
        // e1/r2/h3 open a controller of that kind and id, -e1 closes it, ~e1 deletes it.
        QTest::newRow("none") << "" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("one of each kind") << "e1 r2 h3" << qint64(1) << qint64(2) << qint64(3);
        QTest::newRow("the newest of a kind") << "e1 e2" << qint64(2) << qint64(0) << qint64(0);
        QTest::newRow("the older one closes first") << "e1 e2 -e1" << qint64(2) << qint64(0) << qint64(0);
        QTest::newRow("the newer one closes first") << "e1 e2 -e2" << qint64(1) << qint64(0) << qint64(0);
        QTest::newRow("all closed") << "e1 e2 -e2 -e1" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("deleted without closing") << "r2 ~r2" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("closing twice") << "h3 h4 -h4 -h4" << qint64(0) << qint64(0) << qint64(3);
        QTest::newRow("kinds apart") << "e1 h3 -e1" << qint64(0) << qint64(0) << qint64(3);
    }
    void offeneAufgabe()
    {
        QFETCH(QString, ablauf);
        std::map<QString, std::unique_ptr<AnfrageSteuerung>> offen;
        for (const QString& schritt : ablauf.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar was = schritt.front();
            const QString name = was.isLetter() ? schritt : schritt.mid(1);
            const QChar kind = name.front();
            const Anfrageart art = kind == QLatin1Char('e')   ? Anfrageart::ergo
                                   : kind == QLatin1Char('r') ? Anfrageart::rad
                                                              : Anfrageart::hm;
            if (was == QLatin1Char('-')) {
                offen.at(name)->schliessen();
            } else if (was == QLatin1Char('~')) {
                offen.erase(name);
            } else {
                offen[name] = offenTestSteuerung(art, name.mid(1).toLongLong());
                offen[name]->oeffnen();
            }
        }
        const auto id = [](Anfrageart art) { return Dienste::hole<OffeneAnfragen>().aufgabe(art).value_or(0); };
        QTEST(id(Anfrageart::ergo), "ergo");
        QTEST(id(Anfrageart::rad), "rad");
        QTEST(id(Anfrageart::hm), "hm");
    }

    // The list is the registry's: dropped between tests, it takes no controller along, and a
    // screen still open then closes without reaching it.
    void mitDemVerzeichnisWeg()
    {
        auto steuerung = offenTestSteuerung(Anfrageart::ergo, 5);
        steuerung->oeffnen();
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo), std::optional<qint64>(5));
        Dienste::zuruecksetzen();
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
        steuerung->schliessen();
        QVERIFY(!steuerung->offen());
        steuerung->oeffnen();
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo), std::optional<qint64>(5));
        steuerung.reset();
    }

    void cleanup()
    {
        // Every controller of a row is gone: nothing is open any more.
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::rad));
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm));
    }
};

QTEST_GUILESS_MAIN(TestAnfrageSteuerung)
#include "test_anfragesteuerung.moc"
