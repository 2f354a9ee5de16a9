// Chips, segmented buttons, check boxes, radio buttons and tool tips as the
// style draws them: state colours, edges, measures, fonts.
#include "FarbeNah.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Chip.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>

using namespace norvana;

namespace stilauswahltest {

const QColor weiss(Qt::white);

// A colour at its opacity over white, as the test pictures show it.
QColor aufWeiss(const QColor& c)
{
    return StilBlatt::ueber(weiss, c, c.alphaF());
}

// A button drawn by its style in the given states (not those of the pointer
// and the focus just then), on white.
QImage knopfBild(QPushButton* k, QStyle::State dazu)
{
    QStyleOptionButton o;
    o.initFrom(k);
    o.text = k->text();
    o.icon = k->icon();
    o.iconSize = k->iconSize();
    o.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    o.state |= k->isChecked() ? QStyle::State_On : QStyle::State_Off;
    o.state |= dazu;
    QImage bild(k->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(weiss);
    QPainter p(&bild);
    p.setFont(k->font());
    k->style()->drawControl(QStyle::CE_PushButton, &o, &p, k);
    return bild;
}

QImage widgetBild(QWidget* w)
{
    QImage bild(w->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(weiss);
    w->render(&bild, {}, {}, QWidget::DrawChildren);
    return bild;
}

// How many pixels show the colour (the full-coverage pixels of a text).
int anzahl(const QImage& bild, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += test::farbeNah(bild.pixelColor(x, y), c);
    return n;
}

// The darkest pixel from the given column on: a text's colour on white.
QColor dunkelstes(const QImage& bild, int ab)
{
    QColor d = weiss;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = ab; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).lightness() < d.lightness())
                d = bild.pixelColor(x, y);
    return d;
}

// The first column from the given one on that is not white.
int ersteTinte(const QImage& bild, int ab)
{
    for (int x = ab; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixelColor(x, y) != weiss)
                return x;
    return -1;
}

QWidget* tippFenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace stilauswahltest

using namespace stilauswahltest;

class TestStilAuswahl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void cleanup()
    {
        Thema::instanz().setzeTextFaktor(1.0);
        Thema::instanz().anwenden(AppTheme::light());
    }

    // Background inside the border, the border's top edge and the label's colour
    // in each state: disabled over everything, checked over pressed over hover.
    void chipZustaende_data()
    {
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        const QColor rand = f.border.darker(112);
        const QColor aus38 = aufWeiss(StilBlatt::mitAlpha(s.onSurface, 0.38));
        const QColor aus12 = aufWeiss(StilBlatt::mitAlpha(s.onSurface, 0.12));
        const int ueber = QStyle::State_MouseOver, gedrueckt = QStyle::State_Sunken, fokus = QStyle::State_HasFocus;
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("oben");
        QTest::addColumn<QColor>("text");
        QTest::newRow("plain") << false << true << 0 << weiss << rand << aufWeiss(s.onSurfaceVariant);
        QTest::newRow("hover") << false << true << ueber << aufWeiss(StilBlatt::mitAlpha(s.onSurfaceVariant, 0.08))
                               << rand << aufWeiss(s.onSurfaceVariant);
        QTest::newRow("pressed") << false << true << (ueber | gedrueckt)
                                 << aufWeiss(StilBlatt::mitAlpha(s.onSurfaceVariant, 0.14)) << rand
                                 << aufWeiss(s.onSurfaceVariant);
        // The keyboard focus is the focus ring along the edge, not another line colour.
        const QColor ring = f.primaryStrong;
        QTest::newRow("focus") << false << true << fokus << weiss << ring << aufWeiss(s.onSurfaceVariant);
        QTest::newRow("checked") << true << true << 0 << s.secondaryContainer << s.secondaryContainer
                                 << s.onSecondaryContainer;
        QTest::newRow("checked hover") << true << true << ueber
                                       << StilBlatt::ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08)
                                       << s.secondaryContainer << s.onSecondaryContainer;
        QTest::newRow("checked pressed") << true << true << gedrueckt << s.secondaryContainer << s.secondaryContainer
                                         << s.onSecondaryContainer;
        QTest::newRow("checked focus") << true << true << fokus << s.secondaryContainer << ring
                                       << s.onSecondaryContainer;
        QTest::newRow("disabled checked") << true << false << 0 << weiss << aus12 << aus38;
        QTest::newRow("disabled pressed focus") << false << false << (gedrueckt | fokus) << weiss << aus12 << aus38;
    }

    void chipZustaende()
    {
        QFETCH(bool, gewaehlt);
        QFETCH(bool, aktiv);
        QFETCH(int, zustand);
        QFETCH(QColor, grund);
        QFETCH(QColor, oben);
        QFETCH(QColor, text);
        Chip chip(QStringLiteral("Alle Termine"), Chip::Art::filter);
        chip.setChecked(gewaehlt);
        chip.setEnabled(aktiv);
        chip.ensurePolished();
        chip.resize(chip.sizeHint());
        Fokusring::setzePerTastatur(zustand & QStyle::State_HasFocus);
        const QImage bild = knopfBild(&chip, QStyle::State(zustand));
        const QColor drin = bild.pixelColor(chip.width() / 2, 3);
        const QColor rand = bild.pixelColor(chip.width() / 2, 0);
        QVERIFY2(test::farbeNah(drin, grund), qPrintable(drin.name() + " != " + grund.name()));
        QVERIFY2(test::farbeNah(rand, oben), qPrintable(rand.name() + " != " + oben.name()));
        QVERIFY2(anzahl(bild, text) >= 5, qPrintable(text.name()));
        Fokusring::setzePerTastatur(false);
    }

    // Joined segments: the left edge only on the first (at 40 high a half
    // circle, antialiased in the middle too), round outer ends, square joints;
    // a segment with the keyboard focus has the focus ring, also where it has no edge.
    void segmentKanten_data()
    {
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        const QColor rand = f.border.darker(115);
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QColor>("linksMitte");
        QTest::addColumn<QColor>("eckeObenLinks");
        QTest::addColumn<QColor>("eckeObenRechts");
        QTest::addColumn<QColor>("drin");
        QTest::addColumn<QColor>("text");
        QTest::newRow("first, checked") << 0 << 0 << rand << weiss << rand << s.secondaryContainer
                                        << s.onSecondaryContainer;
        QTest::newRow("middle, hover") << 1 << int(QStyle::State_MouseOver)
                                       << aufWeiss(StilBlatt::mitAlpha(s.onSurface, 0.08)) << rand << rand
                                       << aufWeiss(StilBlatt::mitAlpha(s.onSurface, 0.08)) << aufWeiss(s.onSurface);
        QTest::newRow("last, pressed") << 2 << int(QStyle::State_Sunken) << weiss << rand << weiss << weiss
                                       << aufWeiss(s.onSurface);
        QTest::newRow("last, focus") << 2 << int(QStyle::State_HasFocus) << f.primaryStrong << rand << weiss << weiss
                                     << aufWeiss(s.onSurface);
    }

    void segmentKanten()
    {
        QFETCH(int, index);
        QFETCH(int, zustand);
        QFETCH(QColor, linksMitte);
        QFETCH(QColor, eckeObenLinks);
        QFETCH(QColor, eckeObenRechts);
        QFETCH(QColor, drin);
        QFETCH(QColor, text);
        SegmentKnoepfe knoepfe;
        for (const char* name : {"Tag", "Woche", "Monat"})
            knoepfe.addSegment(QString::fromLatin1(name));
        knoepfe.resize(360, knoepfe.sizeHint().height());
        knoepfe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&knoepfe));
        QPushButton* k = knoepfe.segment(index);
        Fokusring::setzePerTastatur(zustand & QStyle::State_HasFocus);
        const QImage bild = knopfBild(k, QStyle::State(zustand));
        Fokusring::setzePerTastatur(false);
        const int mitte = k->height() / 2;
        // The ring's round ends leave its straight part short: antialiased there.
        QVERIFY2(test::farbeNah(bild.pixelColor(0, mitte), linksMitte, zustand & QStyle::State_HasFocus ? 24 : 4),
                 qPrintable(bild.pixelColor(0, mitte).name()));
        QVERIFY2(test::farbeNah(bild.pixelColor(0, 0), eckeObenLinks), qPrintable(bild.pixelColor(0, 0).name()));
        QVERIFY2(test::farbeNah(bild.pixelColor(k->width() - 1, 0), eckeObenRechts),
                 qPrintable(bild.pixelColor(k->width() - 1, 0).name()));
        QVERIFY2(test::farbeNah(bild.pixelColor(k->width() / 2, 3), drin),
                 qPrintable(bild.pixelColor(k->width() / 2, 3).name()));
        QVERIFY2(anzahl(bild, text) >= 5, qPrintable(text.name()));
    }

    // Border and padding beside the text, 30 (chips) or 38 (segments) inside
    // the border at least, and that least height as the widget's minimum.
    void knopfMasse_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("seiten");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("chip") << "assist" << 2 + 15 + 15 << 32;
        QTest::newRow("chip with icon") << "icon" << 2 + 7 + 15 << 32;
        QTest::newRow("round chip") << "auswahl" << 2 + 10 + 10 << 32;
        QTest::newRow("first segment") << "erstes" << 2 + 12 + 12 << 40;
        QTest::newRow("middle segment") << "mitte" << 1 + 12 + 12 << 40;
    }

    void knopfMasse()
    {
        QFETCH(QString, art);
        QFETCH(int, seiten);
        QFETCH(int, hoehe);
        SegmentKnoepfe knoepfe;
        Chip chip(QStringLiteral("Heute"), art == QLatin1String("auswahl") ? Chip::Art::auswahl : Chip::Art::assist);
        if (art == QLatin1String("icon"))
            chip.setIconName(QStringLiteral("add"));
        QPushButton* k = &chip;
        if (art == QLatin1String("erstes") || art == QLatin1String("mitte")) {
            knoepfe.addSegment(QStringLiteral("Heute"));
            knoepfe.addSegment(QStringLiteral("Heute"));
            knoepfe.addSegment(QStringLiteral("Heute"));
            k = knoepfe.segment(art == QLatin1String("erstes") ? 0 : 1);
        }
        k->ensurePolished();
        int inhalt = k->fontMetrics().size(Qt::TextShowMnemonic, k->text()).width();
        if (!k->icon().isNull())
            inhalt += k->iconSize().width() + 4;
        QCOMPARE(k->sizeHint(), QSize(inhalt + seiten, hoehe));
        QCOMPARE(k->minimumHeight(), hoehe);
        QCOMPARE(k->font().pixelSize(), 14);
        QCOMPARE(k->font().weight(), QFont::Medium);
    }

    // The label is written in medium 14 px whatever font the widget was given later.
    void chipSchriftBeimMalen()
    {
        Chip chip(QStringLiteral("Anstehend"));
        chip.ensurePolished();
        chip.resize(chip.sizeHint());
        const QImage vorher = knopfBild(&chip, {});
        QFont dick = chip.font();
        dick.setWeight(QFont::ExtraBold);
        dick.setPixelSize(17);
        chip.setFont(dick);
        QCOMPARE(knopfBild(&chip, {}), vorher);
    }

    // Indicator and spacing beside the text and nothing around it; the text
    // starts 12 pixels after the indicator in the label colour of the state,
    // whatever the widget's palette says, at 14 px at the current text size.
    void auswahlfelder_data()
    {
        QTest::addColumn<bool>("rund");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("faktor");
        QTest::newRow("check box") << false << true << "Angaben merken" << 1.0;
        QTest::newRow("check box, disabled") << false << false << "Angaben merken" << 1.0;
        QTest::newRow("check box without text") << false << true << "" << 1.0;
        QTest::newRow("radio button, larger text") << true << true << "Lastschrift" << 1.25;
        QTest::newRow("radio button, disabled") << true << false << "Lastschrift" << 1.0;
    }

    void auswahlfelder()
    {
        QFETCH(bool, rund);
        QFETCH(bool, aktiv);
        QFETCH(QString, text);
        QFETCH(double, faktor);
        Thema::instanz().setzeTextFaktor(faktor);
        QCheckBox kasten(text);
        QRadioButton knopf(text);
        QAbstractButton* feld = rund ? static_cast<QAbstractButton*>(&knopf) : &kasten;
        Typo::anwenden(feld, TextStil{13, QFont::Normal, &AppColors::textSecondary});
        feld->setEnabled(aktiv);
        feld->ensurePolished();
        QCOMPARE(feld->font().pixelSize(), int(std::lround(14 * faktor)));
        const QSize schrift =
            feld->style()->itemTextRect(feld->fontMetrics(), QRect(), Qt::TextShowMnemonic, false, text).size();
        QCOMPARE(feld->sizeHint(), QSize(schrift.width() + 20 + 12, std::max(schrift.height(), 20)));
        if (text.isEmpty())
            return;
        feld->resize(feld->sizeHint());
        const QImage bild = widgetBild(feld);
        QImage soll(bild.size(), QImage::Format_ARGB32_Premultiplied);
        soll.fill(weiss);
        {
            QPainter p(&soll);
            p.setFont(feld->font());
            p.drawText(QRect(QPoint(32, 0), soll.size()), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        QCOMPARE(ersteTinte(bild, 21), ersteTinte(soll, 21));
        const AppColors& f = AppColorsX::colors();
        const QColor tinte = dunkelstes(bild, 21);
        QVERIFY2(test::farbeNah(tinte, aktiv ? f.textPrimary : f.textDisabled), qPrintable(tinte.name()));
    }

    // A radio button takes a click anywhere on it, not only on its indicator and text.
    void radioGanzKlickbar()
    {
        QRadioButton knopf(QStringLiteral("Bar"));
        knopf.resize(300, knopf.sizeHint().height());
        knopf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&knopf));
        QTest::mouseClick(&knopf, Qt::LeftButton, {}, QPoint(290, knopf.height() / 2));
        QVERIFY(knopf.isChecked());
    }

    // A flat tip in the inverse surface, 12 px text at the current text size,
    // 8 and 4 pixels of padding and the label's own margin inside that.
    void tipp_data()
    {
        QTest::addColumn<double>("faktor");
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << 1.0 << false;
        QTest::newRow("dark, larger text") << 1.25 << true;
    }

    void tipp()
    {
        QFETCH(double, faktor);
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        Thema::instanz().setzeTextFaktor(faktor);
        QWidget ziel;
        ziel.resize(200, 100);
        ziel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ziel));
        QToolTip::showText(ziel.mapToGlobal(QPoint(20, 20)), QStringLiteral("Speichern"), &ziel);
        QWidget* t = tippFenster();
        QVERIFY(t);
        QCOMPARE(t->font().pixelSize(), int(std::lround(12 * faktor)));
        QCOMPARE(t->contentsRect(), t->rect().adjusted(8, 4, -8, -4));
        QCOMPARE(static_cast<QLabel*>(t)->margin(), 9);
        const QImage bild = widgetBild(t);
        const QColor grund = AppColorsX::scheme().inverseSurface;
        QCOMPARE(bild.pixelColor(0, 0).rgba(), grund.rgba());
        QCOMPARE(bild.pixelColor(t->width() - 1, t->height() - 1).rgba(), grund.rgba());
        QVERIFY(anzahl(bild, AppColorsX::scheme().onInverseSurface) >= 5);
        QToolTip::hideText();
        delete t;
    }
};

QTEST_MAIN(TestStilAuswahl)
#include "test_stilauswahl.moc"
