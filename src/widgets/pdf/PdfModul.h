#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QPdfView;

// Qt Pdf (with PDFium and OpenJPEG) is the module norvana_pdf, which the program loads when it
// first shows or opens a PDF, not at start-up. Its parts are made inside the module (linked in
// where there are no modules); the program reaches them through teile().

namespace norvana {

class PdfOeffner;

namespace pdf {

// A PdfAnsicht's pages: the document and its view, page under page, fitted to the width.
class Seitenflaeche : public QWidget
{
public:
    struct Meldungen
    {
        // The number of pages, once for each document opened.
        std::function<void(int)> geoeffnet;
        // A page that came into view (from 1), the last one once the end is in view.
        std::function<void(int)> seite;
    };

    using QWidget::QWidget;
    virtual void oeffnen(const QByteArray& bytes, const QString& name) = 0;
    virtual int seitenzahl() const = 0;
    virtual void zuSeite(int seite) = 0;
    // nullptr in the stand-in.
    virtual QPdfView* ansicht() const = 0;
};

// Made inside the module.
Seitenflaeche* seitenflaeche(QWidget* parent, Seitenflaeche::Meldungen meldungen);
// The file viewer's page for a PDF file (a QPdfView); nullptr when the file cannot be read.
QWidget* dateiansicht(const QString& datei, QWidget* parent);
// The tools' opener over Qt Pdf.
std::unique_ptr<PdfOeffner> oeffner();

struct Teile
{
    Seitenflaeche* (*seitenflaeche)(QWidget*, Seitenflaeche::Meldungen);
    QWidget* (*dateiansicht)(const QString&, QWidget*);
    std::unique_ptr<PdfOeffner> (*oeffner)();
};

// The module's parts, loaded with the first call; nullptr when it cannot be loaded, grund then
// says why (it is logged too).
const Teile* teile(QString* grund = nullptr);

// Stand-ins when the module cannot be loaded: pages that tell the member the document could not
// be opened, and an opener that fails with the reason.
Seitenflaeche* ohneModul(QWidget* parent);
std::unique_ptr<PdfOeffner> ohneOeffner(const QString& grund);
// The tools' opener in the program: it loads the module with the first document it opens.
std::unique_ptr<PdfOeffner> oeffnerBeiBedarf();

} // namespace pdf
} // namespace norvana
