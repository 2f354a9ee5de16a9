#include "widgets/NorvanaHeader.h"
#include "toolkit/Typo.h"
#include "widgets/Leitspruch.h"

#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

NorvanaHeader::NorvanaHeader(bool mitLeitspruch, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NorvanaHeader"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* name = new QLabel(QStringLiteral("NORVANA e.V"), this);
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setLayoutDirection(Qt::LeftToRight);
    Typo::anwenden(name, {22, QFont::Bold, QColor(Qt::white), false, 1.5});
    l->addWidget(name);
    if (mitLeitspruch) {
        l->addSpacing(6);
        l->addWidget(new Leitspruch(1.0, this));
    }
}

} // namespace norvana
