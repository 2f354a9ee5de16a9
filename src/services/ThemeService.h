#pragma once

#include <QCoroTask>
#include <QObject>

namespace norvana {

enum class AppThemeMode { light, dark, system, schedule };

// The member's theme mode ("app_theme_mode_v1"). Stand-in until the theme
// issue fills in loading, saving and the schedule.
class ThemeService : public QObject
{
    Q_OBJECT
public:
    static ThemeService& instance();
    QCoro::Task<> load();
    AppThemeMode themeMode() const { return m_mode; }
    void setThemeMode(AppThemeMode mode);

signals:
    void themeModeChanged(AppThemeMode mode);

private:
    AppThemeMode m_mode = AppThemeMode::system;
};

} // namespace norvana
