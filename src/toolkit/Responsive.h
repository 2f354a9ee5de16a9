#pragma once

#include "toolkit/TextScaler.h"

#include <QMarginsF>
#include <QSizeF>

class QWidget;

namespace norvana {

// What the scaling operations read of a window: its logical size, the
// ambient text scale and the system paddings at the top and bottom.
struct MediaDaten
{
    QSizeF groesse;
    double textFaktor = 1.0;
    double paddingOben = 0;
    double paddingUnten = 0;
};

// Sizes and text that adapt to the window. The layout was designed for a
// width of 390; the scale is clamped to 0.8..1.15. Every operation takes the
// widget it is used for (its window is measured) or the measured data.
class Responsive
{
public:
    static double _scaleFor(QSizeF groesse);

    static double uiScale(const QWidget* kontext);
    static double uiScale(const MediaDaten& m) { return _scaleFor(m.groesse); }
    // Scale of the main window, for callers without a widget; 1 without one.
    static double uiScaleOfView();

    // x times the scale, or times its square below 1.
    static double space(const QWidget* kontext, double x);
    static double space(const MediaDaten& m, double x);

    // The text scaler of the whole app: the system's when it enlarges text
    // (at most 2x), else the window's scale clamped to 0.85..1.0.
    static TextScaler textScaler(const QWidget* kontext);
    static TextScaler textScaler(const MediaDaten& m);

    // Height of a multi-line text box that grows with the text size.
    static double textBoxHeight(const QWidget* kontext);
    static double textBoxHeight(const MediaDaten& m);

    // A dialog size that fits the window within the caps.
    static QSizeF dialogSize(const QWidget* kontext, double hoehenGrenze, double breitenGrenze,
                             QMarginsF rand = QMarginsF(40, 24, 40, 24));
    static QSizeF dialogSize(const MediaDaten& m, double hoehenGrenze, double breitenGrenze,
                             QMarginsF rand = QMarginsF(40, 24, 40, 24));

    // The data of a widget's window; the text factor is the app's below
    // ResponsiveScaling and the system's elsewhere.
    static MediaDaten media(const QWidget* kontext);

    // The system's text scale (1.0 = 100 %); ResponsiveScaling sets it from
    // the platform's Textgroesse.
    static double systemTextFaktor();
    static void setSystemTextFaktor(double faktor);
};

} // namespace norvana
