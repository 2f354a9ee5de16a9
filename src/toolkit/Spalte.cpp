#include "toolkit/Spalte.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace norvana {

QVBoxLayout* mittigeSpalte(QWidget* traeger, QWidget*& spalte, int breite, int seitenrand)
{
    auto* aussen = new QHBoxLayout(traeger);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addStretch(1);
    spalte = new QWidget(traeger);
    spalte->setMaximumWidth(breite);
    spalte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    aussen->addWidget(spalte, 100);
    aussen->addStretch(1);

    auto* innen = new QVBoxLayout(spalte);
    innen->setContentsMargins(seitenrand, 12, seitenrand, 16);
    innen->setSpacing(12);
    return innen;
}

} // namespace norvana
