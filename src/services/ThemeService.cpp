#include "services/ThemeService.h"

namespace norvana {

ThemeService& ThemeService::instance()
{
    static ThemeService dienst;
    return dienst;
}

QCoro::Task<> ThemeService::load()
{
    co_return; // filled in with the theme service
}

void ThemeService::setThemeMode(AppThemeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit themeModeChanged(mode);
}

} // namespace norvana
