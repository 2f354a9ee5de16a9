// In the module norvana_pdf (PdfModul.h).
#include "services/werkzeuge/PdfOeffner.h"
#include "widgets/pdf/PdfModul.h"

#include <QMetaEnum>
#include <QPdfDocument>

namespace norvana {

namespace {

// The chosen PDF as the tools read it; the document goes with it.
class QtPdfSeiten final : public PdfSeiten
{
public:
    explicit QtPdfSeiten(std::unique_ptr<QPdfDocument> d) : m_d(std::move(d)) {}
    int anzahl() const override { return m_d->pageCount(); }
    QSizeF groesse(int index) const override { return m_d->pagePointSize(index); }
    QImage rendern(int index, QSize pixel) override { return m_d->render(index, pixel); }

private:
    std::unique_ptr<QPdfDocument> m_d;
};

class QtPdfOeffner final : public PdfOeffner
{
public:
    std::unique_ptr<PdfSeiten> oeffnen(const QString& pfad, QString& grund) override
    {
        auto d = std::make_unique<QPdfDocument>();
        const QPdfDocument::Error fehler = d->load(pfad);
        if (fehler != QPdfDocument::Error::None || d->status() != QPdfDocument::Status::Ready) {
            grund = QString::fromLatin1(QMetaEnum::fromType<QPdfDocument::Error>().valueToKey(int(fehler)));
            return nullptr;
        }
        return std::make_unique<QtPdfSeiten>(std::move(d));
    }
};

} // namespace

std::unique_ptr<PdfOeffner> pdf::oeffner()
{
    return std::make_unique<QtPdfOeffner>();
}

} // namespace norvana
