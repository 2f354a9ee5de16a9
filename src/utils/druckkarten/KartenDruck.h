#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointF>
#include <QString>
#include <functional>

class QPainter;
class QPaintDevice;

namespace norvana {

// What the badge and the business-card PDFs share: assets, type, document information.

inline constexpr double kPtJeMm = 72.0 / 25.4;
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

// "D:" + UTC date and time + "Z".
QString pdfDatum(const QDateTime& zeit);
// Writes Author and CreationDate into the document information (the Qt writer has no author)
// and gives every page the exact A4 box (the Qt writer rounds it to whole points).
inline constexpr double kA4Breite = 210 * kPtJeMm;
inline constexpr double kA4Hoehe = 297 * kPtJeMm;
// What the rounding moves the content by: drawing starts this far lower.
inline constexpr double kA4Ausgleich = 842 - kA4Hoehe;
QByteArray pdfInfoSetzen(const QByteArray& pdf, const QString& autor, const QDateTime& erstellt);
// Its work, done by qpdf in the module norvana_qpdf (linked in where there are no modules).
QByteArray pdfInfoMitQpdf(const QByteArray& pdf, const QString& autor, const QDateTime& erstellt);

} // namespace norvana
