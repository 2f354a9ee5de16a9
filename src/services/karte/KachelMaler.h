#pragma once

#include "services/karte/Pmtiles.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <memory>

class QPainter;

namespace norvana {

class KartenStil;
struct VektorKachel;

// One tile on the canvas: its whole extent maps onto ziel; only ausschnitt
// (in the same pixels) is painted. A parent tile standing in for a zoom above
// the archive's highest has a ziel larger than its ausschnitt.
struct KachelPlatz
{
    std::shared_ptr<const VektorKachel> kachel;
    QRectF ziel;
    QRectF ausschnitt;
};

// What one tile slot's picture is drawn from: the source tile's whole extent maps onto
// ziel (in the picture's logical pixels); the picture covers 0 to groesse across and down.
struct KachelBildAuftrag
{
    QRectF ziel;
    double groesse = 256;
    double zoom = 0;
    qreal pixelVerhaeltnis = 1;
    // Behind the areas: an opaque colour makes an opaque picture, which blits fastest.
    QColor grundFarbe = Qt::transparent;
};

// Room around a slot's labels, so that one reaching over the slot's edge stays whole.
constexpr double kachelSchriftRand = 48;

// One tile slot drawn once: areas and lines (grund, groesse square) and, on their own, the
// labels (schrift, null without labels), which go over the grund of every slot. The labels'
// picture covers schriftRechteck (slot pixels; up to kachelSchriftRand beyond each edge).
struct KachelBild
{
    QImage grund;
    QImage schrift;
    QRectF schriftRechteck;
    double groesse = 0;
    qsizetype bytes() const { return grund.sizeInBytes() + schrift.sizeInBytes(); }
};

namespace kachelMaler {

// The style's layers in their order over all tiles (so a neighbour's fill
// never covers a line), at that zoom; the background is the caller's.
void malen(QPainter& maler, const QList<KachelPlatz>& kacheln, const KartenStil& stil, double zoom);

// The slot's picture; safe on any thread, also for a tile that other threads draw at once.
KachelBild bildMalen(const std::shared_ptr<const VektorKachel>& kachel, const KartenStil& stil,
                     const KachelBildAuftrag& auftrag);

// The tile of zoom hoechsterZoom that holds the wanted one (itself when not deeper).
pmtiles::KachelZxy quelle(pmtiles::KachelZxy gewollt, int hoechsterZoom);
// Where the source tile's whole extent lies when the wanted tile fills rechteck.
QRectF quellRechteck(pmtiles::KachelZxy gewollt, const QRectF& rechteck, pmtiles::KachelZxy quelle);

// Centres of the dots of a dotted line of that width along the points (pixels):
// dots 1.6 widths apart, the spacing of each segment stretched or shrunk so
// that the dots meet both its ends.
QList<QPointF> punktLinie(const QList<QPointF>& linie, double breite);

} // namespace kachelMaler

} // namespace norvana
