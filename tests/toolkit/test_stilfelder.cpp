#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyleOption>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace norvana;

namespace stilfeldertest {

const QColor kGrund(255, 0, 255); // what lies behind a drawn field

// A widget of the kind the rows name, with its properties.
std::unique_ptr<QWidget> bauen(const QString& art, const QString& feld = {}, bool nurLesen = false)
{
    std::unique_ptr<QWidget> w;
    if (art == QLatin1String("zeile"))
        w = std::make_unique<QLineEdit>();
    else if (art == QLatin1String("auswahl"))
        w = std::make_unique<QComboBox>();
    else if (art == QLatin1String("text"))
        w = std::make_unique<QPlainTextEdit>();
    else if (art == QLatin1String("reich"))
        w = std::make_unique<QTextEdit>();
    else if (art == QLatin1String("dreh"))
        w = std::make_unique<QSpinBox>();
    if (!feld.isEmpty())
        w->setProperty("feld", feld);
    if (nurLesen)
        w->setProperty("nurLesen", true);
    return w;
}

bool nah(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2 && std::abs(a.alpha() - b.alpha()) <= 2;
}

// A colour as it lands on another.
QColor auf(const QColor& unten, const QColor& oben)
{
    QImage bild(1, 1, QImage::Format_ARGB32);
    bild.fill(unten);
    QPainter(&bild).fillRect(bild.rect(), oben);
    return bild.pixelColor(0, 0);
}

QString hex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

} // namespace stilfeldertest

using namespace stilfeldertest;

class TestStilFelder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    // The box the style draws for a field in each state: inside, on the top
    // edge's middle (twice for the 2-pixel focus border) and in the corner.
    void kasten_data()
    {
        const AppColors& f = AppColorsX::colors();
        const QColor dunkel(0x28, 0x28, 0x28);
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QColor>("innen");
        QTest::addColumn<QColor>("rand");
        QTest::addColumn<QColor>("ecke");
        const int an = QStyle::State_Enabled;
        const int ueber = an | QStyle::State_MouseOver;
        const int fokus = an | QStyle::State_HasFocus;
        QTest::newRow("line edit") << "zeile"
                                   << "" << false << an << f.inputFill << f.border << kGrund;
        QTest::newRow("line edit hovered") << "zeile"
                                           << "" << false << ueber << f.inputFill << f.textSecondary << kGrund;
        QTest::newRow("line edit focused") << "zeile"
                                           << "" << false << fokus << f.inputFill << f.primary << kGrund;
        QTest::newRow("line edit disabled") << "zeile"
                                            << "" << false << 0 << f.inputFill << f.borderSubtle << kGrund;
        QTest::newRow("disabled, under the mouse")
            << "zeile"
            << "" << false << int(QStyle::State_MouseOver) << f.inputFill << f.borderSubtle << kGrund;
        QTest::newRow("read only") << "zeile"
                                   << "" << true << an << f.surfaceVariant << f.border << kGrund;
        QTest::newRow("inner editor") << "zeile"
                                      << "innen" << false << fokus << kGrund << kGrund << kGrund;
        QTest::newRow("on the gradient") << "zeile"
                                         << "hell" << false << fokus << kGrund << kGrund << kGrund;
        QTest::newRow("drop-down") << "auswahl"
                                   << "" << false << an << f.inputFill << f.border << kGrund;
        QTest::newRow("drop-down read only") << "auswahl"
                                             << "" << true << ueber << f.surfaceVariant << f.textSecondary << kGrund;
        QTest::newRow("drop-down focused") << "auswahl"
                                           << "" << false << fokus << f.inputFill << f.primary << kGrund;
        QTest::newRow("text editor") << "text"
                                     << "" << false << an << f.inputFill << f.border << kGrund;
        QTest::newRow("text editor focused") << "text"
                                             << "" << false << fokus << f.inputFill << f.primary << kGrund;
        QTest::newRow("rich text editor") << "reich"
                                          << "" << false << ueber << f.inputFill << f.textSecondary << kGrund;
        QTest::newRow("photo editor's text") << "text"
                                             << "dunkel" << false << fokus << dunkel << dunkel << kGrund;
        QTest::newRow("spin box") << "dreh"
                                  << "" << false << fokus << f.inputFill << f.primary << kGrund;
    }

    void kasten()
    {
        QFETCH(QString, art);
        QFETCH(QString, feld);
        QFETCH(bool, nurLesen);
        QFETCH(int, zustand);
        QFETCH(QColor, innen);
        QFETCH(QColor, rand);
        QFETCH(QColor, ecke);
        const auto w = bauen(art, feld, nurLesen);
        MaterialStil stil;
        const bool text = art == QLatin1String("text") || art == QLatin1String("reich");
        QImage bild(200, text ? 100 : 40, QImage::Format_ARGB32);
        bild.fill(kGrund);
        QPainter p(&bild);
        if (auto* cb = qobject_cast<QComboBox*>(w.get())) {
            QStyleOptionComboBox o;
            o.initFrom(cb);
            o.rect = bild.rect();
            o.state = QStyle::State(zustand);
            stil.drawComplexControl(QStyle::CC_ComboBox, &o, &p, cb);
        } else if (auto* sb = qobject_cast<QSpinBox*>(w.get())) {
            QStyleOptionSpinBox o;
            o.initFrom(sb);
            o.rect = bild.rect();
            o.state = QStyle::State(zustand);
            stil.drawComplexControl(QStyle::CC_SpinBox, &o, &p, sb);
        } else {
            QStyleOptionFrame o;
            o.initFrom(w.get());
            o.rect = bild.rect();
            o.state = QStyle::State(zustand);
            stil.drawPrimitive(text ? QStyle::PE_Widget : QStyle::PE_PanelLineEdit, &o, &p, w.get());
        }
        p.end();
        const int mitte = bild.width() / 2;
        QCOMPARE(hex(bild.pixelColor(40, bild.height() / 2)), hex(innen));
        QCOMPARE(hex(bild.pixelColor(mitte, 0)), hex(rand));
        QCOMPARE(hex(bild.pixelColor(mitte, 1)), hex(zustand & QStyle::State_HasFocus ? rand : innen));
        QCOMPARE(hex(bild.pixelColor(0, 0)), hex(ecke));
    }

    // Where the text goes: inside the border and the padding, beside the
    // drop-down's arrow and the spin box's buttons; and what a field asks for.
    void innenraum_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<bool>("rechtsNachLinks");
        QTest::addColumn<int>("teil");
        QTest::addColumn<QRect>("erwartet");
        const int an = QStyle::State_Enabled;
        const int fokus = an | QStyle::State_HasFocus;
        const int text = -1; // the line edit's contents or the editor's frame contents
        QTest::newRow("line edit") << "zeile"
                                   << "" << an << false << text << QRect(13, 1, 174, 38);
        QTest::newRow("line edit focused") << "zeile"
                                           << "" << fokus << false << text << QRect(13, 2, 174, 36);
        QTest::newRow("inner editor") << "zeile"
                                      << "innen" << fokus << false << text << QRect(0, 0, 200, 40);
        QTest::newRow("on the gradient") << "zeile"
                                         << "hell" << an << false << text << QRect(0, 0, 200, 40);
        QTest::newRow("drop-down text") << "auswahl"
                                        << "" << an << false << int(QStyle::SC_ComboBoxEditField)
                                        << QRect(13, 1, 150, 38);
        QTest::newRow("drop-down arrow") << "auswahl"
                                         << "" << an << false << int(QStyle::SC_ComboBoxArrow) << QRect(175, 1, 24, 38);
        QTest::newRow("drop-down focused")
            << "auswahl"
            << "" << fokus << false << int(QStyle::SC_ComboBoxArrow) << QRect(174, 2, 24, 36);
        QTest::newRow("drop-down, right to left")
            << "auswahl"
            << "" << an << true << int(QStyle::SC_ComboBoxEditField) << QRect(37, 1, 150, 38);
        QTest::newRow("arrow, right to left")
            << "auswahl"
            << "" << an << true << int(QStyle::SC_ComboBoxArrow) << QRect(1, 1, 24, 38);
        QTest::newRow("spin box text") << "dreh"
                                       << "" << an << false << int(QStyle::SC_SpinBoxEditField)
                                       << QRect(13, 1, 158, 38);
        QTest::newRow("spin box up") << "dreh"
                                     << "" << an << false << int(QStyle::SC_SpinBoxUp) << QRect(183, 1, 16, 19);
        QTest::newRow("spin box down") << "dreh"
                                       << "" << an << false << int(QStyle::SC_SpinBoxDown) << QRect(183, 20, 16, 19);
        QTest::newRow("text editor") << "text"
                                     << "" << an << false << text << QRect(13, 9, 174, 22);
        QTest::newRow("text editor focused") << "reich"
                                             << "" << fokus << false << text << QRect(13, 9, 174, 22);
        QTest::newRow("photo editor's text") << "text"
                                             << "dunkel" << an << false << text << QRect(12, 8, 176, 24);
        QTest::newRow("inner text editor") << "text"
                                           << "innen" << an << false << text << QRect(0, 0, 200, 40);
        QTest::newRow("filled box") << "zeile"
                                    << "flaeche" << fokus << false << text << QRect(14, 10, 172, 20);
        QTest::newRow("filled box, line under") << "zeile"
                                                << "flaecheLinie" << fokus << false << text << QRect(14, 10, 172, 18);
        QTest::newRow("filled text editor") << "text"
                                            << "flaeche" << fokus << false << text << QRect(14, 10, 172, 20);
    }

    void innenraum()
    {
        QFETCH(QString, art);
        QFETCH(QString, feld);
        QFETCH(int, zustand);
        QFETCH(bool, rechtsNachLinks);
        QFETCH(int, teil);
        QFETCH(QRect, erwartet);
        const auto w = bauen(art, feld);
        MaterialStil stil;
        const QRect r(0, 0, 200, 40);
        const Qt::LayoutDirection richtung = rechtsNachLinks ? Qt::RightToLeft : Qt::LeftToRight;
        QRect ist;
        if (auto* cb = qobject_cast<QComboBox*>(w.get())) {
            QStyleOptionComboBox o;
            o.initFrom(cb);
            o.rect = r;
            o.state = QStyle::State(zustand);
            o.direction = richtung;
            ist = stil.subControlRect(QStyle::CC_ComboBox, &o, QStyle::SubControl(teil), cb);
        } else if (auto* sb = qobject_cast<QSpinBox*>(w.get())) {
            QStyleOptionSpinBox o;
            o.initFrom(sb);
            o.rect = r;
            o.state = QStyle::State(zustand);
            o.direction = richtung;
            ist = stil.subControlRect(QStyle::CC_SpinBox, &o, QStyle::SubControl(teil), sb);
        } else {
            QStyleOptionFrame o;
            o.initFrom(w.get());
            o.rect = r;
            o.state = QStyle::State(zustand);
            o.direction = richtung;
            const bool zeile = art == QLatin1String("zeile");
            ist =
                stil.subElementRect(zeile ? QStyle::SE_LineEditContents : QStyle::SE_ShapedFrameContents, &o, w.get());
            // The field's measure: the contents plus border and padding, 40 high at least.
            if (zeile && feld.isEmpty()) {
                const QSize groesse = stil.sizeFromContents(QStyle::CT_LineEdit, &o, QSize(100, 20), w.get());
                QCOMPARE(groesse.width(), 100 + r.width() - ist.width());
                QCOMPARE(groesse.height(), 40);
            }
        }
        QCOMPARE(ist, erwartet);
    }

    // A field is at least as high as the 38 the sheet gave its contents, plus
    // its border and padding.
    void mindestHoehe_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("line edit") << "zeile"
                                   << "" << 40;
        QTest::newRow("drop-down") << "auswahl"
                                   << "" << 40;
        QTest::newRow("spin box") << "dreh"
                                  << "" << 40;
        QTest::newRow("on the gradient") << "zeile"
                                         << "hell" << 38;
        QTest::newRow("inner editor") << "zeile"
                                      << "innen" << 0;
        QTest::newRow("filled box, padded") << "zeile"
                                            << "flaeche" << 58;
        QTest::newRow("filled box, line under") << "zeile"
                                                << "flaecheLinie" << 60;
    }

    void mindestHoehe()
    {
        QFETCH(QString, art);
        QFETCH(QString, feld);
        QFETCH(int, hoehe);
        const auto w = bauen(art, feld);
        w->setMinimumHeight(25);
        w->ensurePolished();
        QCOMPARE(w->minimumHeight(), hoehe);
    }

    // The colours the fields draw their text, hint and selection with.
    void farben_data()
    {
        const AppColors& f = AppColorsX::colors();
        const QColor auswahl = StilBlatt::mitAlpha(AppColorsX::scheme().primary, 0.3);
        auto halb = [](QColor c) {
            c.setAlpha(128);
            return c;
        };
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QColor>("vorher"); // a text colour the caller set
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("hinweis");
        QTest::addColumn<QColor>("markiert");
        QTest::addColumn<QColor>("markierterText");
        QTest::newRow("line edit") << "zeile"
                                   << "" << QColor() << f.textPrimary << halb(f.textPrimary) << auswahl
                                   << f.textPrimary;
        QTest::newRow("drop-down") << "auswahl"
                                   << "" << QColor() << f.textPrimary << halb(f.textPrimary) << auswahl
                                   << f.textPrimary;
        QTest::newRow("text editor") << "text"
                                     << "" << QColor() << f.textPrimary << halb(f.textPrimary) << auswahl
                                     << f.textPrimary;
        QTest::newRow("on the gradient") << "zeile"
                                         << "hell" << QColor() << QColor(Qt::white) << QColor(255, 255, 255, 128)
                                         << QColor(255, 255, 255, 90) << f.textPrimary;
        QTest::newRow("photo editor's text") << "text"
                                             << "dunkel" << QColor() << QColor(Qt::white) << QColor(255, 255, 255, 128)
                                             << QColor(255, 255, 255, 80) << QColor(Qt::white);
        QTest::newRow("the caller's colour stays")
            << "zeile"
            << "" << QColor(Qt::red) << QColor(Qt::red) << halb(f.textPrimary) << auswahl << f.textPrimary;
    }

    void farben()
    {
        QFETCH(QString, art);
        QFETCH(QString, feld);
        QFETCH(QColor, vorher);
        QFETCH(QColor, text);
        QFETCH(QColor, hinweis);
        QFETCH(QColor, markiert);
        QFETCH(QColor, markierterText);
        const auto w = bauen(art, feld);
        if (vorher.isValid()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Text, vorher);
            p.setColor(QPalette::Highlight, vorher);
            w->setPalette(p);
        }
        w->ensurePolished();
        const QPalette& p = w->palette();
        QCOMPARE(hex(p.color(QPalette::Text)), hex(text));
        QCOMPARE(hex(p.color(QPalette::PlaceholderText)), hex(hinweis));
        // The selection always follows the field.
        QCOMPARE(hex(p.color(QPalette::Highlight)), hex(markiert));
        QCOMPARE(hex(p.color(QPalette::HighlightedText)), hex(markierterText));
        QCOMPARE(hex(p.color(QPalette::Disabled, QPalette::Text)),
                 hex(feld.isEmpty() && !vorher.isValid() ? AppColorsX::colors().textDisabled : text));
    }

    // A field made in one theme takes the other's colours, and a filled one
    // keeps the base and text colours it was given.
    void farbenFolgenDemThema()
    {
        QLineEdit zeile;
        QPlainTextEdit text;
        QLineEdit eigen;
        eigen.setProperty("feld", QStringLiteral("flaeche"));
        QPalette farben = eigen.palette();
        farben.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
        farben.setColor(QPalette::Base, QColor(0xAB, 0xCD, 0xEF));
        eigen.setPalette(farben);
        for (QWidget* w : {static_cast<QWidget*>(&zeile), static_cast<QWidget*>(&text), static_cast<QWidget*>(&eigen)})
            w->ensurePolished();
        Thema::instanz().anwenden(AppTheme::dark());
        const AppColors& dunkel = AppColorsX::colors();
        for (QWidget* w : {static_cast<QWidget*>(&zeile), static_cast<QWidget*>(&text)}) {
            QCOMPARE(hex(w->palette().color(QPalette::Text)), hex(dunkel.textPrimary));
            QCOMPARE(hex(w->palette().color(QPalette::Base)), hex(dunkel.inputFill));
            QCOMPARE(hex(w->palette().color(QPalette::Highlight)),
                     hex(StilBlatt::mitAlpha(AppColorsX::scheme().primary, 0.3)));
        }
        QCOMPARE(hex(eigen.palette().color(QPalette::Text)), hex(QColor(0x12, 0x34, 0x56)));
        QCOMPARE(hex(eigen.palette().color(QPalette::Base)), hex(QColor(0xAB, 0xCD, 0xEF)));
        QCOMPARE(hex(eigen.palette().color(QPalette::PlaceholderText)), hex(QColor(0x12, 0x34, 0x56, 128)));
        Thema::instanz().anwenden(AppTheme::light());
        QCOMPARE(hex(zeile.palette().color(QPalette::Text)), hex(AppColorsX::colors().textPrimary));
    }

    // 16 pixels at the current text size; a sheet of the field's own that
    // sets a size keeps it.
    void schrift()
    {
        QLineEdit zeile;
        QComboBox auswahl;
        QPlainTextEdit text;
        QLineEdit eigen;
        eigen.setStyleSheet(QStringLiteral("QLineEdit { font-size: 18px; }"));
        const QList<QWidget*> felder{&zeile, &auswahl, &text};
        for (QWidget* w : felder)
            w->ensurePolished();
        eigen.ensurePolished();
        for (QWidget* w : felder)
            QCOMPARE(w->font().pixelSize(), 16);
        Thema::instanz().setzeTextFaktor(1.25);
        for (QWidget* w : felder)
            QCOMPARE(w->font().pixelSize(), 20);
        QCOMPARE(eigen.font().pixelSize(), 18);
        Thema::instanz().setzeTextFaktor(1.0);
        for (QWidget* w : felder)
            QCOMPARE(w->font().pixelSize(), 16);
    }

    // The text editors' border and padding are their frame; the box shows
    // through the viewport.
    void textEditorRahmen()
    {
        QPlainTextEdit text;
        text.resize(200, 100);
        text.ensurePolished();
        QCOMPARE(text.frameWidth(), 13);
        QCOMPARE(text.contentsRect(), QRect(13, 9, 174, 82));
        QVERIFY(!text.viewport()->autoFillBackground());
        // Of a kind only given after it was made.
        QPlainTextEdit dunkel;
        dunkel.setProperty("feld", QStringLiteral("dunkel"));
        dunkel.resize(200, 100);
        dunkel.ensurePolished();
        QCOMPARE(dunkel.contentsRect(), QRect(12, 8, 176, 84));
    }

    // The drop-down's arrow is the grey arrow picture in the middle of the 24
    // pixels left of the 1-pixel border, also under a sheet of the drop-down's own that places
    // its column; then no button of Qt's shows around it.
    void pfeil_data()
    {
        QTest::addColumn<QString>("blatt");
        QTest::newRow("the style's") << QString();
        QTest::newRow("own sheet") << QStringLiteral("QComboBox { background: #ffffff; border: 1px solid #cccccc; "
                                                     "border-radius: 10px; padding: 4px 10px; }"
                                                     "QComboBox::drop-down { subcontrol-origin: padding; "
                                                     "subcontrol-position: center right; width: 24px; height: 0px; }");
    }

    void pfeil()
    {
        QFETCH(QString, blatt);
        QComboBox auswahl;
        auswahl.addItem(QStringLiteral("Mitglied"));
        auswahl.setStyleSheet(blatt);
        auswahl.ensurePolished();
        auswahl.resize(200, 48);
        QImage bild(auswahl.size(), QImage::Format_ARGB32);
        bild.fill(Qt::white);
        auswahl.render(&bild, {}, {}, QWidget::DrawChildren);
        const QPoint mitte(200 - 1 - 12, 24);
        const QColor grau = AppColorsX::colors().textSecondary;
        QVERIFY2(nah(bild.pixelColor(mitte), grau), qPrintable(bild.pixelColor(mitte).name()));
        // Around the arrow only the field's background.
        const QColor drin = bild.pixelColor(150, 24);
        for (const QPoint& daneben : {mitte + QPoint(-11, 0), mitte + QPoint(11, 0), mitte + QPoint(0, -11),
                                      mitte + QPoint(0, 11), mitte + QPoint(9, 15)})
            QCOMPARE(hex(bild.pixelColor(daneben)), hex(drin));
    }

    // The list a drop-down opens: a 1-pixel border and 4 pixels above and
    // below inside the popup, which has no frame of its own; the entries in
    // the drop-down's selection colour.
    void aufklappListe()
    {
        QComboBox auswahl;
        auswahl.addItems({QStringLiteral("Mitglied"), QStringLiteral("Gast")});
        QAbstractItemView* liste = auswahl.view();
        MaterialStil stil;
        QStyleOptionFrame rahmen;
        rahmen.initFrom(liste);
        rahmen.rect = QRect(0, 0, 200, 100);
        QCOMPARE(stil.subElementRect(QStyle::SE_ShapedFrameContents, &rahmen, liste), QRect(1, 5, 198, 90));
        QCOMPARE(stil.styleHint(QStyle::SH_ComboBox_PopupFrameStyle, nullptr, &auswahl), int(QFrame::NoFrame));

        QImage bild(200, 40, QImage::Format_ARGB32);
        bild.fill(kGrund);
        QPainter p(&bild);
        rahmen.rect = bild.rect();
        rahmen.state = QStyle::State_Enabled;
        stil.drawPrimitive(QStyle::PE_Widget, &rahmen, &p, liste);
        QStyleOptionMenuItem eintrag;
        eintrag.initFrom(&auswahl);
        eintrag.rect = QRect(1, 5, 198, 30);
        eintrag.state = QStyle::State_Enabled | QStyle::State_Selected;
        eintrag.menuItemType = QStyleOptionMenuItem::Normal;
        eintrag.text = QStringLiteral("Mitglied");
        stil.drawControl(QStyle::CE_MenuItem, &eintrag, &p, &auswahl);
        p.end();
        const AppColors& f = AppColorsX::colors();
        QCOMPARE(hex(bild.pixelColor(0, 0)), hex(f.border));
        QCOMPARE(hex(bild.pixelColor(100, 2)), hex(f.surface));
        const QColor markiert = auf(f.surface, StilBlatt::mitAlpha(AppColorsX::scheme().primary, 0.3));
        QVERIFY2(nah(bild.pixelColor(190, 20), markiert), qPrintable(bild.pixelColor(190, 20).name()));
    }
};

QTEST_MAIN(TestStilFelder)
#include "test_stilfelder.moc"
