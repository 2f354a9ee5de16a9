#include "widgets/PdfAnsicht.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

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
        }
    });
    connect(m_ansicht->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int seite) { emit seiteGeaendert(seite + 1); });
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
    m_dokument->close();
    m_puffer->close();
    m_puffer->setData(bytes);
    m_puffer->open(QIODevice::ReadOnly);
    m_dokument->load(m_puffer);
    // Loading from memory may already be done.
    if (m_dokument->status() == QPdfDocument::Status::Ready && !m_gemeldet) {
        m_gemeldet = true;
        emit geoeffnet(m_dokument->pageCount());
    }
}

int PdfAnsicht::seitenzahl() const
{
    return m_dokument->pageCount();
}

int PdfAnsicht::seite() const
{
    return m_ansicht->pageNavigator()->currentPage() + 1;
}

void PdfAnsicht::zuSeite(int seite)
{
    m_ansicht->pageNavigator()->jump(seite - 1, {});
}

} // namespace norvana
