#pragma once

#include "utils/fotoeditor/FotoBearbeitung.h"

#include <QMetaType>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <optional>

class QImage;
class QPainter;

namespace norvana {

// The drawing tool's modes, in their order.
enum class FotoZeichenModus { zoomen, freihand, pfeil, linie, rechteck, kreis, verpixeln, weichzeichnen, radierer };
inline constexpr int fotoZeichenModi = 9;

// The pen of the drawing tool.
struct FotoStift
{
    QColor farbe = Qt::white;
    // Fractions of the photo's width.
    double linienstaerke = 0.01;
    bool fuellung = false;
    double deckkraft = 1;
};

// How the text tool writes.
struct FotoTextStil
{
    QColor farbe = Qt::white;
    int ausrichtung = FotoElement::mittig;
    double schriftgroesse = 0.06;
    int hintergrund = FotoElement::ohne;
};

// From the item's own points to the photo: its turn and scale about its centre.
QTransform elementTransform(const FotoElement& e);
// The item's extent in its own points (before turn and scale).
QRectF elementUmriss(const FotoElement& e);
// The same on the photo: four corners, clockwise from the top left.
QPolygonF elementRahmen(const FotoElement& e);
// What the item covers, in its own points; extra widens thin strokes for hitting them.
QPainterPath elementForm(const FotoElement& e, double extra = 0);
// The topmost item at that point of the photo, or -1.
int elementAn(const QList<FotoElement>& elemente, QPointF punkt, double toleranz = 0);

// What a drag of the drawing tool makes in that mode; nothing for the move,
// zoom and eraser modes and for a shape without extent.
std::optional<FotoElement> zeichnung(FotoZeichenModus modus, const QList<QPointF>& punkte, const FotoStift& stift);
// A new text in the middle of a finished photo of that size (any unit).
FotoElement neuerText(const QString& text, const FotoTextStil& stil, QSizeF fotoGroesse);
// Takes the touched parts away: strokes are cut into the pieces the eraser
// left, filled areas get a gap; an item with nothing left goes. Texts stay.
QList<FotoElement> radieren(const QList<FotoElement>& elemente, const QList<QPointF>& spur, double breite);

// The editor's operations on placed items; each gives the next snapshot.
FotoBearbeitung mitElement(const FotoBearbeitung& b, const FotoElement& e);
FotoBearbeitung ohneElement(const FotoBearbeitung& b, int index);
FotoBearbeitung mitErsetztemElement(const FotoBearbeitung& b, int index, const FotoElement& e);
FotoBearbeitung mitVerschobenemElement(const FotoBearbeitung& b, int index, QPointF versatz);
// Turn (degrees) and scale set, not added.
FotoBearbeitung mitGedrehtemElement(const FotoBearbeitung& b, int index, double drehung, double skalierung);
FotoBearbeitung mitRadiertenElementen(const FotoBearbeitung& b, const QList<QPointF>& spur, double breite);

// Draws the items onto the picture; rahmen is where the finished photo lies in
// it (in pixels; empty: the whole picture).
void elementeMalen(QImage& bild, const QList<FotoElement>& elemente, QRectF rahmen = {});
// One stroke, shape or text with a painter whose unit is the photo's width
// (pixelated and blurred areas need the picture: elementeMalen).
void elementMalen(QPainter& p, const FotoElement& e);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::FotoZeichenModus)
