#include "FakeUhr.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"

#include <QLabel>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QTest>

using namespace norvana;

class TestSnackBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Thema::instanz().anwenden(AppTheme::light()); }

    void warteschlange_data()
    {
        QTest::addColumn<QList<int>>("dauern");
        QTest::newRow("4 s, 3 s, 4 s") << QList<int>{4000, 3000, 4000};
        QTest::newRow("3 s, 3 s") << QList<int>{3000, 3000};
        QTest::newRow("one of 4 s") << QList<int>{4000};
    }

    // One at a time, in order, each for its own time.
    void warteschlange()
    {
        QFETCH(QList<int>, dauern);
        test::FakeUhr uhr;
        Navigator nav;
        nav.resize(600, 500);
        nav.push(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        SnackBarHost* host = nav.snackBars();
        QCOMPARE(SnackBarHost::von(nav.current()), host);

        for (int i = 0; i < dauern.size(); ++i)
            host->zeigen({.text = QString("Meldung %1").arg(i), .dauerMs = dauern[i]});
        for (int i = 0; i < dauern.size(); ++i) {
            QCOMPARE(host->aktuellerText(), QString("Meldung %1").arg(i));
            QCOMPARE(host->wartend(), int(dauern.size()) - i - 1);
            QVERIFY(host->aktuelle()->isVisible());
            uhr.vorspulen(dauern[i] - 1);
            QCOMPARE(host->aktuellerText(), QString("Meldung %1").arg(i));
            uhr.vorspulen(1);
        }
        QVERIFY(!host->aktuelle());
        QCOMPARE(host->wartend(), 0);
        uhr.vorspulen(1000);
    }

    // A bar with an action stays until it is tapped; the tap runs the action.
    void aktion()
    {
        test::FakeUhr uhr;
        Navigator nav;
        nav.resize(600, 500);
        nav.push(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        int getippt = 0;
        SnackBarHost* host = nav.snackBars();
        host->zeigen({.text = "Kein Mikrofon", .dauerMs = 15000, .aktionText = "OK", .aktion = [&] { ++getippt; }});
        host->zeigen({.text = "Danach", .dauerMs = 3000});
        uhr.vorspulen(60000);
        QCOMPARE(host->aktuellerText(), QStringLiteral("Kein Mikrofon"));
        auto* knopf = host->aktuelle()->findChild<QAbstractButton*>("snackbar-aktion");
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), QStringLiteral("OK"));
        knopf->click();
        QCOMPARE(getippt, 1);
        QCOMPARE(host->aktuellerText(), QStringLiteral("Danach"));
        uhr.vorspulen(3000);
        QVERIFY(!host->aktuelle());

        // Removing the current one brings the next at once.
        host->zeigen({.text = "A", .dauerMs = 4000, .bleibt = true});
        host->zeigen({.text = "B", .dauerMs = 4000});
        uhr.vorspulen(10000);
        QCOMPARE(host->aktuellerText(), QStringLiteral("A"));
        host->aktuelleEntfernen();
        QCOMPARE(host->aktuellerText(), QStringLiteral("B"));
        host->alleEntfernen();
        QVERIFY(!host->aktuelle());

        // Swiping down dismisses a bar that would stay.
        host->zeigen({.text = "Wisch mich", .aktionText = "OK"});
        host->zeigen({.text = "Danach"});
        QWidget* bar = host->aktuelle();
        const QPointF mitte = bar->rect().center();
        const QPointF global = bar->mapToGlobal(mitte);
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &druck);
        QMouseEvent zug(QEvent::MouseMove, mitte + QPointF(0, 40), global + QPointF(0, 40), Qt::NoButton,
                        Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &zug);
        QCOMPARE(host->aktuellerText(), QStringLiteral("Danach"));
        host->alleEntfernen();
        uhr.vorspulen(1000);
    }

    // The bar sits over the current route, also after a new route comes in.
    void ueberDerRoute()
    {
        test::FakeUhr uhr;
        Navigator nav;
        nav.resize(600, 500);
        nav.push(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.snackBars()->zeigen({.text = "Gespeichert", .dauerMs = 4000});
        auto* neu = new QWidget;
        nav.push(neu);
        uhr.vorspulen(500);
        QWidget* bar = nav.snackBars()->aktuelle();
        QVERIFY(bar && bar->isVisible());
        const QPoint mitte = bar->mapTo(&nav, bar->rect().center());
        QVERIFY(bar->isAncestorOf(nav.childAt(mitte)) || nav.childAt(mitte) == bar);
        QVERIFY(nav.rect().contains(bar->geometry().translated(nav.snackBars()->pos())));
        QVERIFY(bar->findChild<QLabel*>("snackbar-text"));
        uhr.vorspulen(4000);
        QVERIFY(!nav.snackBars()->aktuelle());
    }
};

QTEST_MAIN(TestSnackBar)
#include "test_snackbar.moc"
