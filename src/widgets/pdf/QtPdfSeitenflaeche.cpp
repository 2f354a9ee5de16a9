// In the module norvana_pdf (PdfModul.h): the pages of a PdfAnsicht.
#include "widgets/pdf/PdfModul.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <utility>

namespace norvana::pdf {

namespace {

class QtPdfSeitenflaeche final : public Seitenflaeche
{
public:
    QtPdfSeitenflaeche(QWidget* parent, Meldungen meldungen)
        : Seitenflaeche(parent), m_meldungen(std::move(meldungen)), m_puffer(new QBuffer(this)),
          m_dokument(new QPdfDocument(this)), m_ansicht(new QPdfView(this))
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_ansicht->setObjectName(QStringLiteral("pdf-ansicht-seiten"));
        m_ansicht->setPageMode(QPdfView::PageMode::MultiPage);
        m_ansicht->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_ansicht->setPageSpacing(8);
        m_ansicht->setDocument(m_dokument);
        l->addWidget(m_ansicht);
        connect(m_dokument, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status s) {
            if (s == QPdfDocument::Status::Ready)
                geoeffnetMelden();
        });
        connect(m_ansicht->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
                [this](int seite) { m_meldungen.seite(seite + 1); });
        // The view takes its current page from a line in the upper half of the
        // viewport, which a short last page never crosses.
        QScrollBar* leiste = m_ansicht->verticalScrollBar();
        connect(leiste, &QScrollBar::valueChanged, this, [this] { endeSpaeterPruefen(); });
        connect(leiste, &QScrollBar::rangeChanged, this, [this] { endeSpaeterPruefen(); });
        m_ansicht->viewport()->installEventFilter(this);
    }

    ~QtPdfSeitenflaeche() override
    {
        // The view renders on a thread of its own and the document reads the
        // buffer lazily while it does; children go in the order they were made,
        // the buffer first. Stop the view and close the document before that.
        m_ansicht->setDocument(nullptr);
        m_dokument->close();
    }

    void oeffnen(const QByteArray& bytes, const QString&) override
    {
        m_gemeldet = false;
        m_dokument->close();
        m_puffer->close();
        m_puffer->setData(bytes);
        m_puffer->open(QIODevice::ReadOnly);
        m_dokument->load(m_puffer);
        // Loading from memory may already be done.
        if (m_dokument->status() == QPdfDocument::Status::Ready)
            geoeffnetMelden();
    }

    int seitenzahl() const override { return m_dokument->pageCount(); }
    void zuSeite(int seite) override { m_ansicht->pageNavigator()->jump(seite - 1, {}); }
    QPdfView* ansicht() const override { return m_ansicht; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // Shown or resized: the view lays its pages out anew after this event.
        if (objekt == m_ansicht->viewport() && (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Resize))
            endeSpaeterPruefen();
        return Seitenflaeche::eventFilter(objekt, ereignis);
    }

private:
    void geoeffnetMelden()
    {
        if (std::exchange(m_gemeldet, true))
            return;
        m_meldungen.geoeffnet(m_dokument->pageCount());
        endeSpaeterPruefen();
    }

    void endeSpaeterPruefen()
    {
        // Once the view has settled: ranges and values change in several steps.
        if (std::exchange(m_pruefungOffen, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pruefungOffen = false;
                endePruefen();
            },
            Qt::QueuedConnection);
    }

    void endePruefen()
    {
        const int seiten = m_dokument->pageCount();
        if (seiten < 1 || m_dokument->status() != QPdfDocument::Status::Ready || !m_ansicht->isVisible()
            || m_ansicht->viewport()->height() <= 0)
            return;
        // Within the bottom margin of the end the last page is in full view; with
        // nothing to scroll the whole document is.
        const QScrollBar* leiste = m_ansicht->verticalScrollBar();
        if (leiste->value() >= leiste->maximum() - m_ansicht->documentMargins().bottom())
            m_meldungen.seite(seiten);
    }

    Meldungen m_meldungen;
    QBuffer* m_puffer;
    QPdfDocument* m_dokument;
    QPdfView* m_ansicht;
    bool m_gemeldet = false;
    bool m_pruefungOffen = false;
};

} // namespace

Seitenflaeche* seitenflaeche(QWidget* parent, Seitenflaeche::Meldungen meldungen)
{
    return new QtPdfSeitenflaeche(parent, std::move(meldungen));
}

} // namespace norvana::pdf
