// The question card's time field measures and draws as the drop-down with the card's
// former sheet did: box, border (red on a wrong time), arrow, 14-point text; it does not
// change when hovered or focused, and follows the theme.
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "widgets/anliegen/ZeitAuswahl.h"

#include <QImage>
#include <QTest>

using namespace norvana;

namespace zeitauswahltest {

QString blatt(bool fehler)
{
    const AppColors& c = AppColorsX::colors();
    return QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 10px;"
                          " padding: 4px 10px; color: %3; font-size: 14pt; }"
                          "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: "
                          "center right; width: 24px; height: 0px; }")
        .arg(c.inputFill.name(QColor::HexArgb), (fehler ? c.error : c.border).name(QColor::HexArgb),
             c.textPrimary.name(QColor::HexArgb));
}

void fuellen(QComboBox& f, int wahl, bool an, bool rtl, int breite)
{
    f.addItems({QStringLiteral("08:00"), QStringLiteral("09:30"), QStringLiteral("20:00")});
    f.setCurrentIndex(wahl);
    f.setEnabled(an);
    if (rtl)
        f.setLayoutDirection(Qt::RightToLeft);
    f.ensurePolished();
    f.resize(breite > 0 ? breite : f.sizeHint().width(), std::max(f.sizeHint().height(), f.minimumHeight()));
    f.show();
}

QImage bild(QComboBox& f)
{
    return f.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace zeitauswahltest

using namespace zeitauswahltest;

class TestZeitAuswahl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animation::setAktiv(false); }
    void cleanup() { Thema::instanz().anwenden(AppTheme::light()); }

    void wieMitBlatt_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<bool>("an");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("breite"); // 0: its own
        QTest::addColumn<int>("wahl");
        QTest::newRow("hell") << false << false << true << false << 0 << 0;
        QTest::newRow("dunkel") << true << false << true << false << 0 << 1;
        QTest::newRow("falsche Zeit") << false << true << true << false << 0 << 2;
        QTest::newRow("falsche Zeit, dunkel") << true << true << true << false << 0 << 2;
        QTest::newRow("gesperrt beim Senden") << false << false << false << false << 0 << 1;
        QTest::newRow("breit gezogen") << false << false << true << false << 220 << 0;
        QTest::newRow("rechts nach links") << false << true << true << true << 220 << 1;
    }
    void wieMitBlatt()
    {
        QFETCH(bool, dunkel);
        QFETCH(bool, fehler);
        QFETCH(bool, an);
        QFETCH(bool, rtl);
        QFETCH(int, breite);
        QFETCH(int, wahl);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());

        QComboBox mitBlatt;
        mitBlatt.setStyleSheet(blatt(fehler));
        // 38 inside the sheet's border and padding, as the style made every drop-down.
        mitBlatt.ensurePolished();
        mitBlatt.setMinimumHeight(48);
        fuellen(mitBlatt, wahl, an, rtl, breite);
        ZeitAuswahl eigen;
        eigen.setFehler(fehler);
        fuellen(eigen, wahl, an, rtl, breite);

        QCOMPARE(eigen.sizeHint(), mitBlatt.sizeHint());
        QCOMPARE(eigen.minimumSizeHint(), mitBlatt.minimumSizeHint());
        // 38 inside the sheet's border and padding, as the style makes every drop-down.
        QCOMPARE(eigen.minimumHeight(), 48);
        QCOMPARE(eigen.font().pointSizeF(), mitBlatt.font().pointSizeF());
        QCOMPARE(bild(eigen), bild(mitBlatt));
    }

    // Hover and focus leave the field as it is; a theme switch restyles it.
    void bleibtUndFolgtDemThema()
    {
        ZeitAuswahl f;
        fuellen(f, 0, true, false, 0);
        const QImage ruhig = bild(f);
        QTest::mouseMove(&f, f.rect().center());
        f.setFocus();
        QCOMPARE(bild(f), ruhig);
        Thema::instanz().anwenden(AppTheme::dark());
        const QImage dunkel = bild(f);
        QCOMPARE(dunkel.pixelColor(5, f.height() / 2).rgb(), AppColorsX::colors().inputFill.rgb());
        QCOMPARE(f.font().pointSizeF(), 14.0);
        QCOMPARE(f.minimumHeight(), 48);
    }
};

QTEST_MAIN(TestZeitAuswahl)
#include "test_zeitauswahl.moc"
