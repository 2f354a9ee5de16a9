// A widget's box under its own drawing is what a sheet's background, border and
// corners made of it, pixel for pixel, and follows the theme when it holds a role.
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "toolkit/Unterlage.h"
#include "utils/AppColorsX.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace norvana;

namespace unterlagetest {

const QColor kDahinter(40, 160, 90); // what lies behind the box

// The widget on a plain background of its own, painted as a picture.
QImage bild(QWidget* w, QSize groesse)
{
    QWidget halter;
    halter.setFixedSize(groesse + QSize(8, 8));
    halter.setAutoFillBackground(true);
    QPalette p = halter.palette();
    p.setColor(QPalette::Window, kDahinter);
    halter.setPalette(p);
    w->setParent(&halter);
    w->setGeometry(QRect(QPoint(4, 4), groesse));
    halter.show();
    const QImage b = halter.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    w->setParent(nullptr);
    return b;
}

QWidget* bauen(bool label)
{
    if (!label)
        return new QWidget;
    auto* l = new QLabel(QStringLiteral("12 Tage"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace unterlagetest

using namespace unterlagetest;

class TestUnterlage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    // Each row: the same widget once with a sheet, once with the box (and the sheet's
    // padding as the widget's margins).
    void wieEinBlatt_data()
    {
        QTest::addColumn<QSize>("groesse"); // empty: as large as the widget asks to be
        QTest::addColumn<bool>("label");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QColor>("rand");
        QTest::addColumn<int>("randBreite");
        QTest::addColumn<QMargins>("innen");
        const QColor keine(Qt::transparent);
        const QColor weiss20(255, 255, 255, 51);
        const QMargins ohne;
        QTest::newRow("eckig, deckend") << QSize(60, 20) << false << QColor(0x1a, 0x1a, 0x2e) << 0.0 << keine << 0
                                        << ohne;
        QTest::newRow("rund, halb durchsichtig") << QSize(90, 30) << false << weiss20 << 12.0 << keine << 0 << ohne;
        QTest::newRow("Kreis") << QSize(52, 52) << false << QColor(255, 255, 255, 56) << 26.0 << keine << 0 << ohne;
        QTest::newRow("flacher Griff") << QSize(38, 4) << false << QColor(255, 255, 255, 110) << 2.0 << keine << 0
                                       << ohne;
        QTest::newRow("Ecken passen nicht")
            << QSize(40, 10) << false << QColor(200, 30, 30) << 6.0 << keine << 0 << ohne;
        QTest::newRow("mit Rand") << QSize(110, 28) << false << QColor(76, 175, 80, 51) << 14.0 << QColor(76, 175, 80)
                                  << 1 << ohne;
        QTest::newRow("breiter Rand ohne Ecken")
            << QSize(50, 24) << false << QColor(30, 30, 200) << 0.0 << QColor(250, 200, 0) << 2 << ohne;
        QTest::newRow("unter einem Text") << QSize(96, 32) << true << weiss20 << 12.0 << keine << 0 << ohne;
        QTest::newRow("Pille mit Innenabstand")
            << QSize() << true << weiss20 << 12.0 << keine << 0 << QMargins(12, 6, 12, 6);
    }
    void wieEinBlatt()
    {
        QFETCH(QSize, groesse);
        QFETCH(bool, label);
        QFETCH(QColor, grund);
        QFETCH(double, radius);
        QFETCH(QColor, rand);
        QFETCH(int, randBreite);
        QFETCH(QMargins, innen);

        std::unique_ptr<QWidget> mitBlatt(bauen(label));
        mitBlatt->setAttribute(Qt::WA_StyledBackground);
        QString blatt = QStringLiteral("background: %1; border-radius: %2px;").arg(StilBlatt::css(grund)).arg(radius);
        if (randBreite > 0)
            blatt += QStringLiteral(" border: %1px solid %2;").arg(randBreite).arg(StilBlatt::css(rand));
        if (!innen.isNull())
            blatt += QStringLiteral(" padding: %1px %2px;").arg(innen.top()).arg(innen.left());
        mitBlatt->setStyleSheet(blatt);

        std::unique_ptr<QWidget> mitUnterlage(bauen(label));
        mitUnterlage->setContentsMargins(innen);
        Unterlage::setzen(mitUnterlage.get(),
                          {.grund = grund, .radius = radius, .rand = rand, .randBreite = randBreite});
        if (groesse.isEmpty()) {
            mitBlatt->ensurePolished();
            QCOMPARE(mitUnterlage->sizeHint(), mitBlatt->sizeHint());
            groesse = mitBlatt->sizeHint();
        }

        QCOMPARE(bild(mitUnterlage.get(), groesse), bild(mitBlatt.get(), groesse));
    }

    // A role is read at each paint: the box takes the colour of the theme in force.
    void folgtDemThema_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void folgtDemThema()
    {
        QFETCH(bool, dunkel);
        QWidget w;
        Unterlage::setzen(&w, {.grund = &AppColors::primary});
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        const QColor erwartet = AppColorsX::colors().primary;
        const QImage b = bild(&w, QSize(20, 20));
        Thema::instanz().anwenden(AppTheme::light());
        QCOMPARE(b.pixelColor(14, 14), erwartet);
    }

    // A second look replaces the first; a widget has one box.
    void neuesAussehen()
    {
        QWidget w;
        Unterlage::setzen(&w, {.grund = QColor(Qt::red)});
        Unterlage::setzen(&w, {.grund = QColor(Qt::blue)});
        QCOMPARE(w.findChildren<Unterlage*>().size(), 1);
        QCOMPARE(bild(&w, QSize(10, 10)).pixelColor(8, 8), QColor(Qt::blue));
        QVERIFY(Unterlage::von(&w));
        QVERIFY(!Unterlage::von(nullptr));
    }
};

QTEST_MAIN(TestUnterlage)
#include "test_unterlage.moc"
