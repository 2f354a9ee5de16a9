#pragma once

#include "utils/Brightness.h"

#include <QColor>
#include <QList>

class QObject;

namespace norvana {

// The app colour set: 38 colours and the hero gradient, one constant set per
// brightness. Screens read the set of the theme in force with AppColorsX::colors().
struct AppColors
{
    QColor primary;
    QColor primaryStrong;
    QColor appBarBackground;
    QColor appBarForeground;
    QList<QColor> heroGradient; // three colours
    QColor background;
    QColor surface;
    QColor surfaceVariant;
    QColor inputFill;
    QColor border;
    QColor borderSubtle;
    QColor shadow;
    QColor textPrimary;
    QColor textSecondary;
    QColor textHint;
    QColor textDisabled;
    QColor success;
    QColor successBackground;
    QColor successBorder;
    QColor warning;
    QColor warningBackground;
    QColor warningBorder;
    QColor error;
    QColor errorBackground;
    QColor errorBorder;
    QColor info;
    QColor infoBackground;
    QColor infoBorder;
    QColor successSolid;
    QColor errorSolid;
    QColor warningSolid;
    QColor infoSolid;
    QColor onSolid;
    QColor accent;
    QColor accentBackground;
    QColor accentBorder;
    QColor successSoft;
    QColor errorSoft;
    QColor warningSoft;

    static const AppColors& light();
    static const AppColors& dark();
    static const AppColors& fuer(Brightness b) { return b == Brightness::dark ? dark() : light(); }

    // The first two colours of heroGradient.
    QList<QColor> heroGradientShort() const { return heroGradient.mid(0, 2); }

    // Every colour interpolated towards other at t (0..1); without other, this set.
    AppColors lerp(const AppColors* other, double t) const;

    // Every QColor member, in table order (for tests and interpolation).
    static const QList<QColor AppColors::*>& farbFelder();

    bool operator==(const AppColors& o) const;
};

} // namespace norvana
