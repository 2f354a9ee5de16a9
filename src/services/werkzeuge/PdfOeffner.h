#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

namespace norvana {

// The pages of an open PDF as the tools need them; destroying it releases
// the document.
class PdfSeiten
{
public:
    virtual ~PdfSeiten() = default;
    virtual int anzahl() const = 0;
    // In PDF units (1/72 inch).
    virtual QSizeF groesse(int index) const = 0;
    // The whole page at that size in pixels; a null image when the renderer gives none.
    virtual QImage rendern(int index, QSize pixel) = 0;
};

// Opens a PDF file for the tools' controllers; the renderer lives in the UI
// library, which hands them its opener, so that the core stays free of it.
class PdfOeffner
{
public:
    virtual ~PdfOeffner() = default;
    // The document, or none with the reason (for the log) in grund.
    virtual std::unique_ptr<PdfSeiten> oeffnen(const QString& pfad, QString& grund) = 0;
};

} // namespace norvana
