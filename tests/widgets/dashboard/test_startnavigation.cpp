#include "Bildschirmfoto.h"
#include "Lesbarkeit.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Navigator.h"
#include "widgets/Tastflaeche.h"
#include "widgets/dashboard/StartNavigation.h"
#include "widgets/dashboard/StartPlakette.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace norvana;

class TestStartNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;

    Tastflaeche* ziel(StartNavigation& leiste, const char* name)
    {
        return leiste.findChild<Tastflaeche*>(QStringLiteral("start-ziel-") + QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_fenster = std::make_unique<QWidget>();
        new Navigator(m_fenster.get());
    }

    void cleanupTestCase()
    {
        m_fenster.reset();
        Dienste::zuruecksetzen();
    }

    void plakette_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("9") << 9 << "9";
        QTest::newRow("10") << 10 << "9+";
        QTest::newRow("12") << 12 << "9+";
    }
    void plakette()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, text);
        StartPlakette p(anzahl);
        QCOMPARE(p.text(), text);
        QCOMPARE(p.accessibleName(), QString::number(anzahl));
        QVERIFY(p.sizeHint().width() >= 18 && p.sizeHint().height() >= 18);
    }

    void hoeheFolgtDemMassstab_data()
    {
        QTest::addColumn<QSize>("fenster");
        QTest::addColumn<double>("hoehe");
        QTest::newRow("0.8") << QSize(300, 900) << 57.6;
        QTest::newRow("1") << QSize(390, 900) << 72.0;
        QTest::newRow("1.15") << QSize(600, 900) << 82.8;
    }
    void hoeheFolgtDemMassstab()
    {
        QFETCH(QSize, fenster);
        QFETCH(double, hoehe);
        m_fenster->resize(fenster);
        QVERIFY(qFuzzyCompare(StartNavigation::_hoehe(), hoehe));
        StartNavigation leiste(StartZiel::start, 0, 0, 0, {});
        QCOMPARE(leiste.sizeHint().height(), qRound(hoehe));
    }

    void zaehlerUndMarke()
    {
        const AppLocalizations& t = AppLocalizations::get();
        StartNavigation leiste(StartZiel::termine, 3, 0, 10, {});
        QCOMPARE(leiste.plakette(StartZiel::termine)->text(), QStringLiteral("3"));
        QCOMPARE(leiste.plakette(StartZiel::chat)->text(), QStringLiteral("9+"));
        QVERIFY(!leiste.plakette(StartZiel::tickets));
        QVERIFY(!leiste.plakette(StartZiel::start));
        QVERIFY(!leiste.plakette(StartZiel::profil));
        QCOMPARE(ziel(leiste, "chat")->accessibleName(), t.startZielChat() + QStringLiteral(", 10"));
        QCOMPARE(ziel(leiste, "tickets")->accessibleName(), t.tickets());
        QVERIFY(ziel(leiste, "termine")->isChecked());
        QVERIFY(!ziel(leiste, "start")->isChecked());
    }

    // New counts change the bar in place (a burst of messages builds no bar per message); it then
    // shows what a bar built with them shows.
    void anzahlenAmOrt_data()
    {
        QTest::addColumn<QList<int>>("vorher");
        QTest::addColumn<QList<int>>("nachher");
        QTest::newRow("badges come, change and go") << QList<int>{3, 0, 10} << QList<int>{0, 2, 11};
        QTest::newRow("from none") << QList<int>{0, 0, 0} << QList<int>{1, 9, 4};
        QTest::newRow("to none") << QList<int>{5, 1, 2} << QList<int>{0, 0, 0};
    }
    void anzahlenAmOrt()
    {
        QFETCH(QList<int>, vorher);
        QFETCH(QList<int>, nachher);
        // The bars' own look, without the ring that the control a shown window focuses draws
        // before any pointer input.
        Fokusring::setzePerTastatur(false);
        const AppLocalizations& t = AppLocalizations::get();
        auto zeigen = [](StartNavigation& l) {
            l.resize(600, qRound(StartNavigation::_hoehe()));
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            test::layoutAbwarten(&l);
        };
        StartNavigation leiste(StartZiel::start, vorher[0], vorher[1], vorher[2], {});
        zeigen(leiste);
        QPointer<Tastflaeche> chat = ziel(leiste, "chat");
        leiste.setzeAnzahlen(nachher[0], nachher[1], nachher[2]);
        QCOMPARE(ziel(leiste, "chat"), chat.data());
        const StartZiel ziele[] = {StartZiel::termine, StartZiel::tickets, StartZiel::chat};
        for (int i = 0; i < 3; ++i) {
            StartPlakette* p = leiste.plakette(ziele[i]);
            QCOMPARE(bool(p), nachher[i] > 0);
            if (p) {
                QCOMPARE(p->anzahl(), nachher[i]);
                QVERIFY(p->isVisible());
            }
        }
        QCOMPARE(ziel(leiste, "chat")->accessibleName(),
                 nachher[2] > 0 ? t.startZielChat() + QStringLiteral(", ") + QString::number(nachher[2])
                                : t.startZielChat());
        StartNavigation neu(StartZiel::start, nachher[0], nachher[1], nachher[2], {});
        zeigen(neu);
        test::layoutAbwarten(&leiste);
        QCOMPARE(leiste.grab().toImage(), neu.grab().toImage());
    }

    // Every destination's label at 4.5:1 at least on the bar, the current one and the others,
    // measured in a picture of the bar, in both themes.
    void beschriftungLesbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void beschriftungLesbar()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        StartNavigation leiste(StartZiel::termine, 3, 0, 10, {});
        leiste.resize(600, qRound(StartNavigation::_hoehe()));
        leiste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&leiste));
        test::layoutAbwarten(&leiste);
        const QImage bild = leiste.grab().toImage();
        const QList<QLabel*> texte = leiste.findChildren<QLabel*>();
        QCOMPARE(texte.size(), 5);
        for (QLabel* l : texte) {
            const test::BildKontrast k = test::bildKontrast(bild, &leiste, l);
            QVERIFY2(k.verhaeltnis >= 4.5, qPrintable(l->text() + QStringLiteral(": ") + k.beschreibung()));
        }
        QVERIFY(test::bildSpeichern(&leiste, dunkel ? QStringLiteral("startnavigation-dunkel.png")
                                                    : QStringLiteral("startnavigation-hell.png")));
        test::themaSetzen(false);
    }

    void tippMeldetAuchDasAktuelleZiel()
    {
        QList<StartZiel> gewaehlt;
        StartNavigation leiste(StartZiel::tickets, 0, 0, 0, [&](StartZiel z) { gewaehlt << z; });
        ziel(leiste, "tickets")->click();
        ziel(leiste, "profil")->click();
        QCOMPARE(gewaehlt, (QList<StartZiel>{StartZiel::tickets, StartZiel::profil}));
        // The mark stays with the dashboard's choice.
        QVERIFY(ziel(leiste, "tickets")->isChecked());
        QVERIFY(!ziel(leiste, "profil")->isChecked());
        QCOMPARE(startZielText(StartZiel::termine), QStringLiteral("StartZiel.termine"));
    }
};

QTEST_MAIN(TestStartNavigation)
#include "test_startnavigation.moc"
