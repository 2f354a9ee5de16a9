#include "toolkit/Responsive.h"
#include "toolkit/Navigator.h"
#include "toolkit/ResponsiveScaling.h"

#include <QWidget>
#include <algorithm>

namespace norvana {

namespace {
double g_systemText = 1.0;
}

double Responsive::systemTextFaktor()
{
    return g_systemText;
}

void Responsive::setSystemTextFaktor(double faktor)
{
    g_systemText = faktor > 0 ? faktor : 1.0;
}

double Responsive::_scaleFor(QSizeF groesse)
{
    double s = groesse.width() / 390.0;
    if (groesse.height() < 800)
        s = std::min(s, (groesse.height() / 800.0 + 1) / 2);
    return std::clamp(s, 0.8, 1.15);
}

MediaDaten Responsive::media(const QWidget* kontext)
{
    MediaDaten m;
    m.textFaktor = g_systemText;
    if (!kontext)
        return m;
    m.groesse = kontext->window()->size();
    for (const QWidget* w = kontext->parentWidget(); w; w = w->parentWidget())
        if (auto* r = qobject_cast<const ResponsiveScaling*>(w)) {
            m.textFaktor = r->textScaler().faktor();
            break;
        }
    return m;
}

double Responsive::uiScale(const QWidget* kontext)
{
    return uiScale(media(kontext));
}

double Responsive::uiScaleOfView()
{
    Navigator* n = Navigator::global();
    if (!n)
        return 1;
    const QSize s = n->window()->size();
    if (s.width() <= 0 || s.height() <= 0)
        return 1;
    return _scaleFor(s);
}

double Responsive::space(const MediaDaten& m, double x)
{
    const double s = uiScale(m);
    return s >= 1 ? x * s : x * s * s;
}

double Responsive::space(const QWidget* kontext, double x)
{
    return space(media(kontext), x);
}

TextScaler Responsive::textScaler(const MediaDaten& m)
{
    const TextScaler system = TextScaler::linear(m.textFaktor);
    const double v = system.scale(14);
    if (v > 14)
        return system.clamp(2.0);
    return TextScaler::linear(std::clamp(v / 14 * uiScale(m), 0.85, 1.0));
}

TextScaler Responsive::textScaler(const QWidget* kontext)
{
    return textScaler(media(kontext));
}

double Responsive::textBoxHeight(const MediaDaten& m)
{
    return TextScaler::linear(m.textFaktor).scale(168);
}

double Responsive::textBoxHeight(const QWidget* kontext)
{
    return textBoxHeight(media(kontext));
}

QSizeF Responsive::dialogSize(const MediaDaten& m, double hoehenGrenze, double breitenGrenze, QMarginsF rand)
{
    const double b = std::max(0.0, std::min(breitenGrenze, m.groesse.width() - rand.left() - rand.right()));
    const double h = std::max(0.0, std::min(hoehenGrenze, m.groesse.height() - rand.top() - rand.bottom() -
                                                              m.paddingOben - m.paddingUnten));
    return {b, h};
}

QSizeF Responsive::dialogSize(const QWidget* kontext, double hoehenGrenze, double breitenGrenze, QMarginsF rand)
{
    return dialogSize(media(kontext), hoehenGrenze, breitenGrenze, rand);
}

} // namespace norvana
