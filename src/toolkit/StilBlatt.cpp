#include "toolkit/StilBlatt.h"
#include "toolkit/AppTheme.h"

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

QString StilBlatt::erzeugen(const AppTheme& theme, double textFaktor)
{
    const AppColors& f = theme.colors();
    const FarbSchema& s = theme.scheme();
    auto px = [textFaktor](double n) { return QString::number(std::max(1L, std::lround(n * textFaktor))) + "px"; };
    auto c = [](const QColor& x) { return css(x); };
    const QColor aus38 = mitAlpha(s.onSurface, 0.38);
    const QColor aus12 = mitAlpha(s.onSurface, 0.12);

    QString q;
    q.reserve(12000);
    auto r = [&q](const QString& zeile) { q += zeile + '\n'; };

    r("* { outline: none; }");
    r(QStringLiteral("QToolTip { background: %1; color: %2; border: none; padding: 4px 8px; font-size: %3; }")
          .arg(c(s.inverseSurface), c(s.onInverseSurface), px(12)));

    // Buttons and icon buttons are drawn by the style (MaterialStil).

    // Chips.
    r(QStringLiteral("QPushButton[art=\"chip\"] { background: transparent; color: %1; border: 1px solid %2; "
                     "border-radius: 8px; padding: 0px 15px; min-height: 30px; font-size: %3; font-weight: 500; }")
          .arg(c(s.onSurfaceVariant), c(theme.isDark() ? f.border : f.border.darker(112)), px(14)));
    r(QStringLiteral("QPushButton[art=\"chip\"][mitIcon=\"true\"] { padding-left: 7px; }"));
    r(QStringLiteral("QPushButton[art=\"chip\"][rund=\"true\"] { border-radius: 16px; padding: 0px 10px; }"));
    r(QStringLiteral("QPushButton[art=\"chip\"]:hover { background: %1; }").arg(c(mitAlpha(s.onSurfaceVariant, 0.08))));
    r(QStringLiteral("QPushButton[art=\"chip\"]:pressed { background: %1; }")
          .arg(c(mitAlpha(s.onSurfaceVariant, 0.14))));
    r(QStringLiteral("QPushButton[art=\"chip\"]:checked { background: %1; color: %2; border-color: %1; }")
          .arg(c(s.secondaryContainer), c(s.onSecondaryContainer)));
    r(QStringLiteral("QPushButton[art=\"chip\"]:checked:hover { background: %1; }")
          .arg(c(ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08))));
    r(QStringLiteral("QPushButton[art=\"chip\"]:focus { border-color: %1; }").arg(c(s.primary)));
    r(QStringLiteral("QPushButton[art=\"chip\"]:disabled { background: transparent; color: %1; border-color: %2; }")
          .arg(c(aus38), c(aus12)));

    // Segmented buttons.
    r(QStringLiteral("QPushButton[segmentiert=\"true\"] { background: transparent; color: %1; border: 1px solid %2; "
                     "border-left: none; border-radius: 0px; padding: 0px 12px; min-height: 38px; font-size: %3; "
                     "font-weight: 500; }")
          .arg(c(s.onSurface), c(f.border.darker(theme.isDark() ? 90 : 115)), px(14)));
    const QString segRand = c(f.border.darker(theme.isDark() ? 90 : 115));
    r(QStringLiteral("QPushButton[segment=\"erstes\"], QPushButton[segment=\"einziges\"] { border-left: 1px solid %1; "
                     "border-top-left-radius: 20px; border-bottom-left-radius: 20px; }")
          .arg(segRand));
    r(QStringLiteral("QPushButton[segment=\"letztes\"], QPushButton[segment=\"einziges\"] { "
                     "border-top-right-radius: 20px; border-bottom-right-radius: 20px; }"));
    r(QStringLiteral("QPushButton[segmentiert=\"true\"]:hover { background: %1; }").arg(c(mitAlpha(s.onSurface, 0.08))));
    r(QStringLiteral("QPushButton[segmentiert=\"true\"]:checked { background: %1; color: %2; }")
          .arg(c(s.secondaryContainer), c(s.onSecondaryContainer)));
    r(QStringLiteral("QPushButton[segmentiert=\"true\"]:checked:hover { background: %1; }")
          .arg(c(ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08))));
    r(QStringLiteral("QPushButton[segmentiert=\"true\"]:focus { color: %1; }").arg(c(s.primary)));
    r(QStringLiteral("QPushButton[segmentiert=\"true\"]:disabled { background: transparent; color: %1; }").arg(c(aus38)));

    // Menus.
    r(QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 8px 0px; font-size: %4; }")
          .arg(c(f.surface), c(f.textPrimary), c(f.border), px(14)));
    r(QStringLiteral("QMenu::item { padding: 10px 28px 10px 16px; background: transparent; }"));
    r(QStringLiteral("QMenu::item:selected { background: %1; }").arg(c(ueber(f.surface, s.onSurface, 0.08))));
    r(QStringLiteral("QMenu::item:disabled { color: %1; }").arg(c(f.textDisabled)));
    r(QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 8px 0px; }").arg(c(f.border)));

    // Check boxes and radio buttons (the indicators come from the style).
    r(QStringLiteral("QCheckBox, QRadioButton { spacing: 12px; color: %1; font-size: %2; background: transparent; }")
          .arg(c(f.textPrimary), px(14)));
    r(QStringLiteral("QCheckBox:disabled, QRadioButton:disabled { color: %1; }").arg(c(f.textDisabled)));

    // Slider.
    r(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }")
          .arg(c(s.secondaryContainer)));
    r(QStringLiteral("QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }").arg(c(s.primary)));
    r(QStringLiteral("QSlider::handle:horizontal { background: %1; width: 20px; height: 20px; margin: -8px 0px; "
                     "border-radius: 10px; }")
          .arg(c(s.primary)));
    r(QStringLiteral("QSlider::handle:horizontal:hover { background: %1; }").arg(c(ueber(s.primary, s.onPrimary, 0.12))));
    r(QStringLiteral("QSlider::groove:horizontal:disabled, QSlider::sub-page:horizontal:disabled, "
                     "QSlider::handle:horizontal:disabled { background: %1; }")
          .arg(c(aus38)));

    // Plain progress bars (the toolkit's own bar paints itself).
    r(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; min-height: 4px; "
                     "max-height: 4px; color: transparent; }")
          .arg(c(s.secondaryContainer)));
    r(QStringLiteral("QProgressBar::chunk { background: %1; border-radius: 2px; }").arg(c(s.primary)));

    // Tabs.
    r(QStringLiteral("QTabWidget::pane { border: none; border-top: 1px solid %1; }").arg(c(f.border)));
    r(QStringLiteral("QTabBar { qproperty-drawBase: 0; background: transparent; }"));
    r(QStringLiteral("QTabBar::tab { background: transparent; color: %1; padding: 0px 16px; min-height: 45px; "
                     "border: none; border-bottom: 3px solid transparent; font-size: %2; font-weight: 500; }")
          .arg(c(f.textSecondary), px(14)));
    r(QStringLiteral("QTabBar::tab:hover { background: %1; color: %2; }")
          .arg(c(mitAlpha(s.onSurface, 0.06)), c(f.textPrimary)));
    r(QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; }").arg(c(s.primary)));
    r(QStringLiteral("QTabBar::tab:disabled { color: %1; }").arg(c(f.textDisabled)));

    // A tab bar's scroll buttons are narrower than an icon button's padding.
    r(QStringLiteral("QTabBar QToolButton { background: transparent; border: none; padding: 8px; }"));

    // Lists and tables.
    r(QStringLiteral("QListView, QTreeView, QTableView { background: %1; color: %2; border: none; "
                     "selection-background-color: %3; selection-color: %4; font-size: %5; }")
          .arg(c(f.surface), c(f.textPrimary), c(s.secondaryContainer), c(s.onSecondaryContainer), px(14)));
    r(QStringLiteral("QListView::item, QTreeView::item { min-height: 40px; padding: 0px 8px; }"));
    r(QStringLiteral("QListView::item:hover, QTreeView::item:hover { background: %1; }")
          .arg(c(mitAlpha(s.onSurface, 0.06))));
    r(QStringLiteral("QListView::item:selected, QTreeView::item:selected { background: %1; color: %2; }")
          .arg(c(s.secondaryContainer), c(s.onSecondaryContainer)));
    // Painted-row lists draw their own rows; the page shows through.
    r(QStringLiteral("norvana--ZeilenListe { background: transparent; border: none; }"));
    r(QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3; "
                     "padding: 8px 12px; font-weight: 500; }")
          .arg(c(f.surfaceVariant), c(f.textSecondary), c(f.border)));

    return q;
}

} // namespace norvana
