#pragma once

#include "utils/Brightness.h"

#include <QObject>

namespace norvana {

class AppTheme;
struct AppColors;

// The theme in force for the whole application. Applying a theme sets the
// Material style (Fusion underneath), the palette, the one style sheet and the
// fonts; every open window and dialog is recoloured in place. Widgets that
// paint with theme colours read them in paintEvent (AppColorsX::colors()) or
// hold FarbRolle values; code that builds colours into widgets listens to geaendert().
class Thema : public QObject
{
    Q_OBJECT
public:
    static Thema& instanz();

    void anwenden(const AppTheme& theme);
    // The theme's application font ahead of the theme itself: widgets built before
    // anwenden() then measure their texts in it, not first in the platform's font.
    void schriftVorab();
    // The theme in force (light until one is applied).
    const AppTheme& aktuell() const;
    bool angewendet() const { return m_theme != nullptr; }
    Brightness brightness() const;

    // The app's text scale (ResponsiveScaling sets it): every text size of the
    // style sheet and of Typo is multiplied by it. Steps of 1/40.
    void setzeTextFaktor(double faktor);
    double textFaktor() const { return m_textFaktor; }

    // The root window holds the style sheet back until its first frame is on
    // screen: the first screens are drawn by the style alone, and setting a sheet
    // makes Qt polish and measure every widget anew. Until blattFreigeben() the
    // theme is applied without it; then the sheet of the theme in force is set.
    void blattZurueckhalten();
    void blattFreigeben();
    bool blattZurueckgehalten() const { return m_blattWartet; }

    // What the system itself uses, read before the app's palette replaced the platform's.
    static Brightness systemBrightness();
    // Tests and platforms that know better.
    static void setzeSystemBrightness(Brightness b);

signals:
    void geaendert();

private:
    Thema() = default;
    void schriftSetzen();
    void stilSetzen();

    const AppTheme* m_theme = nullptr;
    double m_textFaktor = 1.0;
    bool m_stilGesetzt = false;
    bool m_blattWartet = false;
};

} // namespace norvana
