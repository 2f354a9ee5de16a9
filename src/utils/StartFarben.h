#pragma once

#include "utils/Brightness.h"
#include "utils/Schatten.h"
#include "utils/termine/WetterFarben.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRadialGradient>
#include <optional>

class QObject;

namespace norvana {

// The colour set of the start and dashboard screens and of many cards; one
// constant set per brightness.
struct StartFarben
{
    // A radial glow over the page: centre as an alignment (-1..1 on each axis),
    // radius as a fraction of the shorter side, clamped at the edge.
    struct Glow
    {
        QColor innen;
        QColor aussen;
        QPointF zentrum;
        double radius = 1;
        QRadialGradient fuer(const QRectF& flaeche) const;
    };

    QColor page;
    std::optional<Glow> pageGlow;
    QColor card;
    QColor cardBorder;
    QList<Schatten> cardShadow;
    QColor tile;
    QColor tileBorder;
    QList<Schatten> raisedShadow;
    QColor raised;
    QColor muted;
    QColor text;
    QColor textMuted;
    QColor textFaint;
    QColor accentText;
    QColor accentFill;
    QColor accent;
    QColor onAccent;
    QColor line;
    QColor heading;
    QColor warnText;
    QColor warnFill;
    QColor warnBorder;
    QColor warnIcon;
    QColor warnFillSoft;
    QColor warnBorderSoft;
    QColor okText;
    QColor okFill;
    QColor okBorder;
    QColor accentBorder;
    QColor titleStrong;
    QColor caption;
    QColor danger;
    QColor selectedFill;
    QColor selectedBorder;
    QColor selectedText;
    QColor neutralFill;
    QColor neutralBorder;
    QColor neutralText;
    QColor quietFill;
    QColor quietBorder;
    QColor progress;
    QColor progressTrack;
    WetterFarben wetter;
    // The task tile while tasks are open.
    QColor taskTile;
    QColor taskTileBorder;

    static const StartFarben& light();
    static const StartFarben& dark();
    static const StartFarben& fuer(Brightness b) { return b == Brightness::dark ? dark() : light(); }
    // The set of the theme in force (the theme is app-wide; the context is
    // only there so that call sites read like the rest of the colour lookups).
    static const StartFarben& von(const QObject* kontext = nullptr);
};

} // namespace norvana
