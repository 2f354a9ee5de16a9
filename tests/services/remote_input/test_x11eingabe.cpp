#include "services/remote_input/X11Eingabe.h"

#include <QTest>

using namespace norvana;
namespace xe = norvana::x11eingabe;

using Klicks = QList<QPair<int, int>>;

class TestX11Eingabe : public QObject
{
    Q_OBJECT
private slots:
    void punkt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRect>("bereich");
        QTest::addColumn<QPoint>("erwartet");
        const QRect primaer(0, 0, 1920, 1080);
        const QRect zweiter(1920, 0, 1280, 1024);
        QTest::newRow("clamped to the edges") << 1.5 << -0.2 << primaer << QPoint(1919, 0);
        QTest::newRow("middle") << 0.5 << 0.5 << primaer << QPoint(960, 540);
        QTest::newRow("second screen, top left") << 0.0 << 0.0 << zweiter << QPoint(1920, 0);
        QTest::newRow("second screen, bottom right") << 1.0 << 1.0 << zweiter << QPoint(3199, 1023);
    }
    void punkt()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRect, bereich);
        QTEST(xe::punkt(x, y, bereich), "erwartet");
    }

    void knopf()
    {
        QCOMPARE(xe::knopf(0), 1);
        QCOMPARE(xe::knopf(1), 2);
        QCOMPARE(xe::knopf(2), 3);
        QCOMPARE(xe::knopf(7), 1);
    }

    void rad_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<Klicks>("erwartet");
        QTest::newRow("down three notches") << 0.0 << 120.0 << Klicks{{5, 3}};
        QTest::newRow("up, small turns one notch") << 0.0 << -1.0 << Klicks{{4, 1}};
        QTest::newRow("clamped") << 0.0 << 20000.0 << Klicks{{5, 273}};
        QTest::newRow("nothing") << 0.0 << 0.0 << Klicks{};
        QTest::newRow("both: vertical first") << -40.0 << 40.0 << Klicks{{5, 1}, {6, 1}};
        QTest::newRow("right") << 80.0 << 0.0 << Klicks{{7, 2}};
    }
    void rad()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        Klicks klicks;
        for (const auto& [knopf, anzahl] : xe::rad(dx, dy))
            klicks.append({knopf, anzahl});
        QTEST(klicks, "erwartet");
    }

    void tasten_data()
    {
        QTest::addColumn<int>("hid");
        QTest::addColumn<int>("keysym");
        QTest::newRow("a on page 7") << 458756 << int('a');
        QTest::newRow("z") << 29 << int('z');
        QTest::newRow("0") << 39 << int('0');
        QTest::newRow("Enter") << 40 << 0xff0d;
        QTest::newRow("F1") << 58 << 0xffbe;
        QTest::newRow("keypad 9") << 97 << 0xffb9;
        QTest::newRow("right Alt") << 230 << 0xffea;
        QTest::newRow("hash has none") << 50 << 0;
        QTest::newRow("page 12 has none") << ((12 << 16) | 4) << 0;
    }
    void tasten()
    {
        QFETCH(int, hid);
        QFETCH(int, keysym);
        QCOMPARE(int(xe::tastenKeysym(hid).value_or(0)), keysym);
    }

    void zeichen()
    {
        QCOMPARE(xe::zeichenKeysym(U'#'), 0x23u);
        QCOMPARE(xe::zeichenKeysym(U'ä'), 0xe4u);
        QCOMPARE(xe::zeichenKeysym(U'€'), 0x010020acu);
        QCOMPARE(xe::zeichenKeysym(U'\U0001F600'), 0x0101F600u);
    }
};

QTEST_GUILESS_MAIN(TestX11Eingabe)
#include "test_x11eingabe.moc"
