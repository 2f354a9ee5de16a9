// In the module norvana_pdf (PdfModul.h): the file viewer's page for a PDF file.
#include "widgets/pdf/PdfModul.h"

#include "toolkit/Fokusring.h"

#include <QPdfDocument>
#include <QPainter>
#include <QPdfView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace norvana::pdf {

namespace {

class QtPdfDateiansicht final : public QPdfView
{
public:
    QtPdfDateiansicht(const QString& datei, QWidget* parent) : QPdfView(parent), m_dokument(new QPdfDocument(this))
    {
        setObjectName(QStringLiteral("file-viewer-pdf"));
        setPageMode(PageMode::MultiPage);
        setZoomMode(ZoomMode::FitToWidth);
        setPageSpacing(8);
        setDocument(m_dokument);
        m_dokument->load(datei);
    }
    // The view lets go first: closing the document would report to it.
    ~QtPdfDateiansicht() override { setDocument(nullptr); }
    QPdfDocument* dokument() const { return m_dokument; }

protected:
    // The keys scroll the pages: the view shows when it has them.
    void paintEvent(QPaintEvent* e) override
    {
        QPdfView::paintEvent(e);
        QPainter p(viewport());
        Fokusring::malenWennSichtbar(p, QRectF(viewport()->rect()), 0, this);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QPdfView::focusInEvent(e);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPdfView::focusOutEvent(e);
        viewport()->update();
    }
    // A scroll moves what is painted: the ring is drawn anew along the edges.
    void scrollContentsBy(int dx, int dy) override
    {
        QPdfView::scrollContentsBy(dx, dy);
        if (hasFocus())
            viewport()->update();
    }
    // Ctrl and the wheel zoom; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* e) override
    {
        if (!(e->modifiers() & Qt::ControlModifier)) {
            QPdfView::wheelEvent(e);
            return;
        }
        const double faktor = std::clamp(zoomFactor() * std::pow(1.0015, e->angleDelta().y()), 0.25, 8.0);
        setZoomMode(ZoomMode::Custom);
        setZoomFactor(faktor);
        e->accept();
    }

private:
    QPdfDocument* m_dokument;
};

} // namespace

QWidget* dateiansicht(const QString& datei, QWidget* parent)
{
    auto* ansicht = new QtPdfDateiansicht(datei, parent);
    if (ansicht->dokument()->status() == QPdfDocument::Status::Error) {
        // The view itself would stay a blank grey area.
        delete ansicht;
        return nullptr;
    }
    return ansicht;
}

} // namespace norvana::pdf
