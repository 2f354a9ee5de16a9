#include "toolkit/Thema.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QApplication>
#include <QPalette>
#include <cmath>
#include <optional>

namespace norvana {

namespace {
std::optional<Brightness> g_system;
}

Thema& Thema::instanz()
{
    static Thema* t = new Thema; // lives for the process
    return *t;
}

Brightness Thema::systemBrightness()
{
    if (!g_system) {
        const QPalette p = QGuiApplication::palette();
        g_system = p.color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
    }
    return *g_system;
}

void Thema::setzeSystemBrightness(Brightness b)
{
    g_system = b;
}

const AppTheme& Thema::aktuell() const
{
    return m_theme ? *m_theme : AppTheme::light();
}

Brightness Thema::brightness() const
{
    return aktuell().brightness();
}

void Thema::anwenden(const AppTheme& theme)
{
    if (!m_stilGesetzt) {
        systemBrightness(); // remember the platform's before it is replaced
        // Registering a font empties Qt's font engine cache: before the style change measures anything.
        MaterialIcons::laden();
        QApplication::setStyle(new MaterialStil);
        m_stilGesetzt = true;
    }
    m_theme = &theme;
    AppColorsX::setzeThema(theme.brightness(), &theme.colors(), &theme.scheme());
    QApplication::setPalette(theme.palette());
    schriftSetzen();
    stilSetzen();
    Typo::alleErneuern();
    emit geaendert();
}

void Thema::schriftVorab()
{
    schriftSetzen();
}

void Thema::setzeTextFaktor(double faktor)
{
    const double stufe = std::round(faktor * 40) / 40;
    if (std::abs(stufe - m_textFaktor) < 1e-9)
        return;
    m_textFaktor = stufe;
    if (!m_theme)
        return;
    schriftSetzen();
    stilSetzen();
    Typo::alleErneuern();
    emit geaendert();
}

void Thema::schriftSetzen()
{
    QFont f = QApplication::font();
    f.setFamilies(aktuell().fontFamilies());
    f.setPixelSize(std::max(1, int(std::lround(14 * m_textFaktor))));
    QApplication::setFont(f);
}

void Thema::blattZurueckhalten()
{
    m_blattWartet = true;
}

void Thema::blattFreigeben()
{
    if (!m_blattWartet)
        return;
    m_blattWartet = false;
    if (m_theme)
        stilSetzen();
}

void Thema::stilSetzen()
{
    if (m_blattWartet)
        return;
    qApp->setStyleSheet(AppTheme::styleSheet());
}

} // namespace norvana
