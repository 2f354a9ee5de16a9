// Tabs with a shape of their own measure and draw as the same tabs did with a sheet
// of the tab bar's own: sizes, pill, line, bold label, scroll buttons, both directions.
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "toolkit/EigeneReiter.h"

#include <QHoverEvent>
#include <QImage>
#include <QTest>

using namespace norvana;

namespace eigenereitertest {

const QStringList kNamen{QStringLiteral("Konto"), QStringLiteral("Meine Geräte (1/3)"), QStringLiteral("Dokumente"),
                         QStringLiteral("Details")};

// The sheet the same look came from, with the text colours it named (the style's
// tabs write in their own).
QString blatt(const EigeneReiter::Aussehen& a)
{
    QString s = QStringLiteral("QTabBar::tab { color: %6; padding: %1px %2px; margin: %3px 0px; border: none; "
                               "border-radius: %4px; min-height: %5px; background: transparent; ")
                    .arg(a.oben)
                    .arg(a.seite)
                    .arg(a.aussen)
                    .arg(a.radius)
                    .arg(a.mindestHoehe)
                    .arg(StilBlatt::css(a.text));
    if (a.linie > 0)
        s += QStringLiteral("border-bottom: %1px solid transparent; ").arg(a.linie);
    s += QStringLiteral("}");
    if (a.ueber.isValid())
        s += QStringLiteral("QTabBar::tab:hover { background: %1; }").arg(StilBlatt::css(a.ueber));
    QString gewaehlt = QStringLiteral("color: %1; ").arg(StilBlatt::css(a.textGewaehlt));
    if (a.gewaehlt.isValid())
        gewaehlt += QStringLiteral("background: %1; ").arg(StilBlatt::css(a.gewaehlt));
    if (a.linie > 0 && a.linieGewaehlt.isValid())
        gewaehlt += QStringLiteral("border-bottom: %1px solid %2; ").arg(a.linie).arg(StilBlatt::css(a.linieGewaehlt));
    if (a.gewaehltFett)
        gewaehlt += QStringLiteral("font-weight: bold; ");
    s += QStringLiteral("QTabBar::tab:selected { %1}").arg(gewaehlt);
    return s;
}

void fuellen(QTabBar& leiste, bool symbole, int gewaehlt, int breite, bool rtl)
{
    leiste.setExpanding(false);
    leiste.setUsesScrollButtons(true);
    leiste.setDrawBase(false);
    leiste.setIconSize(QSize(20, 20));
    if (rtl)
        leiste.setLayoutDirection(Qt::RightToLeft);
    for (const QString& n : kNamen) {
        const int i = leiste.addTab(n);
        if (symbole)
            leiste.setTabIcon(i, MaterialIcons::icon(QStringLiteral("settings"), &AppColors::textSecondary));
    }
    leiste.setCurrentIndex(gewaehlt);
    leiste.show();
    // Sized by its tabs: a bar's own size hint is measured before a sheet applies.
    int ganz = 0;
    for (int i = 0; i < leiste.count(); ++i)
        ganz += leiste.tabRect(i).width();
    leiste.resize(breite > 0 ? breite : ganz, leiste.tabRect(0).height());
}

QImage bild(QTabBar& leiste, int ueber)
{
    if (ueber >= 0) {
        // Straight to the bar: the bars share a place on the screen.
        const QPointF ort = leiste.tabRect(ueber).center();
        QHoverEvent hin(QEvent::HoverMove, ort, ort, QPointF(-1, -1));
        QCoreApplication::sendEvent(&leiste, &hin);
    }
    return leiste.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace eigenereitertest

using namespace eigenereitertest;

class TestEigeneReiter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void wieMitBlatt_data()
    {
        const QColor primaer = AppColorsX::colors().primary;
        EigeneReiter::Aussehen pille{.seite = 10,
                                     .oben = 8,
                                     .aussen = 2,
                                     .mindestHoehe = 45,
                                     .radius = 10,
                                     .ueber = StilBlatt::mitAlpha(AppColorsX::scheme().onSurface, 0.06),
                                     .gewaehlt = StilBlatt::mitAlpha(primaer, 0.12),
                                     .text = AppColorsX::colors().textSecondary,
                                     .textGewaehlt = primaer,
                                     .gewaehltFett = true};
        EigeneReiter::Aussehen eng = pille;
        eng.seite = 16;
        EigeneReiter::Aussehen linie{.seite = 12,
                                     .oben = 10,
                                     .linie = 2,
                                     .mindestHoehe = 45,
                                     .linieGewaehlt = AppColorsX::colors().info,
                                     .text = AppColorsX::colors().textSecondary,
                                     .textGewaehlt = AppColorsX::colors().info};
        QTest::addColumn<EigeneReiter::Aussehen>("aussehen");
        QTest::addColumn<bool>("symbole");
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<int>("breite"); // 0: as wide as the tabs
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("ueber"); // the tab under the mouse; -1: none
        QTest::newRow("Pille, erster") << pille << true << 0 << 0 << false << -1;
        QTest::newRow("Pille, fett verbreitert") << pille << true << 1 << 0 << false << -1;
        QTest::newRow("Pille, weiter Rand") << eng << true << 2 << 0 << false << -1;
        QTest::newRow("Pille ohne Symbole") << pille << false << 3 << 0 << false << -1;
        QTest::newRow("Pille, rechts nach links") << pille << true << 1 << 0 << true << -1;
        QTest::newRow("Pille, Maus auf einem anderen") << pille << true << 0 << 0 << false << 2;
        QTest::newRow("Pille, Maus auf dem gewählten") << pille << true << 0 << 0 << false << 0;
        QTest::newRow("Linie") << linie << true << 0 << 0 << false << -1;
        QTest::newRow("Linie, dritter, Maus darauf") << linie << true << 2 << 0 << false << 2;
        QTest::newRow("Linie, zu schmal") << linie << true << 1 << 260 << false << -1;
        QTest::newRow("Linie, zu schmal, ganz rechts") << linie << true << 3 << 260 << false << -1;
        QTest::newRow("Linie, rechts nach links, zu schmal") << linie << true << 0 << 260 << true << -1;
    }
    void wieMitBlatt()
    {
        QFETCH(EigeneReiter::Aussehen, aussehen);
        QFETCH(bool, symbole);
        QFETCH(int, gewaehlt);
        QFETCH(int, breite);
        QFETCH(bool, rtl);
        QFETCH(int, ueber);

        QTabBar mitBlatt;
        mitBlatt.setStyleSheet(blatt(aussehen));
        fuellen(mitBlatt, symbole, gewaehlt, breite, rtl);
        EigeneReiter eigen;
        eigen.setAussehen(aussehen);
        fuellen(eigen, symbole, gewaehlt, breite, rtl);

        for (int i = 0; i < kNamen.size(); ++i)
            QCOMPARE(eigen.tabRect(i), mitBlatt.tabRect(i));
        QCOMPARE(bild(eigen, ueber), bild(mitBlatt, ueber));
    }
};

QTEST_MAIN(TestEigeneReiter)
#include "test_eigenereiter.moc"
