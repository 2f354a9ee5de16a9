#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>

namespace norvana {

// Turning, mirroring, straightening and the crop, applied in this order.
struct FotoGeometrie
{
    // Quarter turns to the left (counter-clockwise), 0..3.
    int vierteldrehungen = 0;
    // Mirrored left to right.
    bool gespiegelt = false;
    // Straightening in degrees, -45..45; the photo is enlarged so that no corner is empty.
    double neigung = 0;
    // The kept part of the turned photo, in fractions of its width and height.
    QRectF zuschnitt{0, 0, 1, 1};
    // The crop's ratio (width : height): -1 free, 0 the photo's own, else the value.
    double verhaeltnis = -1;

    bool istUnveraendert() const;
    bool operator==(const FotoGeometrie&) const = default;
};

// The eight adjustments, each -1..1 with 0 meaning unchanged.
enum class FotoAnpassung { helligkeit, kontrast, saettigung, belichtung, farbton, farbtemperatur, verblassen, toenung };
inline constexpr int fotoAnpassungen = 8;

struct FotoAnpassungswerte
{
    std::array<double, fotoAnpassungen> werte{};

    double wert(FotoAnpassung a) const { return werte[size_t(a)]; }
    void setWert(FotoAnpassung a, double v) { werte[size_t(a)] = v; }
    bool istNeutral() const;
    bool operator==(const FotoAnpassungswerte&) const = default;
};

// What the drawing and text tools place on the photo, in the coordinates of
// the finished (turned and cropped) photo as fractions of its width.
struct FotoElement
{
    enum class Art { strich, pfeil, linie, rechteck, kreis, verpixeln, weichzeichnen, text };
    Art art = Art::strich;
    QList<QPointF> punkte;
    QColor farbe = Qt::white;
    double linienstaerke = 0.01;
    bool fuellung = false;
    double deckkraft = 1;
    QString text;
    int ausrichtung = 0;
    double schriftgroesse = 0.06;
    int hintergrund = 0;
    QPointF mitte;
    double drehung = 0;
    double skalierung = 1;
    bool operator==(const FotoElement&) const = default;
};

// One snapshot of the edits, in the order they are applied: geometry,
// adjustments, filter, placed items. Immutable once in the history.
struct FotoBearbeitung
{
    FotoGeometrie geometrie;
    FotoAnpassungswerte anpassungen;
    // Index into fotoFilterNamen(); -1: no filter.
    int filter = -1;
    QList<FotoElement> elemente;

    bool operator==(const FotoBearbeitung&) const = default;
};

} // namespace norvana
