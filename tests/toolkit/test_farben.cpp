#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"
#include "utils/FarbRolle.h"
#include "utils/StartFarben.h"

#include <QApplication>
#include <QTest>

using namespace norvana;

class TestFarben : public QObject
{
    Q_OBJECT

private slots:
    void appColors()
    {
        QCOMPARE(AppColors::farbFelder().size(), 38);
        const AppColors& h = AppColors::light();
        const AppColors& d = AppColors::dark();
        QCOMPARE(h.primary.rgba(), 0xFF4A90D9u);
        QCOMPARE(d.primary.rgba(), 0xFF7FB4EAu);
        QCOMPARE(h.shadow.rgba(), 0x1A000000u);
        QCOMPARE(d.warningSolid.rgba(), 0xFFE65100u);
        QCOMPARE(d.surface.rgba(), 0xFF1E2430u);
        QCOMPARE(h.errorSoft, d.errorSoft);
        QCOMPARE(h.heroGradient.size(), 3);
        QCOMPARE(d.heroGradientShort(), (QList<QColor>{QColor::fromRgba(0xFF041020), QColor::fromRgba(0xFF06182C)}));
        // Every field is set in both sets.
        for (auto feld : AppColors::farbFelder()) {
            QVERIFY((h.*feld).isValid());
            QVERIFY((d.*feld).isValid());
        }
    }

    void lerp()
    {
        const AppColors& h = AppColors::light();
        const AppColors& d = AppColors::dark();
        QCOMPARE(h.lerp(nullptr, 0.5), h);
        QCOMPARE(h.lerp(&d, 0), h);
        QCOMPARE(h.lerp(&d, 1), d);
        const AppColors mitte = h.lerp(&d, 0.5);
        QCOMPARE(mitte.background, QColor(0x85, 0x86, 0x8A)); // F5F5F5 and 14171E halfway
        QCOMPARE(mitte.shadow.alpha(), (0x1A + 0x66 + 1) / 2);
        QCOMPARE(mitte.heroGradient.size(), 3);
    }

    void wetterStufen_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("stufe");
        QTest::newRow("0 gives 1") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("9 gives 4") << 9 << 4;
        QTest::newRow("-5 gives 1") << -5 << 1;
    }

    void wetterStufen()
    {
        QFETCH(int, level);
        QFETCH(int, stufe);
        const WetterFarben& w = StartFarben::light().wetter;
        QCOMPARE(&w.stufe(level), &w.stufen[stufe - 1]);
        QCOMPARE(StartFarben::light().wetter.stufe(4).akzent.rgba(), 0xFF7B1FA2u);
        QCOMPARE(StartFarben::dark().wetter.stufe(1).grund.rgba(), 0x21FACC15u);
    }

    void startFarben()
    {
        const StartFarben& h = StartFarben::light();
        const StartFarben& d = StartFarben::dark();
        QVERIFY(!h.pageGlow);
        QVERIFY(d.pageGlow);
        QCOMPARE(d.pageGlow->innen.rgba(), 0x2E4D7CFFu);
        QCOMPARE(h.cardShadow.size(), 1);
        QCOMPARE(h.raisedShadow.size(), 2);
        QVERIFY(d.cardShadow.isEmpty());
        QCOMPARE(d.neutralBorder.rgba(), 0x1AFFFFFFu);
        QCOMPARE(d.quietBorder.rgba(), 0x1FFFFFFFu);
        QCOMPARE(d.onAccent.rgba(), 0xFF06101Fu);
        // The glow's centre sits at the left edge, 15 % down.
        const QRadialGradient g = d.pageGlow->fuer(QRectF(0, 0, 400, 800));
        QCOMPARE(g.center(), QPointF(0, 120));
        QCOMPARE(g.radius(), 1.1 * 400);
    }

    // Without an applied theme the colours follow the palette's brightness.
    void ohneThema()
    {
        AppColorsX::zuruecksetzen();
        const QPalette vorher = QApplication::palette();
        QPalette dunkel = vorher;
        dunkel.setColor(QPalette::Window, QColor(20, 20, 20));
        QApplication::setPalette(dunkel);
        QVERIFY(AppColorsX::isDark());
        QCOMPARE(AppColorsX::colors(), AppColors::dark());
        QCOMPARE(&StartFarben::von(), &StartFarben::dark());
        QApplication::setPalette(vorher);
        QVERIFY(!AppColorsX::isDark());
        QCOMPARE(AppColorsX::colors(), AppColors::light());
    }

    // Roles are read from the theme in force each time.
    void rollen()
    {
        FarbRolle primaer = &AppColors::primary;
        FarbRolle start = &StartFarben::accent;
        FarbRolle fest = QColor(1, 2, 3);
        Thema::instanz().anwenden(AppTheme::light());
        QCOMPARE(primaer.farbe(), AppColors::light().primary);
        QCOMPARE(start.farbe(), StartFarben::light().accent);
        Thema::instanz().anwenden(AppTheme::dark());
        QCOMPARE(primaer.farbe(), AppColors::dark().primary);
        QCOMPARE(start.farbe(), StartFarben::dark().accent);
        QCOMPARE(fest.farbe(), QColor(1, 2, 3));
        QVERIFY(!FarbRolle().gesetzt());
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppColors::dark().background);
        QCOMPARE(AppTheme::dark().scheme().surface, AppColors::dark().surface);
        QCOMPARE(AppTheme::dark().scheme().error, AppColors::dark().error);
        QCOMPARE(AppTheme::dark().scheme().outline, AppColors::dark().border);
        QCOMPARE(AppTheme::light().snackBarBackground().rgba(), 0xFF323232u);
        QCOMPARE(AppTheme::dark().snackBarBackground().rgba(), 0xFF2C2C2Cu);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void overlayStyle()
    {
        const SystemUiOverlayStyle h = AppTheme::overlayStyleFor(Brightness::light);
        QCOMPARE(h.statusBarIconBrightness, Brightness::dark);
        QCOMPARE(h.systemNavigationBarColor, QColor(Qt::white));
        const SystemUiOverlayStyle d = AppTheme::overlayStyleFor(Brightness::dark);
        QCOMPARE(d.statusBarIconBrightness, Brightness::light);
        QCOMPARE(d.systemNavigationBarColor.rgba(), 0xFF14171Eu);
        QCOMPARE(d.statusBarColor.alpha(), 0);
    }
};

QTEST_MAIN(TestFarben)
#include "test_farben.moc"
