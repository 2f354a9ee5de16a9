#include "toolkit/Huelle.h"

#include <QGridLayout>

namespace norvana {

Huelle::Huelle(QWidget* parent) : QWidget(parent), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void Huelle::setKind(QWidget* kind)
{
    if (m_kind)
        m_layout->removeWidget(m_kind);
    m_kind = kind;
    if (kind) {
        m_layout->addWidget(kind, 0, 0);
        kind->lower();
    }
}

void Huelle::ueberlagern(QWidget* w, Qt::Alignment ausrichtung)
{
    m_layout->addWidget(w, 0, 0, ausrichtung);
    w->raise();
}

} // namespace norvana
