#include "utils/AppColors.h"

#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

QColor c(QRgb argb)
{
    return QColor::fromRgba(argb);
}

QColor mischen(const QColor& a, const QColor& b, double t)
{
    auto k = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(k(a.red(), b.red()), k(a.green(), b.green()), k(a.blue(), b.blue()), k(a.alpha(), b.alpha()));
}

AppColors hell()
{
    const QColor weiss = c(0xFFFFFFFF);
    AppColors f;
    f.primary = c(0xFF4A90D9);
    f.primaryStrong = c(0xFF0D47A1);
    f.appBarBackground = c(0xFF4A90D9);
    f.appBarForeground = weiss;
    f.heroGradient = {c(0xFF0D47A1), c(0xFF1565C0), c(0xFF1976D2)};
    f.background = c(0xFFF5F5F5);
    f.surface = weiss;
    f.surfaceVariant = c(0xFFF5F5F5);
    f.inputFill = weiss;
    f.border = c(0xFFE0E0E0);
    f.borderSubtle = c(0xFFEEEEEE);
    f.shadow = c(0x1A000000);
    f.textPrimary = c(0xFF1A1A1A);
    f.textSecondary = c(0xFF757575);
    f.textHint = c(0xFF9E9E9E);
    f.textDisabled = c(0xFFBDBDBD);
    f.success = c(0xFF2E7D32);
    f.successBackground = c(0xFFE8F5E9);
    f.successBorder = c(0xFFA5D6A7);
    f.warning = c(0xFFEF6C00);
    f.warningBackground = c(0xFFFFF3E0);
    f.warningBorder = c(0xFFFFCC80);
    f.error = c(0xFFC62828);
    f.errorBackground = c(0xFFFFEBEE);
    f.errorBorder = c(0xFFEF9A9A);
    f.info = c(0xFF1565C0);
    f.infoBackground = c(0xFFE3F2FD);
    f.infoBorder = c(0xFF90CAF9);
    f.successSolid = c(0xFF2E7D32);
    f.errorSolid = c(0xFFC62828);
    f.warningSolid = c(0xFFEF6C00);
    f.infoSolid = c(0xFF1565C0);
    f.onSolid = weiss;
    f.accent = c(0xFFC2185B);
    f.accentBackground = c(0xFFFCE4EC);
    f.accentBorder = c(0xFFF48FB1);
    f.successSoft = c(0xFFA5D6A7);
    f.errorSoft = c(0xFFEF9A9A);
    f.warningSoft = c(0xFFFFCC80);
    return f;
}

AppColors dunkel()
{
    const QColor weiss = c(0xFFFFFFFF);
    AppColors f;
    f.primary = c(0xFF7FB4EA);
    f.primaryStrong = c(0xFF9CC5F0);
    f.appBarBackground = c(0xFF1B5E9E);
    f.appBarForeground = weiss;
    f.heroGradient = {c(0xFF041020), c(0xFF06182C), c(0xFF08203A)};
    f.background = c(0xFF14171E);
    f.surface = c(0xFF1E2430);
    f.surfaceVariant = c(0xFF272E3C);
    f.inputFill = c(0xFF272E3C);
    f.border = c(0xFF3A4252);
    f.borderSubtle = c(0xFF2E3542);
    f.shadow = c(0x66000000);
    f.textPrimary = c(0xFFECECEC);
    f.textSecondary = c(0xFFA8A8A8);
    f.textHint = c(0xFF7C7C7C);
    f.textDisabled = c(0xFF5F5F5F);
    f.success = c(0xFF81C784);
    f.successBackground = c(0xFF1B3320);
    f.successBorder = c(0xFF2E5A34);
    f.warning = c(0xFFFFB74D);
    f.warningBackground = c(0xFF3A2A12);
    f.warningBorder = c(0xFF6B4A1E);
    f.error = c(0xFFEF9A9A);
    f.errorBackground = c(0xFF3A1D1F);
    f.errorBorder = c(0xFF6B2F33);
    f.info = c(0xFF90CAF9);
    f.infoBackground = c(0xFF12263C);
    f.infoBorder = c(0xFF1E4A72);
    f.successSolid = c(0xFF2E7D32);
    f.errorSolid = c(0xFFC62828);
    f.warningSolid = c(0xFFE65100);
    f.infoSolid = c(0xFF1565C0);
    f.onSolid = weiss;
    f.accent = c(0xFFF48FB1);
    f.accentBackground = c(0xFF3A1F2A);
    f.accentBorder = c(0xFF6B3448);
    f.successSoft = c(0xFFA5D6A7);
    f.errorSoft = c(0xFFEF9A9A);
    f.warningSoft = c(0xFFFFCC80);
    return f;
}

} // namespace

const AppColors& AppColors::light()
{
    static const AppColors f = hell();
    return f;
}

const AppColors& AppColors::dark()
{
    static const AppColors f = dunkel();
    return f;
}

const QList<QColor AppColors::*>& AppColors::farbFelder()
{
    static const QList<QColor AppColors::*> felder = {
        &AppColors::primary,           &AppColors::primaryStrong,  &AppColors::appBarBackground,
        &AppColors::appBarForeground,  &AppColors::background,     &AppColors::surface,
        &AppColors::surfaceVariant,    &AppColors::inputFill,      &AppColors::border,
        &AppColors::borderSubtle,      &AppColors::shadow,         &AppColors::textPrimary,
        &AppColors::textSecondary,     &AppColors::textHint,       &AppColors::textDisabled,
        &AppColors::success,           &AppColors::successBackground, &AppColors::successBorder,
        &AppColors::warning,           &AppColors::warningBackground, &AppColors::warningBorder,
        &AppColors::error,             &AppColors::errorBackground, &AppColors::errorBorder,
        &AppColors::info,              &AppColors::infoBackground, &AppColors::infoBorder,
        &AppColors::successSolid,      &AppColors::errorSolid,     &AppColors::warningSolid,
        &AppColors::infoSolid,         &AppColors::onSolid,        &AppColors::accent,
        &AppColors::accentBackground,  &AppColors::accentBorder,   &AppColors::successSoft,
        &AppColors::errorSoft,         &AppColors::warningSoft};
    return felder;
}

AppColors AppColors::lerp(const AppColors* other, double t) const
{
    if (!other)
        return *this;
    AppColors r = *this;
    for (auto feld : farbFelder())
        r.*feld = mischen(this->*feld, other->*feld, t);
    for (qsizetype i = 0; i < heroGradient.size(); ++i)
        r.heroGradient[i] = mischen(heroGradient[i], other->heroGradient.value(i, heroGradient[i]), t);
    return r;
}

bool AppColors::operator==(const AppColors& o) const
{
    for (auto feld : farbFelder())
        if ((this->*feld).rgba() != (o.*feld).rgba())
            return false;
    return heroGradient == o.heroGradient;
}

} // namespace norvana
