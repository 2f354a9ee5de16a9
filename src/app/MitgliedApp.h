#pragma once

#include "services/ThemeService.h"
#include "utils/Brightness.h"

#include <QLocale>
#include <QWidget>

namespace norvana {

class Navigator;
class SystemBarStil;

// The root window: the navigator, theme and language, the first screen and
// the chain of app-wide wrappers around every route.
class MitgliedApp : public QWidget
{
    Q_OBJECT
public:
    explicit MitgliedApp(QWidget* parent = nullptr);

    static QString titel();
    // The 28 supported languages, in order.
    static QStringList supportedLocales();
    // Wraps route content (or an empty box when there is none) in the chain,
    // outermost first: clipboard notice, system-bar style, text scaling,
    // remote-touch overlay, offline window, network-security banner.
    static QWidget* umhuellen(QWidget* inhalt);

    Navigator* navigator() const { return m_navigator; }
    bool languageChosen() const { return m_languageChosen; }
    // The brightness a theme mode shows (system: the platform's).
    static Brightness brightnessFuer(ThemeMode mode);

private:
    void ersterBildschirm();
    void onLanguageChosen();
    void onLocaleChanged(const QLocale& locale);
    void onThemeModeChanged();
    void themaAnwenden();

    bool m_languageChosen = false;
    Navigator* m_navigator = nullptr;
    SystemBarStil* m_systemBar = nullptr;
};

} // namespace norvana
