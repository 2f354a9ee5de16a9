#pragma once

#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace norvana {

// Qt's own limit (128 MB of pixels) refuses a camera's photo (6000 × 6000
// already passes it). A bound stays: 1 GB is a picture of 268 million
// pixels. It is the process's, set when the application object is made.
constexpr int kBildDekodierGrenzeMb = 1024;

struct GelesenesBild
{
    QImage bild;    // null when the picture cannot be decoded
    QSize original; // after the orientation; empty when unknown
};

// Decodes a picture after its EXIF orientation, scaled down (never up) to fit
// inside hoechstens; an empty hoechstens keeps the full size. Safe on any
// thread.
GelesenesBild bildLesen(QIODevice* quelle, QSize hoechstens);
GelesenesBild bildLesen(const QString& datei, QSize hoechstens);
// The same on a worker, for the user-interface thread.
QCoro::Task<GelesenesBild> bildLesenImHintergrund(QString datei, QSize hoechstens);

} // namespace norvana
