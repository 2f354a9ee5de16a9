// The wrapping row layout places each part where the rows, spacings, alignment and
// direction put it; the sizes it asks for follow its options.
#include "toolkit/UmbruchLayout.h"

#include <QTest>
#include <QWidget>

using namespace norvana;

namespace umbruchtest {

// How a part is made: of a fixed size, of a size it would like, or of a fixed area (as
// tall as that area needs at a width).
enum Sorte { fest = 0, frei = 1, flaeche = 2 };

class Teil : public QWidget
{
public:
    Teil(QSize s, bool flaeche) : m_s(s), m_flaeche(flaeche) {}
    QSize sizeHint() const override { return m_s; }
    QSize minimumSizeHint() const override { return {1, 1}; }
    bool hasHeightForWidth() const override { return m_flaeche; }
    int heightForWidth(int breite) const override
    {
        return m_flaeche ? (m_s.width() * m_s.height() + breite - 1) / breite : -1;
    }

private:
    QSize m_s;
    bool m_flaeche;
};

struct Aufbau
{
    QWidget halter;
    UmbruchLayout* layout;
    QList<QWidget*> teile;

    Aufbau(const UmbruchArt& art, const QList<QSize>& groessen, const QList<int>& versteckt, const QList<int>& sorten,
           bool rtl, const QMargins& rand)
        : layout(new UmbruchLayout(art, &halter))
    {
        layout->setContentsMargins(rand);
        if (rtl)
            halter.setLayoutDirection(Qt::RightToLeft);
        for (int i = 0; i < groessen.size(); ++i) {
            const int sorte = sorten.value(i, fest);
            QWidget* w = sorte == fest ? new QWidget : new Teil(groessen[i], sorte == flaeche);
            if (sorte == fest)
                w->setFixedSize(groessen[i]);
            layout->addWidget(w);
            teile << w;
        }
        for (int i : versteckt)
            teile[i]->hide();
        halter.show();
    }
};

} // namespace umbruchtest

using umbruchtest::Aufbau;

class TestUmbruchLayout : public QObject
{
    Q_OBJECT

private slots:
    void orte_data()
    {
        QTest::addColumn<UmbruchArt>("art");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QList<QSize>>("groessen");
        QTest::addColumn<QList<int>>("versteckt");
        QTest::addColumn<QList<int>>("sorten");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QMargins>("rand");
        QTest::addColumn<QList<QRect>>("erwartet");
        QTest::addColumn<int>("hoehe");

        const QList<QSize> drei{{50, 20}, {60, 30}, {40, 10}};
        const UmbruchArt links{.abstand = 8, .zeilenAbstand = 4};
        UmbruchArt mittig = links;
        mittig.ausrichtung = Qt::AlignCenter;
        UmbruchArt rechtsUnten = links;
        rechtsUnten.ausrichtung = Qt::AlignRight | Qt::AlignBottom;
        UmbruchArt ungespiegelt = links;
        ungespiegelt.spiegeln = false;
        UmbruchArt ueberstehend = mittig;
        ueberstehend.einpassen = false;

        QTest::newRow("one row") << links << 200 << drei << QList<int>{} << QList<int>{} << false << QMargins()
                                 << QList<QRect>{{0, 0, 50, 20}, {58, 0, 60, 30}, {126, 0, 40, 10}} << 30;
        // 50 + 8 + 60 = 118 fits in 118, not in 117.
        QTest::newRow("wraps after the second")
            << links << 118 << drei << QList<int>{} << QList<int>{} << false << QMargins()
            << QList<QRect>{{0, 0, 50, 20}, {58, 0, 60, 30}, {0, 34, 40, 10}} << 44;
        QTest::newRow("wraps after the first")
            << links << 117 << drei << QList<int>{} << QList<int>{} << false << QMargins()
            << QList<QRect>{{0, 0, 50, 20}, {0, 24, 60, 30}, {68, 24, 40, 10}} << 54;
        QTest::newRow("rows centred, parts in the middle of their row")
            << mittig << 120 << drei << QList<int>{} << QList<int>{} << false << QMargins()
            << QList<QRect>{{1, 5, 50, 20}, {59, 0, 60, 30}, {40, 34, 40, 10}} << 44;
        QTest::newRow("right and bottom")
            << rechtsUnten << 120 << drei << QList<int>{} << QList<int>{} << false << QMargins()
            << QList<QRect>{{2, 10, 50, 20}, {60, 0, 60, 30}, {80, 34, 40, 10}} << 44;
        QTest::newRow("right to left mirrors")
            << links << 120 << drei << QList<int>{} << QList<int>{} << true << QMargins()
            << QList<QRect>{{70, 0, 50, 20}, {2, 0, 60, 30}, {80, 34, 40, 10}} << 44;
        QTest::newRow("right to left, not mirrored")
            << ungespiegelt << 120 << drei << QList<int>{} << QList<int>{} << true << QMargins()
            << QList<QRect>{{0, 0, 50, 20}, {58, 0, 60, 30}, {0, 34, 40, 10}} << 44;
        QTest::newRow("a hidden part takes no room")
            << links << 120 << drei << QList<int>{0} << QList<int>{} << false << QMargins()
            << QList<QRect>{{}, {0, 0, 60, 30}, {68, 0, 40, 10}} << 30;
        QTest::newRow("all hidden") << links << 120 << drei << QList<int>{0, 1, 2} << QList<int>{} << false
                                    << QMargins() << QList<QRect>{{}, {}, {}} << 0;
        QTest::newRow("margins") << links << 150 << drei << QList<int>{} << QList<int>{} << false
                                 << QMargins(16, 12, 16, 8)
                                 << QList<QRect>{{16, 12, 50, 20}, {74, 12, 60, 30}, {16, 46, 40, 10}} << 64;
        QTest::newRow("too wide: the row's width")
            << links << 100 << QList<QSize>{{150, 20}, {30, 10}} << QList<int>{} << QList<int>{umbruchtest::frei}
            << false << QMargins() << QList<QRect>{{0, 0, 100, 20}, {0, 24, 30, 10}} << 34;
        QTest::newRow("too wide: the height for that width")
            << links << 100 << QList<QSize>{{30, 10}, {200, 10}} << QList<int>{}
            << QList<int>{umbruchtest::fest, umbruchtest::flaeche} << false << QMargins()
            << QList<QRect>{{0, 0, 30, 10}, {0, 14, 100, 20}} << 34;
        // Standing out into the margins: Qt places no part left of its parent.
        QTest::newRow("too wide: stands out of a centred row")
            << ueberstehend << 180 << QList<QSize>{{150, 20}, {30, 10}} << QList<int>{} << QList<int>{} << false
            << QMargins(40, 0, 40, 0) << QList<QRect>{{15, 0, 150, 20}, {75, 24, 30, 10}} << 34;
    }
    void orte()
    {
        QFETCH(UmbruchArt, art);
        QFETCH(int, breite);
        QFETCH(QList<QSize>, groessen);
        QFETCH(QList<int>, versteckt);
        QFETCH(QList<int>, sorten);
        QFETCH(bool, rtl);
        QFETCH(QMargins, rand);
        QFETCH(QList<QRect>, erwartet);
        QFETCH(int, hoehe);

        Aufbau a(art, groessen, versteckt, sorten, rtl, rand);
        QCOMPARE(a.layout->heightForWidth(breite), hoehe);
        a.layout->setGeometry(QRect(0, 0, breite, hoehe));
        for (int i = 0; i < erwartet.size(); ++i)
            if (!versteckt.contains(i))
                QCOMPARE(a.teile[i]->geometry(), erwartet[i]);
    }

    void groessen_data()
    {
        QTest::addColumn<UmbruchArt>("art");
        QTest::addColumn<QList<int>>("versteckt");
        QTest::addColumn<QMargins>("rand");
        QTest::addColumn<QSize>("vorschlag");
        QTest::addColumn<QSize>("mindestens");

        const UmbruchArt art{.abstand = 8, .zeilenAbstand = 4};
        UmbruchArt gekappt = art;
        gekappt.teilBreiteHoechstens = 55;
        UmbruchArt klein = art;
        klein.eineZeile = false;
        UmbruchArt breitester = art;
        breitester.breitesterTeil = true;

        QTest::newRow("one row, the largest part")
            << art << QList<int>{} << QMargins() << QSize(166, 30) << QSize(60, 30);
        QTest::newRow("with margins") << art << QList<int>{} << QMargins(16, 12, 16, 8) << QSize(198, 50)
                                      << QSize(92, 50);
        QTest::newRow("hidden parts left out") << art << QList<int>{1} << QMargins() << QSize(98, 20) << QSize(50, 20);
        QTest::newRow("parts' widths capped")
            << gekappt << QList<int>{} << QMargins() << QSize(166, 30) << QSize(55, 30);
        QTest::newRow("asks for its minimum") << klein << QList<int>{} << QMargins() << QSize(60, 30) << QSize(60, 30);
        // At 60 each part has a row of its own: 20 + 4 + 30 + 4 + 10.
        QTest::newRow("the widest part's rows")
            << breitester << QList<int>{} << QMargins() << QSize(166, 30) << QSize(60, 68);
    }
    void groessen()
    {
        QFETCH(UmbruchArt, art);
        QFETCH(QList<int>, versteckt);
        QFETCH(QMargins, rand);
        QFETCH(QSize, vorschlag);
        QFETCH(QSize, mindestens);

        Aufbau a(art, {{50, 20}, {60, 30}, {40, 10}}, versteckt, {}, false, rand);
        QCOMPARE(a.layout->sizeHint(), vorschlag);
        QCOMPARE(a.layout->minimumSize(), mindestens);
    }

    // Taking a part out hands it over; the layout deletes the items it still holds.
    void teileNehmen()
    {
        Aufbau a(UmbruchArt{}, {{10, 10}, {20, 10}}, {}, {}, false, {});
        QCOMPARE(a.layout->count(), 2);
        QLayoutItem* erstes = a.layout->takeAt(0);
        QVERIFY(erstes && erstes->widget() == a.teile[0]);
        delete erstes;
        QCOMPARE(a.layout->count(), 1);
        QCOMPARE(a.layout->itemAt(0)->widget(), a.teile[1]);
        QVERIFY(!a.layout->takeAt(5));
        QVERIFY(!a.layout->itemAt(-1));
    }
};

QTEST_MAIN(TestUmbruchLayout)
#include "test_umbruchlayout.moc"
