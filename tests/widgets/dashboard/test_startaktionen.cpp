#include "AppTexte.h"
#include "Bildschirmfoto.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "utils/StartFarben.h"
#include "widgets/Tastflaeche.h"
#include "widgets/aufgaben/AufgabenSinnbild.h"
#include "widgets/dashboard/StartAktionen.h"
#include "widgets/dashboard/StartPlakette.h"

#include <QTest>

using namespace norvana;
using test::texte;

namespace {
Tastflaeche* kachel(const StartAktionen& leiste, const char* schluessel)
{
    return leiste.findChild<Tastflaeche*>(QLatin1String(schluessel));
}

StartPlakette* plakette(const StartAktionen& leiste, const char* schluessel)
{
    return leiste.findChild<StartPlakette*>(QLatin1String(schluessel) + QStringLiteral("-plakette"));
}
} // namespace

class TestStartAktionen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void aufgaben_data()
    {
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<bool>("pink");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
    }
    void aufgaben()
    {
        QFETCH(int, zaehler);
        QFETCH(bool, pink);
        StartAktionen leiste(zaehler, {}, 0, false, {}, {}, {});
        Tastflaeche* k = kachel(leiste, "start-aktion-aufgaben");
        QCOMPARE(k->fuellung() == StartFarben::light().tile, !pink);
        QCOMPARE(k->accessibleName(), pink ? texte().aufgSinnbild() + ", 1" : texte().aufgSinnbild());
        // The task icon carries its own badge.
        auto* sinnbild = k->findChild<AufgabenSinnbild*>();
        QVERIFY(sinnbild);
        QCOMPARE(sinnbild->anzahl(), zaehler);
        QCOMPARE(sinnbild->findChild<QWidget*>(QStringLiteral("aufgaben-sinnbild-zahl"))->isVisibleTo(sinnbild), pink);
    }

    // The pink of a tile with tasks follows the theme, also when it changes while the tile shows.
    void aufgabenKachelFolgtDemThema_data()
    {
        QTest::addColumn<bool>("dunkelGebaut");
        QTest::newRow("built light") << false;
        QTest::newRow("built dark") << true;
    }
    void aufgabenKachelFolgtDemThema()
    {
        QFETCH(bool, dunkelGebaut);
        test::themaSetzen(dunkelGebaut);
        StartAktionen leiste(2, {}, 0, false, {}, {}, {});
        Tastflaeche* k = kachel(leiste, "start-aktion-aufgaben");
        for (const bool dunkel : {dunkelGebaut, !dunkelGebaut, dunkelGebaut}) {
            test::themaSetzen(dunkel);
            QCOMPARE(k->fuellung(), QColor::fromRgba(dunkel ? 0xFF3A1A29 : 0xFFF8E1EC));
            QCOMPARE(k->rand(), QColor::fromRgba(dunkel ? 0xFF7A1240 : 0xFFF0B5CD));
        }
        test::themaSetzen(false);
    }

    void signaturen_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("plakette");
        QTest::newRow("keine") << 0 << "";
        QTest::newRow("3") << 3 << "3";
        QTest::newRow("12") << 12 << "9+";
    }
    void signaturen()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, plakette);
        StartAktionen leiste(0, {}, anzahl, false, {}, {}, {});
        Tastflaeche* k = kachel(leiste, "start-aktion-unterschriften");
        QCOMPARE(k->fuellung(), anzahl ? StartFarben::light().warnFill : StartFarben::light().tile);
        StartPlakette* p = ::plakette(leiste, "start-aktion-unterschriften");
        QCOMPARE(p ? p->text() : QString(), plakette);
        QCOMPARE(k->accessibleName(),
                 anzahl ? texte().signaturTitel() + ", " + QString::number(anzahl) : texte().signaturTitel());
    }

    void updatePunktNurMitUpdate()
    {
        int info = 0;
        StartAktionen ohne(0, {}, 0, false, {}, {}, [&] { ++info; });
        QVERIFY(!ohne.findChild<QWidget*>(QStringLiteral("start-info-update-punkt")));
        StartAktionen mit(0, {}, 0, true, {}, {}, {});
        QVERIFY(mit.findChild<QWidget*>(QStringLiteral("start-info-update-punkt")));
        QVERIFY(!plakette(mit, "start-aktion-info"));
        QVERIFY(!plakette(mit, "start-aktion-sonderfunktionen"));
        kachel(ohne, "start-aktion-info")->click();
        QCOMPARE(info, 1);
    }
};

QTEST_MAIN(TestStartAktionen)
#include "test_startaktionen.moc"
