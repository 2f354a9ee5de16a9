#include "widgets/PdfAnsicht.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <utility>

namespace norvana {

PdfAnsicht::PdfAnsicht(QWidget* parent)
    : QWidget(parent), m_puffer(new QBuffer(this)), m_dokument(new QPdfDocument(this)), m_ansicht(new QPdfView(this))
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
        if (s == QPdfDocument::Status::Ready && !m_gemeldet) {
            m_gemeldet = true;
            emit geoeffnet(m_dokument->pageCount());
            endeSpaeterPruefen();
        }
    });
    connect(m_ansicht->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int seite) { melden(seite + 1); });
    // The view takes its current page from a line in the upper half of the
    // viewport, which a short last page never crosses.
    QScrollBar* leiste = m_ansicht->verticalScrollBar();
    connect(leiste, &QScrollBar::valueChanged, this, &PdfAnsicht::endeSpaeterPruefen);
    connect(leiste, &QScrollBar::rangeChanged, this, &PdfAnsicht::endeSpaeterPruefen);
    m_ansicht->viewport()->installEventFilter(this);
}

PdfAnsicht::~PdfAnsicht()
{
    // The view renders on a thread of its own and the document reads the
    // buffer lazily while it does; children go in the order they were made,
    // the buffer first. Stop the view and close the document before that.
    m_ansicht->setDocument(nullptr);
    m_dokument->close();
}

void PdfAnsicht::oeffnen(const QByteArray& bytes, const QString& name)
{
    m_name = name;
    setAccessibleName(name);
    m_gemeldet = false;
    m_seite = 1;
    m_dokument->close();
    m_puffer->close();
    m_puffer->setData(bytes);
    m_puffer->open(QIODevice::ReadOnly);
    m_dokument->load(m_puffer);
    // Loading from memory may already be done.
    if (m_dokument->status() == QPdfDocument::Status::Ready && !m_gemeldet) {
        m_gemeldet = true;
        emit geoeffnet(m_dokument->pageCount());
        endeSpaeterPruefen();
    }
}

int PdfAnsicht::seitenzahl() const
{
    return m_dokument->pageCount();
}

void PdfAnsicht::zuSeite(int seite)
{
    m_ansicht->pageNavigator()->jump(seite - 1, {});
}

bool PdfAnsicht::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Shown or resized: the view lays its pages out anew after this event.
    if (objekt == m_ansicht->viewport() && (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Resize))
        endeSpaeterPruefen();
    return QWidget::eventFilter(objekt, ereignis);
}

void PdfAnsicht::melden(int seite)
{
    if (seite == m_seite)
        return;
    m_seite = seite;
    emit seiteGeaendert(seite);
}

void PdfAnsicht::endeSpaeterPruefen()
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

void PdfAnsicht::endePruefen()
{
    const int seiten = m_dokument->pageCount();
    if (seiten < 1 || m_dokument->status() != QPdfDocument::Status::Ready || !m_ansicht->isVisible()
        || m_ansicht->viewport()->height() <= 0)
        return;
    // Within the bottom margin of the end the last page is in full view; with
    // nothing to scroll the whole document is.
    const QScrollBar* leiste = m_ansicht->verticalScrollBar();
    if (leiste->value() >= leiste->maximum() - m_ansicht->documentMargins().bottom())
        melden(seiten);
}

} // namespace norvana
