#include "FakeLinkEmpfang.h"
#include "services/Dienste.h"
#include "services/account/KontaktLink.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/platform/Plattform.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using aufgaben::AufgabeLink;
using aufgaben::AufgabeLinkZiel;

namespace {

// "%H" stands for the association's host.
QUrl aufgabenUrl(QString text)
{
    return QUrl(text.replace(QLatin1String("%H"), AufgabeLink::host()));
}

QString zielText(const std::optional<AufgabeLinkZiel>& z)
{
    return z ? z->text() : QStringLiteral("-");
}

} // namespace

class TestAufgabeLink : public QObject
{
    Q_OBJECT

private slots:
    void init() { (void)Dienste::hole<AufgabeLink>().abholen(); }
    void cleanup() { Plattform::zuruecksetzen(); }

    void lesen_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("app link, scheme and host in upper case")
            << "NORVANA-MITGLIED://AUFGABE?id=12&typ=hm_folge" << "AufgabeLinkZiel(hm_folge, 12)";
        QTest::newRow("app link, typ in upper case") << "norvana-mitglied://aufgabe?id=12&typ=HM_FOLGE"
                                                     << "AufgabeLinkZiel(aufgabe, 12)";
        QTest::newRow("app link, any path, id with blanks") << "norvana-mitglied://aufgabe/x/y?id=%207%20&typ=ergo_praxis"
                                                            << "AufgabeLinkZiel(ergo_praxis, 7)";
        QTest::newRow("app link of another host") << "norvana-mitglied://code?id=12" << "-";
        QTest::newRow("task link") << "https://%H/api/f.php?a=55" << "AufgabeLinkZiel(aufgabe, 55)";
        QTest::newRow("task link a=0") << "https://%H/api/f.php?a=0" << "AufgabeLinkZiel(aufgabe, null)";
        QTest::newRow("task link a=-3") << "https://%H/api/f.php?a=-3" << "AufgabeLinkZiel(aufgabe, null)";
        QTest::newRow("task link a=abc") << "https://%H/api/f.php?a=abc" << "AufgabeLinkZiel(aufgabe, null)";
        QTest::newRow("task link without a") << "https://%H/api/f.php" << "AufgabeLinkZiel(aufgabe, null)";
        QTest::newRow("task link, host in upper case") << "https://" + AufgabeLink::host().toUpper() + "/api/f.php?a=5"
                                                       << "AufgabeLinkZiel(aufgabe, 5)";
        QTest::newRow("trailing slash") << "https://%H/api/f.php/?a=5" << "-";
        QTest::newRow("path in upper case") << "https://%H/API/F.PHP?a=5" << "-";
        QTest::newRow("plain http") << "http://%H/api/f.php?a=5" << "-";
        QTest::newRow("another host") << "https://example.org/api/f.php?a=5" << "-";
        QTest::newRow("ergotherapy link") << "https://%H/api/ergo_anfrage/m.php?a=9" << "AufgabeLinkZiel(ergo_praxis, 9)";
        QTest::newRow("radiology link") << "https://%H/api/rad_anfrage/m.php?a=x" << "AufgabeLinkZiel(radiologie_termin, null)";
        QTest::newRow("remedy link") << "https://%H/api/hm_folge/m.php?a=3" << "AufgabeLinkZiel(hm_folge, 3)";
        QTest::newRow("contact code link") << "https://%H/code?email=123456" << "-";
        QTest::newRow("no link at all") << "nicht verlinkt" << "-";
    }
    void lesen()
    {
        QFETCH(QString, uri);
        QFETCH(QString, ziel);
        QCOMPARE(zielText(AufgabeLink::lesen(aufgabenUrl(uri))), ziel);
    }

    void derSpaetereLinkGewinnt()
    {
        AufgabeLink& l = Dienste::hole<AufgabeLink>();
        QSignalSpy geaendert(&l, &AufgabeLink::zielGeaendert);
        l.aufnehmen(aufgabenUrl("https://%H/api/f.php?a=1"));
        l.aufnehmen(QUrl("https://example.org/anders"));
        l.aufnehmen(aufgabenUrl("norvana-mitglied://aufgabe?id=2&typ=ergo_praxis"));
        QCOMPARE(geaendert.size(), 2);
        QCOMPARE(zielText(l.abholen()), QStringLiteral("AufgabeLinkZiel(ergo_praxis, 2)"));
        QCOMPARE(geaendert.size(), 3);
        QCOMPARE(zielText(l.abholen()), QStringLiteral("-"));
        QCOMPARE(geaendert.size(), 3);
    }

    void einHoererDerAbholtHoertSichNichtSelbst()
    {
        AufgabeLink& l = Dienste::hole<AufgabeLink>();
        QList<QString> abgeholt;
        QObject hoerer;
        connect(&l, &AufgabeLink::zielGeaendert, &hoerer, [&] {
            if (auto z = l.abholen())
                abgeholt << z->text();
        });
        l.aufnehmen(aufgabenUrl("https://%H/api/f.php?a=8"));
        QCOMPARE(abgeholt, QList<QString>{"AufgabeLinkZiel(aufgabe, 8)"});
        QVERIFY(!l.ziel());
    }

    void dieSystemLinksErreichenDieAufgaben()
    {
        auto empfang = std::make_shared<test::FakeLinkEmpfang>();
        Plattform::setze<LinkEmpfang>(empfang);
        KontaktLink hub;
        hub.starten();
        hub.starten();
        QCOMPARE(empfang->starts, 1);
        empfang->senden(aufgabenUrl("https://%H/api/hm_folge/m.php?a=4"));
        QCOMPARE(zielText(Dienste::hole<AufgabeLink>().abholen()), QStringLiteral("AufgabeLinkZiel(hm_folge, 4)"));
        empfang->senden(QUrl("norvana-mitglied://code?email=123456"));
        QVERIFY(!Dienste::hole<AufgabeLink>().ziel());
    }
};

QTEST_GUILESS_MAIN(TestAufgabeLink)
#include "test_aufgabelink.moc"
