#pragma once

#include "utils/Brightness.h"

#include <QObject>

namespace norvana {

class AppTheme;
struct AppColors;

// The theme in force for the whole application. Applying a theme sets the
// Material style (Fusion underneath), the palette and the fonts, and polishes
// every widget again; every open window and dialog is recoloured in place. Widgets that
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
    // style and of Typo is multiplied by it. Steps of 1/40.
    void setzeTextFaktor(double faktor);
    double textFaktor() const { return m_textFaktor; }

    // What the system itself uses, read before the app's palette replaced the platform's.
    static Brightness systemBrightness();
    // Tests and platforms that know better.
    static void setzeSystemBrightness(Brightness b);

signals:
    void geaendert();

private:
    Thema() = default;
    void schriftSetzen();
    void neuPolieren();

    const AppTheme* m_theme = nullptr;
    double m_textFaktor = 1.0;
    bool m_stilGesetzt = false;
};

} // namespace norvana
