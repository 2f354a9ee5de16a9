#include "toolkit/Thema.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QWidget>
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
        Tastatur::einrichten();
        m_stilGesetzt = true;
    }
    m_theme = &theme;
    AppColorsX::setzeThema(theme.brightness(), &theme.colors(), &theme.scheme());
    QApplication::setPalette(theme.palette());
    schriftSetzen();
    neuPolieren();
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
    neuPolieren();
    Typo::alleErneuern();
    emit geaendert();
}

void Thema::schriftSetzen()
{
    QFont f = QApplication::font();
    // Only installed faces: for a font that names several families Qt sorts every installed font by
    // likeness to the first, at once, for each script the font draws (at the first start three
    // sorts, about a twelfth of the work to its first frame, more where many fonts are installed);
    // for a font of one family only when it lacks a glyph.
    f.setFamilies(AppTheme::installedFontFamilies(QFontDatabase::families()));
    f.setPixelSize(std::max(1, int(std::lround(14 * m_textFaktor))));
    QApplication::setFont(f);
}

// Every widget takes the new palette and font of the application (Qt does not
// tell them before its event loop runs), and the style, which sets colours and
// text sizes on some widgets as it polishes them (fields, buttons), polishes
// every polished widget again and tells each of the change, as a new style does.
void Thema::neuPolieren()
{
    const QWidgetList alle = QApplication::allWidgets();
    for (QEvent::Type art : {QEvent::ApplicationFontChange, QEvent::ApplicationPaletteChange}) {
        QEvent e(art);
        for (QWidget* w : alle)
            if (w->windowType() != Qt::Desktop)
                QCoreApplication::sendEvent(w, &e);
    }
    for (QWidget* w : alle)
        if (w->windowType() != Qt::Desktop && w->testAttribute(Qt::WA_WState_Polished))
            w->style()->polish(w);
    for (QWidget* w : alle) {
        if (w->windowType() != Qt::Desktop) {
            QEvent e(QEvent::StyleChange);
            QCoreApplication::sendEvent(w, &e);
            w->update();
        }
    }
}

} // namespace norvana
