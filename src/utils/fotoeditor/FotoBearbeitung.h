#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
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

// A track of the eraser through a filled area: the points and the track's width.
struct FotoSpur
{
    QList<QPointF> punkte;
    double breite = 0;
    bool operator==(const FotoSpur&) const = default;
};

// What the drawing and text tools place on the photo, in the coordinates of
// the finished (turned and cropped) photo as fractions of its width: x runs
// 0..1, y 0..height/width. The points are the item before its own turn and
// scale, both taken about mitte.
struct FotoElement
{
    enum class Art { strich, pfeil, linie, rechteck, kreis, verpixeln, weichzeichnen, text };
    // Text alignment.
    enum Ausrichtung { links = 0, mittig = 1, rechts = 2 };
    // Behind the text: nothing, a half-transparent dark box, a box in the text's colour.
    enum Hintergrund { ohne = 0, halb = 1, voll = 2 };

    Art art = Art::strich;
    // Freehand: the track; arrow and line: start and end; the others: two opposite corners.
    QList<QPointF> punkte;
    QColor farbe = Qt::white;
    double linienstaerke = 0.01;
    bool fuellung = false;
    double deckkraft = 1;
    QString text;
    int ausrichtung = mittig;
    // The text's height as a fraction of the photo's width.
    double schriftgroesse = 0.06;
    int hintergrund = ohne;
    // The item's centre: the text's place, the pivot of the turn and the scale.
    QPointF mitte;
    // Degrees, clockwise on the photo.
    double drehung = 0;
    double skalierung = 1;
    // Where the eraser went through a filled shape or a pixelated or blurred area.
    QList<FotoSpur> aussparungen;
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

Q_DECLARE_METATYPE(norvana::FotoElement)
Q_DECLARE_METATYPE(norvana::FotoElement::Art)
