#include "toolkit/StilBlatt.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace norvana {

QString StilBlatt::css(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor StilBlatt::mitAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

QColor StilBlatt::ueber(const QColor& grund, const QColor& c, double deckkraft)
{
    if (grund.alpha() < 255)
        return mitAlpha(c, deckkraft);
    auto k = [deckkraft](int g, int x) { return int(std::lround(g + (x - g) * deckkraft)); };
    return QColor(k(grund.red(), c.red()), k(grund.green(), c.green()), k(grund.blue(), c.blue()));
}

namespace {

// Style sheets take images only from files: the drop-down arrow is drawn once
// per colour into a folder that lives as long as the process. Drawing and saving
// it (the image writer loads its plug-ins) waits for the first drop-down.
QTemporaryDir& pfeilOrdner()
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/norvana-ui-XXXXXX"));
    return ordner;
}

QList<QColor>& gewuenschtePfeile()
{
    static QList<QColor> farben;
    return farben;
}

QString pfeilPfad(const QColor& farbe)
{
    QTemporaryDir& ordner = pfeilOrdner();
    if (!ordner.isValid())
        return {};
    return ordner.filePath(QStringLiteral("pfeil-%1.png").arg(farbe.rgba(), 8, 16, QLatin1Char('0')));
}

QString pfeilDatei(const QColor& farbe)
{
    const QString pfad = pfeilPfad(farbe);
    if (!pfad.isEmpty() && !gewuenschtePfeile().contains(farbe))
        gewuenschtePfeile().append(farbe);
    return pfad;
}

} // namespace

void StilBlatt::pfeileBereitstellen()
{
    for (const QColor& farbe : std::as_const(gewuenschtePfeile())) {
        const QString pfad = pfeilPfad(farbe);
        if (pfad.isEmpty() || QFile::exists(pfad))
            continue;
        QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter p(&bild);
            MaterialIcons::malen(p, QRectF(0, 0, 40, 40), QStringLiteral("arrow_drop_down"), farbe);
        }
        bild.setDevicePixelRatio(2);
        bild.save(pfad);
    }
}

QString StilBlatt::erzeugen(const AppTheme& theme, double textFaktor)
{
    const AppColors& f = theme.colors();
    const FarbSchema& s = theme.scheme();
    auto px = [textFaktor](double n) { return QString::number(std::max(1L, std::lround(n * textFaktor))) + "px"; };
    auto c = [](const QColor& x) { return css(x); };

    QString q;
    q.reserve(12000);
    auto r = [&q](const QString& zeile) { q += zeile + '\n'; };

    r("* { outline: none; }");

    // Buttons and icon buttons are drawn by the style (MaterialStil).

    // Input fields that stand alone; the text field widget paints its own box.
    const QString feld = QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox");
    r(QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 8px; padding: 0px 12px; "
                     "font-size: %5; selection-background-color: %6; selection-color: %3; }")
          .arg(feld, c(f.inputFill), c(f.textPrimary), c(f.border), px(16), c(mitAlpha(s.primary, 0.3))));
    r(QStringLiteral("QLineEdit, QAbstractSpinBox, QComboBox { min-height: 38px; }"));
    r(QStringLiteral("QPlainTextEdit, QTextEdit { padding: 8px 12px; }"));
    r(QStringLiteral("QLineEdit:hover, QPlainTextEdit:hover, QTextEdit:hover, QAbstractSpinBox:hover, "
                     "QComboBox:hover { border-color: %1; }")
          .arg(c(f.textSecondary)));
    r(QStringLiteral("QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus { border: 2px solid %1; "
                     "padding: 0px 11px; min-height: 36px; }")
          .arg(c(f.primary)));
    r(QStringLiteral("QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %1; padding: 7px 11px; }")
          .arg(c(f.primary)));
    r(QStringLiteral("QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QAbstractSpinBox:disabled, "
                     "QComboBox:disabled { color: %1; border-color: %2; }")
          .arg(c(f.textDisabled), c(f.borderSubtle)));
    // A form shown only for reading sits on the muted surface, so editability shows.
    r(QStringLiteral("QLineEdit[nurLesen=\"true\"], QComboBox[nurLesen=\"true\"] { background: %1; }")
          .arg(c(f.surfaceVariant)));
    r(QStringLiteral("QLineEdit[feld=\"innen\"], QPlainTextEdit[feld=\"innen\"] { background: transparent; border: none; "
                     "padding: 0px; margin: 0px; min-height: 0px; }"));
    r(QStringLiteral("QLineEdit[feld=\"innen\"]:focus, QPlainTextEdit[feld=\"innen\"]:focus { border: none; padding: 0px; }"));
    // A search field on the start screens' gradient: white, on nothing.
    r(QStringLiteral(
        "QLineEdit[feld=\"hell\"], QLineEdit[feld=\"hell\"]:focus { background: transparent; border: none; "
        "color: white; padding: 0px; selection-background-color: rgba(255, 255, 255, 90); }"));
    // The photo editor is dark in either theme.
    r(QStringLiteral("QPlainTextEdit[feld=\"dunkel\"], QPlainTextEdit[feld=\"dunkel\"]:focus, "
                     "QPlainTextEdit[feld=\"dunkel\"]:hover { background: #282828; color: white; border: none; "
                     "border-radius: 8px; padding: 8px 12px; selection-background-color: rgba(255, 255, 255, 80); "
                     "selection-color: white; }"));
    const QString pfeil = pfeilDatei(f.textSecondary);
    r(QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
                     "width: 24px; border: none; background: transparent; }"));
    if (!pfeil.isEmpty())
        r(QStringLiteral("QComboBox::down-arrow { image: url(%1); width: 20px; height: 20px; }").arg(pfeil));
    r(QStringLiteral("QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3; padding: 4px 0px; "
                     "selection-background-color: %4; selection-color: %2; outline: 0px; }")
          .arg(c(f.surface), c(f.textPrimary), c(f.border), c(ueber(f.surface, s.onSurface, 0.08))));
    r(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 40px; padding: 0px 12px; }"));

    return q;
}

} // namespace norvana
