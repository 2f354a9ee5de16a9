#include "support/FakeUhr.h"
#include "FarbeNah.h"
#include "toolkit/Fokusring.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "toolkit/ZeilenListe.h"
#include "utils/AppColorsX.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineF>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace norvana;

namespace stillistentest {

const QColor kSeite(200, 230, 200); // the page behind the building blocks

// c at its opacity over an opaque ground, as a painter blends it.
QColor darueber(const QColor& grund, const QColor& c)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(float(grund.redF() * (1 - a) + c.redF() * a),
                            float(grund.greenF() * (1 - a) + c.greenF() * a),
                            float(grund.blueF() * (1 - a) + c.blueF() * a));
}

int abstand(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QString farbText(const QColor& ist, const QColor& soll)
{
    return ist.name() + QStringLiteral(" != ") + soll.name();
}

// The pixel of r that stands out most from the ground: the core of the text drawn there.
QColor textFarbe(const QImage& bild, const QRect& r, const QColor& grund)
{
    QColor best = grund;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const QColor c = bild.pixelColor(x, y); abstand(c, grund) > abstand(best, grund))
                best = c;
    return best;
}

// The first column of r, from the left, that differs from the ground.
int ersteSpalte(const QImage& bild, const QRect& r, const QColor& grund)
{
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (abstand(bild.pixelColor(x, y), grund) > 40)
                return x;
    return -1;
}

// A shown window on the page colour holding one building block.
std::unique_ptr<QWidget> fenster(QWidget* inhalt, QSize groesse)
{
    auto w = std::make_unique<QWidget>();
    auto* l = new QVBoxLayout(w.get());
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(inhalt);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kSeite);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->resize(groesse);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

QImage bild(QWidget* w, QWidget::RenderFlags wie = QWidget::DrawChildren | QWidget::DrawWindowBackground)
{
    QImage b(w->size(), QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::magenta);
    w->render(&b, {}, {}, wie);
    return b;
}

void darueberFahren(QWidget* ziel, QPoint pos)
{
    QTest::mouseMove(ziel, pos);
    QApplication::processEvents();
    QTest::mouseMove(ziel, pos + QPoint(1, 0));
    QApplication::processEvents();
}

} // namespace stillistentest

using namespace stillistentest;

// The look of lists, tabs, menus, sliders and progress bars, with the application's
// sheet and without it (the style alone must give the same).
class TestStilListen : public QObject
{
    Q_OBJECT

private:
    static void mitBlatt(bool ja)
    {
        if (ja)
            Thema::instanz().anwenden(AppTheme::light());
        else
            qApp->setStyleSheet(QString());
    }
    static void beideWege() { QTest::addColumn<bool>("blatt"); }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        // The look without the focus ring, which a control a shown window focuses would draw
        // before any pointer input.
        Fokusring::setzePerTastatur(false);
    }

    void cleanup()
    {
        Thema::instanz().setzeTextFaktor(1.0);
        mitBlatt(true);
    }

    // A list row: its background in each state, its text colour and where its text
    // starts (only a row in a state of its own is laid out with the row padding).
    void zeilen_data()
    {
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        const QColor ueber = darueber(f.surface, StilBlatt::mitAlpha(s.onSurface, 0.06));
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("ueberZeile");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("eingerueckt");
        for (bool blatt : {true, false}) {
            const char* weg = blatt ? " (sheet)" : " (style alone)";
            QTest::newRow(qPrintable(QStringLiteral("plain") + weg))
                << blatt << 0 << 2 << f.surface << f.textPrimary << false;
            QTest::newRow(qPrintable(QStringLiteral("hovered") + weg))
                << blatt << 2 << 2 << ueber << f.textPrimary << true;
            QTest::newRow(qPrintable(QStringLiteral("selected") + weg))
                << blatt << 1 << 2 << s.secondaryContainer << s.onSecondaryContainer << true;
            QTest::newRow(qPrintable(QStringLiteral("selected and hovered") + weg))
                << blatt << 1 << 1 << s.secondaryContainer << s.onSecondaryContainer << true;
        }
    }

    void zeilen()
    {
        QFETCH(bool, blatt);
        QFETCH(int, zeile);
        QFETCH(int, ueberZeile);
        QFETCH(QColor, grund);
        QFETCH(QColor, text);
        QFETCH(bool, eingerueckt);
        mitBlatt(blatt);
        auto* liste = new QListWidget;
        liste->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
        liste->setCurrentRow(1);
        const auto w = fenster(liste, {240, 200});
        darueberFahren(liste->viewport(), liste->visualItemRect(liste->item(ueberZeile)).center());
        const QRect r =
            liste->visualItemRect(liste->item(zeile)).translated(liste->viewport()->mapTo(w.get(), QPoint()));
        QCOMPARE(r.height(), 40);
        const QImage b = bild(w.get());
        const QColor ist = b.pixelColor(r.right() - 4, r.top() + 3);
        QVERIFY2(test::farbeNah(ist, grund), qPrintable(farbText(ist, grund)));
        const QColor schrift = textFarbe(b, r, grund);
        QVERIFY2(test::farbeNah(schrift, text, 24), qPrintable(farbText(schrift, text)));
        const int links = ersteSpalte(b, r, grund) - r.left();
        QVERIFY2(eingerueckt ? links >= 8 + 3 : links < 8, qPrintable(QString::number(links)));
    }

    // A tree paints a row under its branches and its cells: a hovered row is coloured
    // once beside the cell and twice under it, as the sheet's row and cell rules did.
    void baumZeileUeberDenZweigen_data()
    {
        beideWege();
        QTest::newRow("sheet") << true;
        QTest::newRow("style alone") << false;
    }

    void baumZeileUeberDenZweigen()
    {
        QFETCH(bool, blatt);
        mitBlatt(blatt);
        const AppColors& f = AppColorsX::colors();
        const QColor schicht = StilBlatt::mitAlpha(AppColorsX::scheme().onSurface, 0.06);
        auto* baum = new QTreeWidget;
        baum->setHeaderHidden(true);
        auto* oben = new QTreeWidgetItem(baum, {QStringLiteral("Gruppe")});
        auto* kind = new QTreeWidgetItem(oben, {QStringLiteral("Kind")});
        baum->expandAll();
        const auto w = fenster(baum, {240, 200});
        const QRect zelle = baum->visualItemRect(kind);
        darueberFahren(baum->viewport(), zelle.center());
        const QPoint vp = baum->viewport()->mapTo(w.get(), QPoint());
        const QImage b = bild(w.get());
        const QColor zweig = b.pixelColor(vp + QPoint(2, zelle.top() + 3));
        const QColor inZelle = b.pixelColor(vp + QPoint(zelle.right() - 4, zelle.top() + 3));
        QVERIFY2(test::farbeNah(zweig, darueber(f.surface, schicht)),
                 qPrintable(farbText(zweig, darueber(f.surface, schicht))));
        const QColor zweimal = darueber(darueber(f.surface, schicht), schicht);
        QVERIFY2(test::farbeNah(inZelle, zweimal), qPrintable(farbText(inZelle, zweimal)));
    }

    // Lists and tables have no frame and the surface behind their rows; a painted-row
    // list shows the page through; the colours delegates read are the lists'.
    void listenFlaeche_data()
    {
        const AppColors& f = AppColorsX::colors();
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QColor>("leer");
        for (bool blatt : {true, false}) {
            const char* weg = blatt ? " (sheet)" : " (style alone)";
            QTest::newRow(qPrintable(QStringLiteral("list") + weg)) << blatt << "liste" << f.surface;
            QTest::newRow(qPrintable(QStringLiteral("table") + weg)) << blatt << "tabelle" << f.surface;
            QTest::newRow(qPrintable(QStringLiteral("painted rows") + weg)) << blatt << "zeilen" << kSeite;
        }
    }

    void listenFlaeche()
    {
        QFETCH(bool, blatt);
        QFETCH(QString, art);
        QFETCH(QColor, leer);
        mitBlatt(blatt);
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        QAbstractItemView* liste = nullptr;
        if (art == QLatin1String("liste")) {
            auto* l = new QListWidget;
            l->addItem(QStringLiteral("Eins"));
            liste = l;
        } else if (art == QLatin1String("tabelle")) {
            auto* t = new QTableWidget(1, 1);
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            liste = t;
        } else {
            auto* z = new ZeilenListe;
            z->setModel(new QStandardItemModel(z));
            liste = z;
        }
        const auto w = fenster(liste, {240, 200});
        QCOMPARE(liste->frameWidth(), 0);
        QCOMPARE(liste->font().pixelSize(), 14);
        const QImage b = bild(w.get());
        // Just inside the list's edge (no frame) and below its rows.
        for (const QPoint& p : {QPoint(10, 188), QPoint(229, 120)}) {
            const QColor ist = b.pixelColor(p);
            QVERIFY2(test::farbeNah(ist, leer), qPrintable(farbText(ist, leer)));
        }
        const QPalette pal = liste->palette();
        QCOMPARE(pal.color(QPalette::Text).rgba(), f.textPrimary.rgba());
        QCOMPARE(pal.color(QPalette::Highlight).rgba(), s.secondaryContainer.rgba());
        QCOMPARE(pal.color(QPalette::HighlightedText).rgba(), s.onSecondaryContainer.rgba());
    }

    // A table's header section: its background, the line under it, its text and height.
    void kopfzeile_data()
    {
        beideWege();
        QTest::newRow("sheet") << true;
        QTest::newRow("style alone") << false;
    }

    void kopfzeile()
    {
        QFETCH(bool, blatt);
        mitBlatt(blatt);
        const AppColors& f = AppColorsX::colors();
        auto* t = new QTableWidget(2, 2);
        t->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
        t->verticalHeader()->hide();
        const auto w = fenster(t, {300, 200});
        QHeaderView* kopf = t->horizontalHeader();
        QFont mittel = kopf->font();
        mittel.setWeight(QFont::Medium);
        const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        // The common contents, then 8 above and below and the 1-pixel line.
        QCOMPARE(kopf->height(), QFontMetrics(mittel).height() + 2 * rand + 2 * 8 + 1);
        const QPoint o = kopf->viewport()->mapTo(w.get(), QPoint());
        const QRect abschnitt(o, QSize(kopf->sectionSize(0), kopf->height()));
        const QImage b = bild(w.get());
        QVERIFY(test::farbeNah(b.pixelColor(abschnitt.topLeft() + QPoint(3, 3)), f.surfaceVariant));
        QVERIFY(test::farbeNah(b.pixelColor(abschnitt.left() + 3, abschnitt.bottom()), f.border));
        const QColor text = textFarbe(b, abschnitt.adjusted(12, 8, -12, -9), f.surfaceVariant);
        QVERIFY2(test::farbeNah(text, f.textSecondary, 24), qPrintable(farbText(text, f.textSecondary)));
        // The text starts after the 12-pixel padding.
        QVERIFY(ersteSpalte(b, abschnitt.adjusted(0, 8, 0, -9), f.surfaceVariant) - abschnitt.left() >= 12);
    }

    // Text sizes follow the text size factor: lists and menus in the 14-pixel size,
    // tabs in medium weight.
    void schriftFolgtDemFaktor()
    {
        Thema::instanz().setzeTextFaktor(1.25);
        const int px = int(std::lround(14 * 1.25));
        QListWidget liste;
        liste.ensurePolished();
        QCOMPARE(liste.font().pixelSize(), px);
        QTabBar leiste;
        leiste.ensurePolished();
        QCOMPARE(leiste.font().pixelSize(), px);
        QCOMPARE(leiste.font().weight(), QFont::Medium);
        QMenu menue;
        menue.ensurePolished();
        QCOMPARE(menue.font().pixelSize(), px);
    }

    // Tabs: 45 high plus the 3-pixel line, 16 to each side of the text, the background,
    // text colour and line of each state.
    void reiter_data()
    {
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        const QColor ueber = darueber(kSeite, StilBlatt::mitAlpha(s.onSurface, 0.06));
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<int>("reiter");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("linie");
        for (bool blatt : {true, false}) {
            const char* weg = blatt ? " (sheet)" : " (style alone)";
            QTest::newRow(qPrintable(QStringLiteral("chosen") + weg)) << blatt << 0 << kSeite << s.primary << s.primary;
            QTest::newRow(qPrintable(QStringLiteral("hovered") + weg)) << blatt << 1 << ueber << f.textPrimary << ueber;
            QTest::newRow(qPrintable(QStringLiteral("plain") + weg))
                << blatt << 2 << kSeite << f.textSecondary << kSeite;
            QTest::newRow(qPrintable(QStringLiteral("disabled") + weg))
                << blatt << 3 << kSeite << f.textDisabled << kSeite;
        }
    }

    void reiter()
    {
        QFETCH(bool, blatt);
        QFETCH(int, reiter);
        QFETCH(QColor, grund);
        QFETCH(QColor, text);
        QFETCH(QColor, linie);
        mitBlatt(blatt);
        auto* leiste = new QTabBar;
        leiste->setExpanding(false);
        for (const char* name : {"Konto", "Geräte", "Dokumente", "Gesperrt"})
            leiste->addTab(QString::fromUtf8(name));
        leiste->setTabEnabled(3, false);
        const auto w = fenster(leiste, {560, 100});
        darueberFahren(leiste, leiste->tabRect(1).center());
        QFont mittel = leiste->font();
        mittel.setWeight(QFont::Medium);
        const QRect r = leiste->tabRect(reiter);
        QCOMPARE(r.height(), 45 + 3);
        QCOMPARE(r.width(), QFontMetrics(mittel).size(Qt::TextShowMnemonic, leiste->tabText(reiter)).width() + 2 * 16);
        const QRect drin = r.translated(leiste->mapTo(w.get(), QPoint()));
        const QImage b = bild(w.get());
        QVERIFY2(test::farbeNah(b.pixelColor(drin.topLeft() + QPoint(3, 3)), grund),
                 qPrintable(farbText(b.pixelColor(drin.topLeft() + QPoint(3, 3)), grund)));
        for (int y : {drin.bottom(), drin.bottom() - 2})
            QVERIFY2(test::farbeNah(b.pixelColor(drin.left() + 3, y), linie),
                     qPrintable(farbText(b.pixelColor(drin.left() + 3, y), linie)));
        QVERIFY(test::farbeNah(b.pixelColor(drin.left() + 3, drin.bottom() - 3), grund));
        const QColor schrift = textFarbe(b, drin.adjusted(16, 0, -16, -3), grund);
        QVERIFY2(test::farbeNah(schrift, text, 24), qPrintable(farbText(schrift, text)));
    }

    // A tab bar too narrow for its tabs: its scroll buttons show no background, only their
    // chevron in the middle (the member sees where the bar scrolls); the hovered one a round
    // light layer under it.
    void reiterSchieber_data()
    {
        beideWege();
        QTest::newRow("sheet") << true;
        QTest::newRow("style alone") << false;
    }

    void reiterSchieber()
    {
        QFETCH(bool, blatt);
        mitBlatt(blatt);
        auto* leiste = new QTabBar;
        leiste->setExpanding(false);
        leiste->setUsesScrollButtons(true);
        for (const char* name : {"Konto", "Geräte", "Dokumente", "Gesperrt"})
            leiste->addTab(QString::fromUtf8(name));
        const auto w = fenster(leiste, {200, 100});
        const QList<QToolButton*> knoepfe = leiste->findChildren<QToolButton*>();
        QCOMPARE(knoepfe.size(), 2);
        // The right one can scroll (the left one is at the start, its chevron dimmed).
        QToolButton* rechts = leiste->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
        QVERIFY(rechts && rechts->isEnabled());
        darueberFahren(rechts, rechts->rect().center());
        for (QToolButton* k : knoepfe) {
            QVERIFY(k->isVisible());
            QVERIFY(k->width() >= 36);
            const QImage b = bild(k, QWidget::DrawChildren);
            const QPointF mitte = QRectF(b.rect()).center();
            const double kreis = std::min(b.width(), b.height()) / 2.0;
            // The ground inside: the layer, or nothing.
            const QColor innen = b.pixelColor(int(mitte.x()), int(mitte.y() - kreis + 4));
            int pfeil = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const QColor c = b.pixelColor(x, y);
                    if (QLineF(mitte, QPointF(x + 0.5, y + 0.5)).length() > kreis)
                        QVERIFY2(c == QColor(Qt::magenta),
                                 qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name())));
                    else if (std::abs(x + 0.5 - mitte.x()) <= 10 && std::abs(y + 0.5 - mitte.y()) <= 10)
                        pfeil += std::abs(c.red() - innen.red()) + std::abs(c.green() - innen.green())
                                     + std::abs(c.blue() - innen.blue())
                                 > 120;
                }
            QVERIFY2(pfeil >= 10, qPrintable(QStringLiteral("%1: %2 chevron pixels").arg(k->objectName()).arg(pfeil)));
            QCOMPARE(innen != QColor(Qt::magenta), k == rechts);
        }
    }

    // Menus: the surface in a 1-pixel border, 8 above and below the items; items padded
    // 10 high, 16 to the left, the chosen one on the hover layer, the disabled one in
    // the disabled colour; an icon at the item's left edge; the separator a line in 17.
    void menue_data()
    {
        beideWege();
        QTest::newRow("sheet") << true;
        QTest::newRow("style alone") << false;
    }

    void menue()
    {
        QFETCH(bool, blatt);
        mitBlatt(blatt);
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        QMenu menue;
        QAction* symbol = menue.addAction(MaterialIcons::icon(QStringLiteral("folder"), FarbRolle(f.primary)),
                                          QStringLiteral("Öffnen"));
        QAction* gewaehlt = menue.addAction(QStringLiteral("Speichern"));
        QAction* trenner = menue.addSeparator();
        QAction* aus = menue.addAction(QStringLiteral("Gesperrt"));
        aus->setEnabled(false);
        menue.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menue));
        menue.setActiveAction(gewaehlt);
        QApplication::processEvents();
        QCOMPARE(menue.font().pixelSize(), 14);
        const QRect a = menue.actionGeometry(gewaehlt);
        QCOMPARE(a.top(), menue.actionGeometry(symbol).bottom() + 1);
        QCOMPARE(menue.actionGeometry(symbol).top(), 1 + 8);
        QCOMPARE(a.height(), menue.fontMetrics().height() + 2 * 10);
        QCOMPARE(menue.actionGeometry(trenner).height(), 1 + 2 * 8);
        const QImage b = bild(&menue);
        QVERIFY(test::farbeNah(b.pixelColor(0, b.height() / 2), f.border));
        QVERIFY(test::farbeNah(b.pixelColor(b.width() / 2, 0), f.border));
        QVERIFY(test::farbeNah(b.pixelColor(b.width() / 2, 4), f.surface));
        const QColor hover = StilBlatt::ueber(f.surface, s.onSurface, 0.08);
        QVERIFY(test::farbeNah(b.pixelColor(a.left() + 2, a.top() + 2), hover));
        const QRect t = menue.actionGeometry(trenner);
        QVERIFY(test::farbeNah(b.pixelColor(t.center().x(), t.top() + 8), f.border));
        QVERIFY(test::farbeNah(b.pixelColor(t.center().x(), t.top() + 7), f.surface));
        const QRect ausText = menue.actionGeometry(aus).adjusted(16, 10, 0, -10);
        const QColor grau = textFarbe(b, ausText, f.surface);
        QVERIFY2(test::farbeNah(grau, f.textDisabled, 24), qPrintable(farbText(grau, f.textDisabled)));
        QVERIFY(ersteSpalte(b, menue.actionGeometry(gewaehlt).adjusted(0, 10, 0, -10), hover) >= 1 + 16);
        const int symbolLinks = ersteSpalte(b, menue.actionGeometry(symbol), f.surface);
        QVERIFY2(symbolLinks >= 1 && symbolLinks < 1 + 4, qPrintable(QString::number(symbolLinks)));
    }

    // A horizontal slider: the 4-pixel groove, the part before the handle in the primary
    // colour, the round 20-pixel handle; hovered and disabled colours.
    void regler_data()
    {
        const FarbSchema& s = AppColorsX::scheme();
        const QColor aus = darueber(kSeite, StilBlatt::mitAlpha(s.onSurface, 0.38));
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QColor>("davor");
        QTest::addColumn<QColor>("danach");
        QTest::addColumn<QColor>("griff");
        for (bool blatt : {true, false}) {
            const char* weg = blatt ? " (sheet)" : " (style alone)";
            QTest::newRow(qPrintable(QStringLiteral("plain") + weg))
                << blatt << "" << s.primary << s.secondaryContainer << s.primary;
            QTest::newRow(qPrintable(QStringLiteral("hovered") + weg))
                << blatt << "ueber" << s.primary << s.secondaryContainer
                << StilBlatt::ueber(s.primary, s.onPrimary, 0.12);
            // The part before the handle lies on the groove, both see-through.
            QTest::newRow(qPrintable(QStringLiteral("disabled") + weg))
                << blatt << "aus" << darueber(aus, StilBlatt::mitAlpha(s.onSurface, 0.38)) << aus << aus;
        }
    }

    void regler()
    {
        QFETCH(bool, blatt);
        QFETCH(QString, zustand);
        QFETCH(QColor, davor);
        QFETCH(QColor, danach);
        QFETCH(QColor, griff);
        mitBlatt(blatt);
        auto* regler = new QSlider(Qt::Horizontal);
        regler->setRange(0, 100);
        regler->setValue(50);
        regler->setEnabled(zustand != QLatin1String("aus"));
        const auto w = fenster(regler, {260, 60});
        QStyleOptionSlider o;
        o.initFrom(regler);
        o.orientation = Qt::Horizontal;
        o.minimum = 0;
        o.maximum = 100;
        o.sliderPosition = o.sliderValue = 50;
        o.subControls = QStyle::SC_All;
        const QRect rinne = regler->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, regler);
        const QRect knopf = regler->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, regler);
        QCOMPARE(rinne.height(), 4);
        QVERIFY(std::abs(rinne.center().y() - regler->rect().center().y()) <= 1);
        QCOMPARE(knopf.size(), QSize(20, 20));
        QCOMPARE(knopf.center().y(), rinne.center().y());
        // The pointer stays where an earlier case left it: over the handle or beside the slider.
        if (zustand == QLatin1String("ueber"))
            darueberFahren(regler, knopf.center());
        else
            darueberFahren(w.get(), QPoint(2, 2));
        const QPoint o2 = regler->mapTo(w.get(), QPoint());
        const QImage b = bild(w.get());
        const int mitte = o2.y() + rinne.center().y();
        QVERIFY2(test::farbeNah(b.pixelColor(o2.x() + rinne.left() + 4, mitte), davor),
                 qPrintable(farbText(b.pixelColor(o2.x() + rinne.left() + 4, mitte), davor)));
        QVERIFY2(test::farbeNah(b.pixelColor(o2.x() + rinne.right() - 4, mitte), danach),
                 qPrintable(farbText(b.pixelColor(o2.x() + rinne.right() - 4, mitte), danach)));
        QVERIFY2(test::farbeNah(b.pixelColor(o2 + knopf.center() + QPoint(0, 6)), griff),
                 qPrintable(farbText(b.pixelColor(o2 + knopf.center() + QPoint(0, 6)), griff)));
        // Round: the corner of the handle's square shows the page.
        QVERIFY(test::farbeNah(b.pixelColor(o2 + knopf.topLeft() + QPoint(1, 1)), kSeite));
    }

    // A plain progress bar: 4 high, the chunk in the primary colour up to the value on
    // the container colour, no text even when the bar would show it.
    void balken_data()
    {
        beideWege();
        QTest::newRow("sheet") << true;
        QTest::newRow("style alone") << false;
    }

    void balken()
    {
        QFETCH(bool, blatt);
        mitBlatt(blatt);
        const FarbSchema& s = AppColorsX::scheme();
        auto* balken = new QProgressBar;
        balken->setRange(0, 100);
        balken->setValue(50);
        balken->setTextVisible(true);
        const auto w = fenster(balken, {260, 60});
        QCOMPARE(balken->height(), 4);
        QCOMPARE(balken->minimumHeight(), 4);
        QCOMPARE(balken->maximumHeight(), 4);
        // Without the widget's own background: the bar draws its groove itself.
        const QImage b = bild(balken, QWidget::DrawChildren);
        for (int y = 0; y < 4; ++y) {
            for (int x = 3; x < b.width() - 3; ++x) {
                const QColor soll = x < b.width() / 2 - 2   ? s.primary
                                    : x > b.width() / 2 + 2 ? s.secondaryContainer
                                                            : QColor();
                if (soll.isValid())
                    QVERIFY2(test::farbeNah(b.pixelColor(x, y), soll),
                             qPrintable(QStringLiteral("%1,%2 ").arg(x).arg(y) + farbText(b.pixelColor(x, y), soll)));
            }
        }
    }

    // A busy bar runs a half-wide piece along itself, 8 pixels a step, 30 steps a second,
    // on the program's clock.
    void balkenLaeuft()
    {
        test::FakeUhr uhr;
        const FarbSchema& s = AppColorsX::scheme();
        auto* balken = new QProgressBar;
        balken->setRange(0, 0);
        const auto w = fenster(balken, {300, 60});
        const int breite = balken->width();
        QVERIFY(30 * 8 % breite != 0);
        auto stueckAnfang = [&] {
            const QImage b = bild(balken);
            auto imStueck = [&](int x) {
                const QColor c = b.pixelColor((x + breite) % breite, 2);
                return abstand(c, s.primary) < abstand(c, s.secondaryContainer);
            };
            for (int x = 0; x < breite; ++x)
                if (imStueck(x) && !imStueck(x - 1))
                    return x;
            return -1;
        };
        QCOMPARE(stueckAnfang(), 0);
        uhr.vorspulen(1000);
        QCOMPARE(stueckAnfang(), 30 * 8 % breite);
    }
};

QTEST_MAIN(TestStilListen)
#include "test_stillisten.moc"
