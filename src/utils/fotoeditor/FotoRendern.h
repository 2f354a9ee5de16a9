#pragma once

#include "utils/fotoeditor/FotoBearbeitung.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QStringList>

namespace norvana {

// The preset filters' names, the same in every language, in their order.
const QStringList& fotoFilterNamen();

// One choice of the crop's ratio: its fixed label ("1:1") or none for the two
// that the catalogue names (free and the photo's own), and its value.
struct FotoVerhaeltnis
{
    QString festesLabel;
    double wert;
};
// Free (-1), the photo's own (0), 1:1, 4:3, 3:4, 16:9, 9:16.
const QList<FotoVerhaeltnis>& fotoVerhaeltnisse();

// The photo's bytes decoded upright (EXIF orientation applied); null when no codec reads them.
// With hoechstens: decoded scaled to fit inside it (for the screen), and null too when the
// full size, which saving needs, is beyond the decoding limit.
QImage fotoDekodieren(const QByteArray& bytes, QSize hoechstens = {});

// The largest centred crop of that ratio (width : height) on a photo of that
// size, as fractions; a ratio of 0 keeps the photo's own, below 0 the whole photo.
QRectF zuschnittFuer(double verhaeltnis, QSizeF groesse);

// The photo turned, mirrored and straightened, without the crop.
QImage geometrieAnwenden(const QImage& basis, const FotoGeometrie& g);
// The colours changed by the adjustments and then by the filter (-1: none); alpha is kept.
QImage farbenAnwenden(const QImage& bild, const FotoAnpassungswerte& a, int filter);
// The placed items drawn on the finished photo, which lies at rahmen in the
// picture (empty: the whole picture).
QImage elementeAnwenden(const QImage& bild, const QList<FotoElement>& elemente, QRectF rahmen = {});
// The part the crop keeps, in pixels of the turned photo of that size.
QRect zuschnittAufBild(const FotoGeometrie& g, QSize groesse);
// The size of the finished photo made from one of that size.
QSize fertigeGroesse(QSize basis, const FotoGeometrie& g);

// The photo turned, cropped and coloured, without the placed items.
QImage fotoGrundRendern(const QImage& basis, const FotoBearbeitung& b, bool ohneZuschnitt = false);
// The edited photo. With ohneZuschnitt the crop is left out (the crop tool shows the whole photo).
QImage fotoRendern(const QImage& basis, const FotoBearbeitung& b, bool ohneZuschnitt = false);

// The edited photo at most 8192 x 8192 pixels, white under transparency, as JPEG at quality 100.
QByteArray fotoAlsJpeg(const QImage& basis, const FotoBearbeitung& b);
// The same in a short-lived worker, on copies.
QCoro::Task<QByteArray> fotoAlsJpegImHintergrund(QImage basis, FotoBearbeitung b);
// The same from the photo's bytes: the full-size picture exists only on the worker, while it writes.
QCoro::Task<QByteArray> fotoAlsJpegImHintergrund(QByteArray bytes, FotoBearbeitung b);

} // namespace norvana
