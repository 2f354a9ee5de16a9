#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Chip.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Schalter.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Thema.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "Bildschirmfoto.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;

class TestSteuerelemente : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    // Buttons and icon buttons are drawn by the style, not by the sheet: the
    // colour inside the border, on the border's top edge, and the size.
    void knopfVomStil_data()
    {
        const AppColors& f = AppColorsX::colors();
        const FarbSchema& s = AppColorsX::scheme();
        const QColor weiss(Qt::white);
        const QColor aus12 = StilBlatt::ueber(weiss, s.onSurface, 0.12 * s.onSurface.alphaF());
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("ton");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<QColor>("innen");
        QTest::addColumn<QColor>("oben");
        QTest::addColumn<int>("seiten");
        // Filled, tonal and text buttons have a 2-pixel border, transparent
        // unless focused; the background reaches its middle only.
        QTest::newRow("filled") << "gefuellt"
                                << "" << true << s.primary << weiss << 48;
        QTest::newRow("filled error") << "gefuellt"
                                      << "fehler" << true << f.errorSolid << weiss << 48;
        QTest::newRow("tonal") << "tonal"
                               << "" << true << s.secondaryContainer << weiss << 48;
        QTest::newRow("tonal warning") << "tonal"
                                       << "warnung" << true << f.warningBackground << weiss << 48;
        QTest::newRow("outlined") << "umrandet"
                                  << "" << true << weiss << f.border << 48;
        QTest::newRow("outlined info") << "umrandet"
                                       << "info" << true << weiss << f.infoBorder << 48;
        QTest::newRow("text success") << "text"
                                      << "erfolg" << true << weiss << weiss << 24;
        QTest::newRow("filled disabled") << "gefuellt"
                                         << "erfolg" << false << aus12 << weiss << 48;
        QTest::newRow("outlined disabled") << "umrandet"
                                           << "" << false << weiss << aus12 << 48;
        QTest::newRow("text disabled") << "text"
                                       << "" << false << weiss << weiss << 24;
        // A plain button is filled in the primary tone; a tone alone changes nothing.
        QTest::newRow("plain with a tone") << ""
                                           << "fehler" << true << s.primary << weiss << 48;
    }

    void knopfVomStil()
    {
        QFETCH(QString, art);
        QFETCH(QString, ton);
        QFETCH(bool, aktiv);
        QFETCH(QColor, innen);
        QFETCH(QColor, oben);
        QFETCH(int, seiten);
        QPushButton knopf(QStringLiteral("Weiter"));
        if (!art.isEmpty())
            knopf.setProperty("art", art);
        knopf.setProperty("ton", ton);
        knopf.setEnabled(aktiv);
        knopf.ensurePolished();
        QCOMPARE(knopf.font().pixelSize(), 14);
        QCOMPARE(knopf.font().weight(), QFont::Medium);
        const QSize groesse = knopf.sizeHint();
        QCOMPARE(groesse, QSize(knopf.fontMetrics().size(Qt::TextShowMnemonic, knopf.text()).width() + seiten, 40));
        knopf.resize(groesse);
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        knopf.render(&bild, {}, {}, QWidget::DrawChildren);
        auto nah = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
                   && std::abs(a.blue() - b.blue()) <= 2;
        };
        const QColor drin = bild.pixelColor(6, groesse.height() / 2);
        const QColor rand = bild.pixelColor(groesse.width() / 2, 0);
        QVERIFY2(nah(drin, innen), qPrintable(drin.name() + " != " + innen.name()));
        QVERIFY2(nah(rand, oben), qPrintable(rand.name() + " != " + oben.name()));
    }

    // A button's icon and label are one row: right to left the row is mirrored
    // as a whole, the icon right of the label at the gap it has left to right,
    // whatever direction the program as a whole has.
    void knopfMitIcon_data()
    {
        QTest::addColumn<int>("programm");
        QTest::addColumn<int>("knopfRichtung");
        QTest::addColumn<QString>("text");
        const int ltr = Qt::LeftToRight, rtl = Qt::RightToLeft;
        QTest::newRow("German") << ltr << ltr << QStringLiteral("Speichern");
        QTest::newRow("Arabic session") << rtl << rtl << QStringLiteral("حفظ");
        QTest::newRow("Arabic dialog in a German session") << ltr << rtl << QStringLiteral("حفظ");
        QTest::newRow("Latin row in an Arabic session") << rtl << ltr << QStringLiteral("Speichern");
    }

    void knopfMitIcon()
    {
        QFETCH(int, programm);
        QFETCH(int, knopfRichtung);
        QFETCH(QString, text);
        const Qt::LayoutDirection vorher = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(programm));
        struct Zurueck
        {
            Qt::LayoutDirection r;
            ~Zurueck() { QGuiApplication::setLayoutDirection(r); }
        } zurueck{vorher};

        // Ink columns of the label row, grouped where at least 3 blank columns part them.
        auto gruppen = [](const QImage& bild) {
            QList<std::pair<int, int>> g;
            int leer = 99;
            for (int x = 0; x < bild.width(); ++x) {
                bool tinte = false;
                for (int y = 8; y < bild.height() - 8 && !tinte; ++y)
                    tinte = bild.pixelColor(x, y).lightness() < 200;
                if (!tinte) {
                    ++leer;
                    continue;
                }
                if (leer >= 3 || g.isEmpty())
                    g.append({x, x});
                g.last().second = x;
                leer = 0;
            }
            return g;
        };
        auto malen = [&](const QString& beschriftung, Qt::LayoutDirection r, const QString& name) {
            Knopf knopf(beschriftung, Knopf::Art::text);
            knopf.setIconName(QStringLiteral("check"));
            knopf.setLayoutDirection(r);
            knopf.resize(knopf.sizeHint() + QSize(80, 0));
            QImage bild(knopf.size(), QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::white);
            knopf.render(&bild, {}, {}, QWidget::DrawChildren);
            bild.save(test::bildPfad(name));
            return bild;
        };
        const QString name = QStringLiteral("knopf-icon-%1").arg(QTest::currentDataTag()).replace(u' ', u'-');
        const QImage bild = malen(text, Qt::LayoutDirection(knopfRichtung), name + QStringLiteral(".png"));
        const auto g = gruppen(bild);
        QVERIFY2(g.size() == 2, qPrintable(QString::number(g.size()) + QStringLiteral(" groups")));
        const bool rtl = knopfRichtung == Qt::RightToLeft;
        const auto icon = rtl ? g[1] : g[0];
        const auto beschriftung = rtl ? g[0] : g[1];
        const int luecke = rtl ? icon.first - beschriftung.second : beschriftung.first - icon.second;
        // The gap of the same button left to right in a left-to-right session (the glyphs'
        // own margins on the label's two ends may differ by a pixel or two).
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const auto vorbild = gruppen(malen(text, Qt::LeftToRight, name + QStringLiteral("-vorbild.png")));
        QCOMPARE(vorbild.size(), 2);
        const int vorbildLuecke = vorbild[1].first - vorbild[0].second;
        QVERIFY2(std::abs(luecke - vorbildLuecke) <= 3,
                 qPrintable(QStringLiteral("gap %1, left to right %2").arg(luecke).arg(vorbildLuecke)));
        // The row stands in the middle.
        const int links = g.first().first, rechts = bild.width() - 1 - g.last().second;
        QVERIFY2(std::abs(links - rechts) <= 3, qPrintable(QStringLiteral("%1 left, %2 right").arg(links).arg(rechts)));
    }

    // An icon button's directional glyph follows the button's direction, not the program's.
    void iconKnopfRichtung_data()
    {
        QTest::addColumn<int>("programm");
        QTest::addColumn<int>("knopfRichtung");
        const int ltr = Qt::LeftToRight, rtl = Qt::RightToLeft;
        QTest::newRow("Arabic session") << rtl << rtl;
        QTest::newRow("Arabic dialog in a German session") << ltr << rtl;
        QTest::newRow("Latin row in an Arabic session") << rtl << ltr;
    }

    void iconKnopfRichtung()
    {
        QFETCH(int, programm);
        QFETCH(int, knopfRichtung);
        const Qt::LayoutDirection vorher = QGuiApplication::layoutDirection();
        struct Zurueck
        {
            Qt::LayoutDirection r;
            ~Zurueck() { QGuiApplication::setLayoutDirection(r); }
        } zurueck{vorher};
        auto malen = [](Qt::LayoutDirection r) {
            IconKnopf knopf(QStringLiteral("arrow_back"));
            knopf.setLayoutDirection(r);
            knopf.resize(knopf.sizeHint());
            QImage bild(knopf.size(), QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::white);
            knopf.render(&bild, {}, {}, QWidget::DrawChildren);
            return bild;
        };
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const QImage vorbild = malen(Qt::LeftToRight);
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(programm));
        const QImage bild = malen(Qt::LayoutDirection(knopfRichtung));
        // Dark pixels only: the glyph, equal but for its antialiasing.
        auto abstand = [](const QImage& a, const QImage& b) {
            int anders = 0, dunkel = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const bool da = a.pixelColor(x, y).lightness() < 160, db = b.pixelColor(x, y).lightness() < 160;
                    dunkel += da ? 1 : 0;
                    anders += da != db ? 1 : 0;
                }
            return dunkel > 0 ? double(anders) / dunkel : 1.0;
        };
        const QImage erwartet = knopfRichtung == Qt::RightToLeft ? vorbild.mirrored(true, false) : vorbild;
        QVERIFY2(abstand(bild, erwartet) < 0.2, qPrintable(QString::number(abstand(bild, erwartet))));
    }

    // Chips keep the sheet's look; the style leaves them alone.
    void chipBleibtBeimBlatt()
    {
        QPushButton chip(QStringLiteral("Alle"));
        chip.setProperty("art", QStringLiteral("chip"));
        chip.ensurePolished();
        QCOMPARE(chip.sizeHint().height(), 32);
    }

    void iconKnopfVomStil_data()
    {
        const FarbSchema& s = AppColorsX::scheme();
        QTest::addColumn<int>("art");
        QTest::addColumn<QColor>("grund");
        QTest::newRow("standard") << int(IconKnopf::Art::standard) << QColor(Qt::white);
        QTest::newRow("filled") << int(IconKnopf::Art::gefuellt) << s.primary;
        QTest::newRow("tonal") << int(IconKnopf::Art::tonal) << s.secondaryContainer;
    }

    void iconKnopfVomStil()
    {
        QFETCH(int, art);
        QFETCH(QColor, grund);
        IconKnopf knopf(QStringLiteral("close"));
        knopf.setArt(IconKnopf::Art(art));
        knopf.resize(knopf.sizeHint());
        QImage bild(knopf.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        knopf.render(&bild, {}, {}, QWidget::DrawChildren);
        // Round: the corner shows what is behind, the edge's middle the button.
        QCOMPARE(bild.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(20, 2).name(), grund.name());
        // A tool button with text: the 8 pixels around and what a styled tool button adds.
        QToolButton mitText;
        mitText.setToolButtonStyle(Qt::ToolButtonTextOnly);
        mitText.setText(QStringLiteral("Mehr"));
        mitText.ensurePolished();
        const QSize text = mitText.fontMetrics().size(Qt::TextShowMnemonic, mitText.text());
        QCOMPARE(mitText.sizeHint().width(), text.width() + 2 * mitText.fontMetrics().horizontalAdvance(u' ') + 19);
    }

    // Thin scroll bars: 12 wide, no arrows, the handle 6 wide in the middle.
    void rollbalken()
    {
        QScrollBar balken(Qt::Vertical);
        balken.setRange(0, 0); // all in view: the handle runs the whole length
        balken.resize(balken.sizeHint().width(), 200);
        QCOMPARE(balken.sizeHint().width(), 12);
        QImage bild(balken.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        balken.render(&bild, {}, {}, QWidget::DrawChildren);
        const QColor grau = AppColorsX::colors().textSecondary;
        const QColor griff = StilBlatt::ueber(Qt::white, grau, 0.4 * grau.alphaF());
        QCOMPARE(bild.pixelColor(1, 100), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(10, 100), QColor(Qt::white));
        const QColor mitte = bild.pixelColor(6, 100);
        QVERIFY2(std::abs(mitte.red() - griff.red()) <= 2 && std::abs(mitte.green() - griff.green()) <= 2
                     && std::abs(mitte.blue() - griff.blue()) <= 2,
                 qPrintable(mitte.name() + " != " + griff.name()));
        // Half the range in view: the handle is half as long and starts at the top.
        QStyleOptionSlider opt;
        opt.initFrom(&balken);
        opt.orientation = Qt::Vertical;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.pageStep = 100;
        opt.sliderPosition = 0;
        opt.rect = QRect(0, 0, 12, 200);
        QCOMPARE(balken.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &balken),
                 QRect(0, 0, 12, 100));
        QCOMPARE(balken.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &balken),
                 QRect());
    }

    void textFeld()
    {
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* feld = new TextFeld("Mitgliedsnummer");
        feld->setObjectName("login-nummer");
        feld->setHinweis("z. B. 1042");
        feld->setHilfe("Steht auf dem Ausweis");
        auto* anderes = new QLineEdit;
        l->addWidget(feld);
        l->addWidget(anderes);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        // Tests find the editor by the field's key.
        auto* zeile = fenster.findChild<QLineEdit*>("login-nummer");
        QCOMPARE(zeile, feld->zeile());
        auto* unten = feld->findChild<QLabel*>();
        QCOMPARE(unten->text(), QStringLiteral("Steht auf dem Ausweis"));
        // The hint only shows once the label has floated away.
        anderes->setFocus();
        QCOMPARE(zeile->placeholderText(), QString());
        zeile->setFocus();
        QCOMPARE(zeile->placeholderText(), QStringLiteral("z. B. 1042"));
        QCOMPARE(feld->randFarbe(), AppColors::light().primary);
        QTest::keyClicks(zeile, "1042");
        QCOMPARE(feld->text(), QStringLiteral("1042"));

        feld->setFehler("Unbekannte Nummer");
        QCOMPARE(unten->text(), QStringLiteral("Unbekannte Nummer"));
        QCOMPARE(unten->palette().color(QPalette::WindowText), AppColors::light().error);
        QCOMPARE(feld->randFarbe(), AppColors::light().error);
        // Keeps its text and error across a theme switch, in the new colours.
        Thema::instanz().anwenden(AppTheme::dark());
        QCOMPARE(feld->text(), QStringLiteral("1042"));
        QCOMPARE(unten->palette().color(QPalette::WindowText), AppColors::dark().error);
        Thema::instanz().anwenden(AppTheme::light());
        feld->setFehler({});
        QCOMPARE(unten->text(), QStringLiteral("Steht auf dem Ausweis"));
        anderes->setFocus();
        QCOMPARE(feld->randFarbe(), AppColors::light().border);
    }

    // Right to left the field is mirrored: the floating label's notch is cut at
    // the leading edge, where the label stands, and a leading icon stands at the
    // start, the label and the text beside it, never under it.
    void textFeldGespiegelt_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("label");
        QTest::newRow("left to right") << int(Qt::LeftToRight) << QStringLiteral("Mitgliedsnummer");
        QTest::newRow("right to left") << int(Qt::RightToLeft) << QStringLiteral("رقم العضوية");
    }

    void textFeldGespiegelt()
    {
        QFETCH(int, richtung);
        QFETCH(QString, label);
        const bool rtl = richtung == Qt::RightToLeft;
        const Qt::LayoutDirection vorher = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(richtung));
        struct Zurueck
        {
            Qt::LayoutDirection r;
            ~Zurueck() { QGuiApplication::setLayoutDirection(r); }
        } zurueck{vorher};

        TextFeld feld(label);
        feld.setPrefixIcon(QStringLiteral("badge"));
        feld.resize(360, feld.sizeHint().height());
        const int w = feld.width();
        // x counted from the leading edge.
        auto vorn = [&](int x) { return rtl ? w - 1 - x : x; };
        auto malen = [&](const QString& name) {
            feld.resize(360, feld.sizeHint().height());
            QImage bild(feld.size(), QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::white);
            feld.render(&bild, {}, {}, QWidget::DrawChildren);
            bild.save(test::bildPfad(name));
            return bild;
        };
        const QString tag = rtl ? QStringLiteral("rtl") : QStringLiteral("ltr");
        const auto* icon = feld.findChild<Icon*>();
        QVERIFY(icon);
        // The columns (from the leading edge) where something darker than the fill is drawn, in rows von..bis.
        auto tinte = [&](const QImage& bild, int von, int bis, int ab) {
            std::pair<int, int> g{-1, -1};
            for (int x = ab; x < w; ++x)
                for (int y = von; y < bis; ++y)
                    if (bild.pixelColor(vorn(x), y).lightness() < 180) {
                        g = {g.first < 0 ? x : g.first, x};
                        break;
                    }
            return g;
        };

        // Empty: the label inside, beside the icon.
        QImage bild = malen(QStringLiteral("textfeld-leer-") + tag + QStringLiteral(".png"));
        const QRect iconRect = icon->geometry().translated(icon->parentWidget()->pos());
        const int iconBis = vorn(rtl ? iconRect.left() : iconRect.right());
        QVERIFY2(iconBis < 48, qPrintable(QString::number(iconBis)));
        const auto labelInnen = tinte(bild, 20, 56, iconBis + 1);
        QVERIFY2(labelInnen.first >= 46, qPrintable(QString::number(labelInnen.first)));

        // With text: the notch in the top border at the leading edge, the text past the icon.
        feld.setText(QStringLiteral("12345"));
        bild = malen(QStringLiteral("textfeld-voll-") + tag + QStringLiteral(".png"));
        const QColor rand = feld.randFarbe();
        auto istRand = [&](int x) {
            const QColor c = bild.pixelColor(vorn(x), 8);
            return std::abs(c.lightness() - rand.lightness()) <= 24;
        };
        // The notch opens 4 pixels before the label (which itself crosses the border's row).
        QVERIFY(istRand(10));
        for (int x = 13; x <= 14; ++x)
            QVERIFY2(!istRand(x), qPrintable(QString::number(x)));
        QVERIFY(istRand(w - 20));
        const auto text = tinte(bild, 20, 56, iconBis + 1);
        QVERIFY2(text.first >= iconBis + 8, qPrintable(QString::number(text.first)));
    }

    // An error that wraps to two lines gets its whole height below the box: no line of it is
    // drawn across the outline, in a column as the forms lay fields out.
    void textFeldZweizeiligerFehler_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<bool>("rollen"); // in a scrolled page, as the wizard's steps
        QTest::addColumn<QString>("fehler");
        const QString de =
            QStringLiteral("Bitte mit Ländervorwahl, zum Beispiel +49 151 1234567, sonst erreicht Sie niemand.");
        const QString ar = QStringLiteral("يرجى الكتابة مع رمز البلد، مثلًا +49 151 1234567، وإلا فلن "
                                          "يتمكن أحد من الوصول إليك.");
        QTest::newRow("left to right") << int(Qt::LeftToRight) << false << de;
        QTest::newRow("right to left") << int(Qt::RightToLeft) << false << ar;
        QTest::newRow("left to right, scrolled") << int(Qt::LeftToRight) << true << de;
        QTest::newRow("right to left, scrolled") << int(Qt::RightToLeft) << true << ar;
    }

    void textFeldZweizeiligerFehler()
    {
        QFETCH(int, richtung);
        QFETCH(bool, rollen);
        QFETCH(QString, fehler);
        QWidget fenster;
        fenster.setLayoutDirection(Qt::LayoutDirection(richtung));
        auto* aussen = new QVBoxLayout(&fenster);
        auto* seite = new QWidget;
        auto* l = new QVBoxLayout(seite);
        auto* feld = new TextFeld(QStringLiteral("Telefon"));
        auto* darunter = new QLineEdit;
        l->addWidget(feld);
        l->addWidget(darunter);
        l->addStretch(1);
        if (rollen) {
            auto* flaeche = new QScrollArea;
            flaeche->setWidgetResizable(true);
            flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            flaeche->setWidget(seite);
            aussen->addWidget(flaeche);
        } else {
            aussen->addWidget(seite);
        }
        fenster.resize(300, 400);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        feld->setFehler(fehler);
        QCoreApplication::processEvents();
        fenster.layout()->activate();
        QCoreApplication::processEvents();

        auto* unten = feld->findChild<QLabel*>();
        QVERIFY(unten && unten->isVisible());
        QWidget* box = feld->zeile()->parentWidget();
        const QFontMetrics fm(unten->font());
        const int zeilen = unten->heightForWidth(unten->width()) / fm.lineSpacing();
        QVERIFY2(zeilen >= 2, qPrintable(QString::number(zeilen)));
        // Below the outline, with room for every line, and above the next field.
        QVERIFY2(unten->geometry().top() >= box->geometry().bottom(),
                 qPrintable(QStringLiteral("error at %1, box ends at %2")
                                .arg(unten->geometry().top())
                                .arg(box->geometry().bottom())));
        QVERIFY2(
            unten->height() >= unten->heightForWidth(unten->width()),
            qPrintable(QStringLiteral("%1 px for %2").arg(unten->height()).arg(unten->heightForWidth(unten->width()))));
        QVERIFY(feld->geometry().bottom() < darunter->geometry().top());

        // And on screen: the error's red stands only below the box.
        QImage bild(feld->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        feld->render(&bild, {}, {}, QWidget::DrawChildren);
        bild.save(test::bildPfad(QStringLiteral("textfeld-fehler-zweizeilig-")
                                 + (richtung == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                                 + QStringLiteral(".png")));
        int rotUnten = 0;
        for (int y = box->geometry().bottom() + 1; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y).lightness() < 200)
                    rotUnten = y;
        QVERIFY2(rotUnten > box->geometry().bottom() + 2 * fm.height() - 4,
                 qPrintable(QStringLiteral("ink ends at %1, box at %2").arg(rotUnten).arg(box->geometry().bottom())));
    }

    // A field that goes while its editor has the focus: the editor's last
    // focus-out and "editing finished" must not reach the half-gone field.
    void textFeldGehtMitFokus()
    {
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        for (bool mehrzeilig : {false, true}) {
            auto* feld = new TextFeld("Notiz", nullptr, mehrzeilig);
            l->addWidget(feld);
            int fertig = 0;
            connect(feld, &TextFeld::editingFinished, this, [&fertig] { ++fertig; });
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
            fenster.activateWindow();
            feld->eingabe()->setFocus();
            QTRY_VERIFY(feld->eingabe()->hasFocus());
            delete feld;
            QCOMPARE(fertig, 0);
        }
    }

    void schalterUndAuswahl()
    {
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* s = new Schalter;
        auto* seg = new SegmentKnoepfe;
        seg->addSegment("Hell", "seg-hell");
        seg->addSegment("Dunkel", "seg-dunkel");
        seg->addSegment("System", "seg-system");
        auto* chip = new Chip("Heute", Chip::Art::filter);
        l->addWidget(s);
        l->addWidget(seg);
        l->addWidget(chip);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QSignalSpy umgeschaltet(s, &Schalter::toggled);
        QTest::mouseClick(s, Qt::LeftButton);
        QVERIFY(s->isChecked());
        s->setFocus();
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(!s->isChecked());
        QCOMPARE(umgeschaltet.count(), 2);

        QCOMPARE(seg->auswahl(), 0);
        QSignalSpy gewechselt(seg, &SegmentKnoepfe::auswahlGeaendert);
        fenster.findChild<QPushButton*>("seg-system")->click();
        QCOMPARE(seg->auswahl(), 2);
        QCOMPARE(seg->ausgewaehlt(), QList<int>{2});
        QCOMPARE(gewechselt.count(), 1);
        QCOMPARE(gewechselt.first().first().toInt(), 2);

        QVERIFY(chip->icon().isNull());
        chip->click();
        QVERIFY(chip->isChecked());
        QVERIFY(!chip->icon().isNull());
    }

    void icons()
    {
        QVERIFY(MaterialIcons::laden());
        // The font travels with the program (no system font needed on Windows).
        QVERIFY(QFile::exists(":/norvana/fonts/MaterialIcons-Regular.ttf"));
        QVERIFY(MaterialIcons::bekannt("home"));
        QVERIFY(MaterialIcons::bekannt("arrow_back"));
        QVERIFY(!MaterialIcons::bekannt("kein_solches_icon"));
        QVERIFY(MaterialIcons::richtungsabhaengig("arrow_back"));
        QVERIFY(!MaterialIcons::richtungsabhaengig("home"));

        // Equal but for the glyph's antialiasing.
        auto fast = [](const QImage& a, const QImage& b) {
            double diff = 0, summe = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    diff += std::abs(a.pixelColor(x, y).alpha() - b.pixelColor(x, y).alpha());
                    summe += a.pixelColor(x, y).alpha();
                }
            return summe > 0 && diff / summe < 0.15;
        };
        auto bild = [](const QString& name, Qt::LayoutDirection r) {
            QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            MaterialIcons::malen(p, QRectF(0, 0, 48, 48), name, Qt::black, r);
            return img;
        };
        // Directional icons are mirrored right to left, others are not.
        const QImage ltr = bild("arrow_back", Qt::LeftToRight);
        const QImage rtl = bild("arrow_back", Qt::RightToLeft);
        QVERIFY(ltr != rtl);
        QVERIFY(fast(rtl, ltr.mirrored(true, false)));
        QVERIFY(!fast(rtl, ltr));
        QCOMPARE(bild("home", Qt::RightToLeft), bild("home", Qt::LeftToRight));
        // Something is drawn for a known name, nothing for an unknown one.
        QVERIFY(ltr != QImage(bild("kein_solches_icon", Qt::LeftToRight)));
        QImage leer(48, 48, QImage::Format_ARGB32_Premultiplied);
        leer.fill(Qt::transparent);
        QCOMPARE(bild("kein_solches_icon", Qt::LeftToRight), leer);
        // Colour roles are read at paint time: the icon follows a theme switch.
        const QIcon icon = MaterialIcons::icon("home", &AppColors::primary);
        auto farbeVon = [&icon] {
            const QImage i = icon.pixmap(48, 48).toImage();
            for (int y = 0; y < i.height(); ++y)
                for (int x = 0; x < i.width(); ++x)
                    if (i.pixelColor(x, y).alpha() == 255)
                        return i.pixelColor(x, y);
            return QColor();
        };
        QCOMPARE(farbeVon(), AppColors::light().primary);
        Thema::instanz().anwenden(AppTheme::dark());
        QCOMPARE(farbeVon(), AppColors::dark().primary);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void textStile()
    {
        QLabel label("Titel");
        Typo::anwenden(&label, {18, QFont::Bold, &AppColors::textPrimary});
        QCOMPARE(label.font().pixelSize(), 18);
        QCOMPARE(label.font().weight(), QFont::Bold);
        // The text scale reaches every styled widget.
        Thema::instanz().setzeTextFaktor(0.875);
        QCOMPARE(label.font().pixelSize(), 16);
        QCOMPARE(QApplication::font().pixelSize(), 12);
        Thema::instanz().setzeTextFaktor(1.0);
        QCOMPARE(label.font().pixelSize(), 18);
        QCOMPARE(QApplication::font().pixelSize(), 14);
    }
};

QTEST_MAIN(TestSteuerelemente)
#include "test_steuerelemente.moc"
