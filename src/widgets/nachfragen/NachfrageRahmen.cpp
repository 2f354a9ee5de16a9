#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace norvana {

NachfrageRahmen::NachfrageRahmen(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_rolle = new QScrollArea(this);
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->viewport()->setAutoFillBackground(false);
    m_inhalt = new QWidget;
    m_inhalt->setAutoFillBackground(false);
    m_spalte = new QVBoxLayout(m_inhalt);
    m_spalte->setContentsMargins(20, 20, 20, 20);
    m_spalte->setSpacing(12);
    m_rolle->setWidget(m_inhalt);
    l->addWidget(m_rolle);
}

QSize NachfrageRahmen::sizeHint() const
{
    return {kBreite, heightForWidth(kBreite)};
}

int NachfrageRahmen::heightForWidth(int breite) const
{
    return m_spalte->totalHeightForWidth(breite) + 2;
}

} // namespace norvana
