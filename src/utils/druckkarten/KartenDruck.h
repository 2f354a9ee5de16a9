#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointF>
#include <QString>
#include <functional>

#include "utils/druckkarten/PdfInfo.h"

class QPainter;
class QPaintDevice;

namespace norvana {

// What the badge and the business-card PDFs share: assets, type, document information.

inline constexpr double mm(double v)
{
    return v * kPtJeMm;
}

// A file of the application's bundle ("assets/…"); throws Fehler when it cannot be read.
QByteArray kartenAsset(const QString& pfad);

// The DejaVu faces, read from the bundle and registered; throws when one is missing.
struct KartenSchrift
{
    QString familie;
    QFont normal(double pt) const;
    QFont fett(double pt) const;
};
KartenSchrift kartenSchriftLaden();

// One line of text, laid out by Qt (shaping, bidi): measured and drawn with its top-left corner.
struct TextLauf
{
    QString text;
    QFont schrift;
    QColor farbe;
    bool rtl = false;
};
double laufBreite(const TextLauf& lauf, QPaintDevice* geraet);
double laufHoehe(const TextLauf& lauf, QPaintDevice* geraet);
void laufZeichnen(QPainter& p, const TextLauf& lauf, QPointF obenLinks);

// Runs the drawing off the user-interface thread; its exception comes back to the caller.
QCoro::Task<QByteArray> imHintergrund(std::function<QByteArray()> arbeit);

} // namespace norvana
