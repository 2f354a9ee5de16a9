#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QImage;

namespace norvana {

class ZielOrdner;

// The picture formats a PDF's pages can be written in.
enum class BildFormat { jpg, jpeg, png };

inline constexpr std::array<BildFormat, 3> alleBildFormate{BildFormat::jpg, BildFormat::jpeg, BildFormat::png};

// The file name's ending: "jpg", "jpeg", "png".
QString endung(BildFormat f);
QString mimeTyp(BildFormat f);
// The label of its choice: "JPG", "JPEG", "PNG".
QString bezeichnung(BildFormat f);
// The name a log line shows: "jpg", "jpeg", "png".
QString formatName(BildFormat f);

// One rendered page: breite × hoehe pixels row by row from the top, each as
// blue, green, red, alpha.
struct SeitenBild
{
    QByteArray bgra;
    int breite = 0;
    int hoehe = 0;
};

// How a run of seitenAblegen ended.
struct AblageErgebnis
{
    bool angehalten = false;
    int geschrieben = 0;
};

// A page of that size in PDF units (1/72 inch) at 200 dpi, its longer side at
// most 4096, each side rounded (halves away from zero) and at least 1.
QSize seitenPixel(double breite, double hoehe);

// The base of the picture names: the file's name without a ".pdf" in any
// letter case, made safe.
QString bildBasis(const QString& pfad);

// The picture the renderer gave, laid on opaque white, as a page record.
SeitenBild aufWeissKopieren(const QImage& bild);

// PNG without alpha (RGB888) or JPEG at quality 90. Throws when the record
// holds fewer bytes than its size needs or the codec fails.
QByteArray bildKodierenSofort(const SeitenBild& bild, BildFormat format);
// The same on a copy of the record, in a short-lived worker.
QCoro::Task<QByteArray> bildKodieren(SeitenBild bild, BildFormat format);

// Renders, encodes and writes the pages one after the other as basis_n.endung,
// n padded with zeros to the digits of anzahl from 10 pages on. sollAnhalten
// is asked before each page; fortschritt hears the number (from 1) of the
// page about to be made. An error ends the run and rises; what was written stays.
QCoro::Task<AblageErgebnis> seitenAblegen(int anzahl, QString basis, BildFormat format, ZielOrdner& ziel,
                                          std::function<bool()> sollAnhalten, std::function<void(int)> fortschritt,
                                          std::function<QCoro::Task<SeitenBild>(int)> seiteRendern);

} // namespace norvana
