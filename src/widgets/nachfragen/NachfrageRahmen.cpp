#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>

namespace norvana {

NachfrageRahmen::NachfrageRahmen(QWidget* parent) : QWidget(parent)
{
    // No layout of its own: a parent's layout would ask that instead of heightForWidth.
    m_rolle = new QScrollArea(this);
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->setObjectName(QStringLiteral("nachfrage-rolle"));
    m_rolle->viewport()->setAutoFillBackground(false);
    m_inhalt = new QWidget;
    m_inhalt->setObjectName(QStringLiteral("nachfrage-inhalt"));
    m_spalte = new QVBoxLayout(m_inhalt);
    m_spalte->setContentsMargins(20, 20, 20, 20);
    m_spalte->setSpacing(12);
    m_rolle->setWidget(m_inhalt);
    // The frame's own background shows through: the scroll area fills what it holds.
    m_inhalt->setAutoFillBackground(false);
}

void NachfrageRahmen::hoeheNeu()
{
    m_spalte->invalidate();
    updateGeometry();
}

void NachfrageRahmen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_rolle->setGeometry(rect());
    // Decided here: the scroll area, once it shows its bar, measures the
    // content at the narrower width and keeps the bar although all fits.
    const bool passt = heightForWidth(width()) <= height();
    m_rolle->setVerticalScrollBarPolicy(passt ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

QSize NachfrageRahmen::minimumSizeHint() const
{
    return {280, std::min(160, heightForWidth(kBreite))};
}

QSize NachfrageRahmen::sizeHint() const
{
    return {kBreite, heightForWidth(kBreite)};
}

int NachfrageRahmen::heightForWidth(int breite) const
{
    // Buttons get their padding from the style sheet only once polished.
    m_inhalt->ensurePolished();
    const int h = m_spalte->hasHeightForWidth() ? m_spalte->totalHeightForWidth(breite) : -1;
    return (h > 0 ? h : m_spalte->totalSizeHint().height()) + 2;
}

} // namespace norvana
