#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <optional>
#include <memory>

namespace norvana {

class Zeitgeber;

// The member's choice of theme; stored by name.
enum class AppThemeMode { light, dark, system, schedule };

// What the root window shows: light, dark, or whatever the system uses.
enum class ThemeMode { light, dark, system };

// Keeps the member's theme mode (schluessel::appThemeMode) and turns it
// into the theme mode of the root window. In schedule mode the theme is dark
// from 20:00 to 06:00; a one-shot timer on the program clock switches it at
// each boundary, and returning to the foreground re-checks it (a boundary may
// have passed while the machine slept).
class ThemeService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<ThemeService> standard();

    // Reads the stored mode once and applies it; errors fall back to system.
    QCoro::Task<> load();
    // Applies at once, then stores the mode.
    void setMode(AppThemeMode mode);

    AppThemeMode mode() const { return m_mode; }
    ThemeMode themeMode() const { return m_themeMode; }
    bool loaded() const { return m_loaded; }
    // When the boundary timer fires (schedule mode only).
    std::optional<QDateTime> naechsteGrenze() const { return m_grenze; }

    // Night is 20:00 to 05:59:59, at the given local time or now.
    static bool isNightNow(std::optional<QDateTime> zeit = std::nullopt);

    static QString name(AppThemeMode mode);
    // The mode of a stored name; exact names only.
    static std::optional<AppThemeMode> ausName(const QString& name);

    // The app came back to the foreground.
    void fortsetzen();

signals:
    void themeModeChanged(norvana::ThemeMode mode);
    void modeChanged(norvana::AppThemeMode mode);

private:
    ThemeService() = default;
    void anwenden();
    void grenzeStellen();
    void setzeThemeMode(ThemeMode m);

    AppThemeMode m_mode = AppThemeMode::system;
    ThemeMode m_themeMode = ThemeMode::system;
    bool m_loaded = false;
    Zeitgeber* m_grenzTimer = nullptr;
    std::optional<QDateTime> m_grenze;
    QMetaObject::Connection m_lebenszyklus;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::ThemeMode)
