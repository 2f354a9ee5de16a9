#pragma once

#include "toolkit/SystemUiOverlayStyle.h"
#include "utils/AppColors.h"
#include "utils/Brightness.h"
#include "utils/FarbSchema.h"

#include <QPalette>
#include <QString>

namespace norvana {

// One theme description: brightness, the app colour set, the colour scheme
// from the seed colour, and what Qt needs of them (palette, fonts).
// Apply a theme with Thema::instanz().anwenden().
class AppTheme
{
public:
    static const AppTheme& light();
    static const AppTheme& dark();
    static const AppTheme& fuer(Brightness b) { return b == Brightness::dark ? dark() : light(); }
    static SystemUiOverlayStyle overlayStyleFor(Brightness b);

    static constexpr QRgb seed = 0xFF4A90D9;

    Brightness brightness() const { return m_brightness; }
    bool isDark() const { return m_brightness == Brightness::dark; }
    const AppColors& colors() const { return *m_farben; }
    const FarbSchema& scheme() const { return m_schema; }
    // Font families, first choice first; the same in every theme.
    static QStringList fontFamilies();
    // The one of them for Arabic, where the system has it (the others may lack the script).
    static QString arabicFontFamily();
    // Of fontFamilies() those among the installed (as QFontDatabase::families() names them,
    // "Family [Foundry]" where a family has several foundries): the first for text, then the
    // Arabic one where installed; all of fontFamilies() when none is.
    static QStringList installedFontFamilies(const QStringList& installiert);
    QColor snackBarBackground() const { return m_snackHintergrund; }
    QColor snackBarText() const { return QColor(Qt::white); }
    QColor dialogBarrier() const { return QColor(0, 0, 0, 0x8A); }

    QPalette palette() const;

private:
    static AppTheme _build(Brightness b, const AppColors& farben);
    AppTheme() = default;

    Brightness m_brightness = Brightness::light;
    const AppColors* m_farben = nullptr;
    FarbSchema m_schema;
    QColor m_snackHintergrund;
};

} // namespace norvana
