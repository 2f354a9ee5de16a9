#pragma once

#include <QByteArray>
#include <QString>

namespace norvana::test {

// A PDF's document information as qpdf reads it back (what viewers show).
struct PdfInfoFelder
{
    bool gefunden = false; // qpdf read the file and it has an information dictionary
    QString titel;
    QString autor;
    QString erstellt;
};
PdfInfoFelder pdfInfoLesen(const QByteArray& pdf);

} // namespace norvana::test
