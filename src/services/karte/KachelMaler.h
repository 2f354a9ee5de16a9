#pragma once

#include "services/karte/Pmtiles.h"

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

namespace kachelMaler {

// The style's layers in their order over all tiles (so a neighbour's fill
// never covers a line), at that zoom; the background is the caller's.
void malen(QPainter& maler, const QList<KachelPlatz>& kacheln, const KartenStil& stil, double zoom);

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
