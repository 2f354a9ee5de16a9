#include "FakeTextgroesse.h"
#include "services/platform/Plattform.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/ResponsiveScaling.h"
#include "toolkit/Thema.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace norvana;

class TestResponsive : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Responsive::setSystemTextFaktor(1.0);
        Plattform::zuruecksetzen();
    }

    void skalierung_data()
    {
        QTest::addColumn<QSizeF>("fenster");
        QTest::addColumn<double>("systemText");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("space10");
        QTest::addColumn<double>("textFaktor");
        QTest::newRow("390x844") << QSizeF(390, 844) << 1.0 << 1.0 << 10.0 << 1.0;
        QTest::newRow("1280x800 clamps to 1.15") << QSizeF(1280, 800) << 1.0 << 1.15 << 11.5 << 1.0;
        QTest::newRow("1280x600 height limit") << QSizeF(1280, 600) << 1.0 << 0.875 << 10 * 0.875 * 0.875 << 0.875;
        QTest::newRow("300x900 clamps to 0.8") << QSizeF(300, 900) << 1.0 << 0.8 << 6.4 << 0.85;
        QTest::newRow("system text 150 % kept") << QSizeF(1280, 600) << 1.5 << 0.875 << 10 * 0.875 * 0.875 << 1.5;
        QTest::newRow("system text 250 % limited to 200 %") << QSizeF(390, 844) << 2.5 << 1.0 << 10.0 << 2.0;
        QTest::newRow("zero size") << QSizeF(0, 0) << 1.0 << 0.8 << 6.4 << 0.85;
    }

    void skalierung()
    {
        QFETCH(QSizeF, fenster);
        QFETCH(double, systemText);
        QFETCH(double, scale);
        QFETCH(double, space10);
        QFETCH(double, textFaktor);
        MediaDaten m;
        m.groesse = fenster;
        m.textFaktor = systemText;
        QCOMPARE(Responsive::_scaleFor(fenster), scale);
        QCOMPARE(Responsive::uiScale(m), scale);
        QCOMPARE(Responsive::space(m, 10), space10);
        QCOMPARE(Responsive::textScaler(m).faktor(), textFaktor);
        QCOMPARE(Responsive::textScaler(m).scale(14), 14 * textFaktor);
    }

    void dialogSize_data()
    {
        QTest::addColumn<QSizeF>("fenster");
        QTest::addColumn<QMarginsF>("rand");
        QTest::addColumn<double>("oben");
        QTest::addColumn<QSizeF>("erwartet");
        QTest::newRow("800x600, inset 16") << QSizeF(800, 600) << QMarginsF(16, 16, 16, 16) << 0.0 << QSizeF(768, 568);
        QTest::newRow("caps win") << QSizeF(2000, 1500) << QMarginsF(16, 16, 16, 16) << 0.0 << QSizeF(900, 1000);
        QTest::newRow("default inset") << QSizeF(800, 600) << QMarginsF(40, 24, 40, 24) << 0.0 << QSizeF(720, 552);
        QTest::newRow("system padding") << QSizeF(800, 600) << QMarginsF(16, 16, 16, 16) << 20.0 << QSizeF(768, 548);
        QTest::newRow("never below zero") << QSizeF(20, 10) << QMarginsF(16, 16, 16, 16) << 0.0 << QSizeF(0, 0);
    }

    void dialogSize()
    {
        QFETCH(QSizeF, fenster);
        QFETCH(QMarginsF, rand);
        QFETCH(double, oben);
        QFETCH(QSizeF, erwartet);
        MediaDaten m;
        m.groesse = fenster;
        m.paddingOben = oben;
        QCOMPARE(Responsive::dialogSize(m, 1000, 900, rand), erwartet);
    }

    // Widgets measure their window; the text factor below the root is the app's.
    void mitFenster()
    {
        Responsive::setSystemTextFaktor(1.0);
        QCOMPARE(Responsive::uiScaleOfView(), 1.0); // no main window yet
        QWidget fenster;
        auto* nav = new Navigator;
        auto* skala = new ResponsiveScaling(nav, &fenster);
        auto* inhalt = new QWidget;
        nav->push(inhalt);
        fenster.resize(0, 0);
        QCOMPARE(Responsive::uiScaleOfView(), 1.0); // momentarily zero-sized
        fenster.resize(1280, 600);
        skala->resize(1280, 600);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(Responsive::uiScaleOfView(), 0.875);
        QCOMPARE(Responsive::uiScale(inhalt), 0.875);
        QCOMPARE(skala->textScaler().faktor(), 0.875);
        QCOMPARE(Thema::instanz().textFaktor(), 0.875);
        QCOMPARE(Responsive::media(inhalt).textFaktor, 0.875);
        QCOMPARE(Responsive::textBoxHeight(inhalt), 168 * 0.875);
        QCOMPARE(Responsive::dialogSize(inhalt, 1000, 900), QSizeF(900, 552));
        fenster.resize(1280, 900);
        skala->resize(1280, 900);
        QCOMPARE(skala->textScaler().faktor(), 1.0);
        QCOMPARE(Thema::instanz().textFaktor(), 1.0);
    }

    void systemWert_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("gilt");
        QTest::newRow("100 %") << 1.0 << true;
        QTest::newRow("125 %") << 1.25 << true;
        QTest::newRow("smaller") << 0.8 << true;
        QTest::newRow("largest Windows setting") << 2.25 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -1.5 << false;
        QTest::newRow("absurd") << 100.0 << false;
        QTest::newRow("not a number") << std::nan("") << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }
    void systemWert()
    {
        QFETCH(double, wert);
        QFETCH(bool, gilt);
        QCOMPARE(Textgroesse::pruefen(wert).has_value(), gilt);
    }

    // The member's text size reaches the app at start and whenever it changes.
    void folgtDerSystemTextgroesse()
    {
        auto text = std::make_shared<test::FakeTextgroesse>();
        Plattform::setze<Textgroesse>(text);
        QWidget fenster;
        auto* skala = new ResponsiveScaling(new QWidget, &fenster);
        QCOMPARE(text->beobachtet, 1);
        fenster.resize(390, 844);
        skala->resize(390, 844);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(skala->textScaler().faktor(), 1.0);

        text->setze(1.5); // the first reading
        QCOMPARE(Responsive::systemTextFaktor(), 1.5);
        QCOMPARE(skala->textScaler().faktor(), 1.5);
        QCOMPARE(Thema::instanz().textFaktor(), 1.5);

        text->setze(3.0); // more than the app follows
        QCOMPARE(skala->textScaler().faktor(), 2.0);
        text->setze(std::nan("")); // a broken value changes nothing
        QCOMPARE(Responsive::systemTextFaktor(), 3.0);
        text->setze(1.0);
        QCOMPARE(skala->textScaler().faktor(), 1.0);
        QCOMPARE(Thema::instanz().textFaktor(), 1.0);

        // A window made later starts with what the system said.
        text->setze(1.25);
        Responsive::setSystemTextFaktor(1.0);
        QWidget zweites;
        auto* skala2 = new ResponsiveScaling(new QWidget, &zweites);
        QCOMPARE(Responsive::systemTextFaktor(), 1.25);
        zweites.resize(390, 844);
        skala2->resize(390, 844);
        zweites.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zweites));
        QCOMPARE(skala2->textScaler().faktor(), 1.25);
        QCOMPARE(text->beobachtet, 2);
        fenster.hide();
        text->setze(1.0);
        QCOMPARE(Thema::instanz().textFaktor(), 1.0);
    }
};

QTEST_MAIN(TestResponsive)
#include "test_responsive.moc"
