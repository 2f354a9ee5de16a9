#include "toolkit/Fokusring.h"

#include "utils/AppColorsX.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

Fokusring::Eingabe g_eingabe = Fokusring::Eingabe::keine;

double leuchtdichte(const QColor& c)
{
    auto kanal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor r = c.toRgb();
    return 0.2126 * kanal(r.redF()) + 0.7152 * kanal(r.greenF()) + 0.0722 * kanal(r.blueF());
}

double kontrast(const QColor& a, const QColor& b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind w: the nearest widget that fills its background, else the window's.
QColor umgebung(const QWidget* w)
{
    for (const QWidget* x = w ? w->parentWidget() : nullptr; x; x = x->parentWidget())
        if (x->autoFillBackground() || x->testAttribute(Qt::WA_StyledBackground))
            return x->palette().color(x->backgroundRole());
    return AppColorsX::colors().background;
}

} // namespace

bool Fokusring::perTastatur()
{
    return g_eingabe != Eingabe::zeiger;
}

void Fokusring::setzePerTastatur(bool ja)
{
    setzeEingabe(ja ? Eingabe::tasten : Eingabe::zeiger);
}

Fokusring::Eingabe Fokusring::eingabe()
{
    return g_eingabe;
}

void Fokusring::setzeEingabe(Eingabe e)
{
    const bool vorher = perTastatur();
    g_eingabe = e;
    if (perTastatur() == vorher)
        return;
    // The focused control shows or hides its ring at once.
    if (QWidget* w = QApplication::focusWidget()) {
        w->update();
        if (auto* bereich = qobject_cast<QAbstractScrollArea*>(w))
            bereich->viewport()->update();
    }
}

bool Fokusring::sichtbar(const QWidget* w)
{
    return perTastatur() && w && w->hasFocus() && w->isEnabled();
}

bool Fokusring::sichtbar(const QStyleOption* opt, const QWidget* w)
{
    // The option carries the focus as the widget had it when the style was asked.
    Q_UNUSED(w);
    return perTastatur() && opt && (opt->state & QStyle::State_HasFocus) && (opt->state & QStyle::State_Enabled);
}

QColor Fokusring::farbe(const QWidget* w, QColor grund, QColor kante)
{
    const AppColors& f = AppColorsX::colors();
    if (!grund.isValid())
        grund = umgebung(w);
    // The least contrast of a colour against everything it must stand out from.
    const auto abstand = [&](const QColor& c) {
        const double a = kontrast(c, grund);
        return kante.isValid() && kante.alpha() > 0 ? std::min(a, kontrast(c, kante)) : a;
    };
    // On a bar the ring is the bar's foreground (the bar's colour is not where the widget sits).
    if (w && w->property("aufLeiste").toString() == QLatin1String("true")
        && (!kante.isValid() || kante.alpha() == 0 || kontrast(f.appBarForeground, kante) >= 3))
        return f.appBarForeground;
    const QColor bevorzugt = f.primaryStrong;
    if (abstand(bevorzugt) >= 3)
        return bevorzugt;
    // On a coloured ground (a hero gradient, a filled card) the ring takes black or white.
    return abstand(QColor(Qt::white)) >= abstand(QColor(Qt::black)) ? QColor(Qt::white) : QColor(Qt::black);
}

void Fokusring::malen(QPainter& p, const QRectF& form, double radius, const QWidget* w, QColor grund, QColor kante)
{
    if (form.width() < 2 * breite + 2 || form.height() < 2 * breite + 2)
        return;
    if (!grund.isValid())
        grund = umgebung(w);
    const QColor ring = farbe(w, grund, kante);
    // The seam inside takes the colour the ring stands out from most.
    const QColor naht =
        kontrast(ring, grund) >= kontrast(ring, AppColorsX::colors().surface) ? grund : AppColorsX::colors().surface;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const double r = std::min(radius, std::min(form.width(), form.height()) / 2);
    const QRectF aussen = form.adjusted(breite / 2, breite / 2, -breite / 2, -breite / 2);
    p.setPen(QPen(ring, breite));
    p.drawRoundedRect(aussen, std::max(0.0, r - breite / 2), std::max(0.0, r - breite / 2));
    const QRectF innen = form.adjusted(breite + 0.5, breite + 0.5, -breite - 0.5, -breite - 0.5);
    p.setPen(QPen(naht, 1));
    p.drawRoundedRect(innen, std::max(0.0, r - breite - 0.5), std::max(0.0, r - breite - 0.5));
    p.restore();
}

bool Fokusring::malenWennSichtbar(QPainter& p, const QRectF& form, double radius, const QWidget* w, QColor grund,
                                  QColor kante)
{
    if (!sichtbar(w))
        return false;
    malen(p, form, radius, w, grund, kante);
    return true;
}

} // namespace norvana
