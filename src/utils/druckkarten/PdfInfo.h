#pragma once

// The printed cards' document information, apart from the drawing: the qpdf module includes
// only this (and no coroutine header), so it compiles as C++17 where qpdf's headers need it.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace norvana {

inline constexpr double kPtJeMm = 72.0 / 25.4;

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
