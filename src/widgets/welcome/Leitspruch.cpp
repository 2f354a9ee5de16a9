#include "widgets/welcome/Leitspruch.h"
#include "toolkit/Typo.h"

#include <QBoxLayout>
#include <QLabel>

#include <norvana/BuildSettings.h>

namespace norvana {

Leitspruch::Leitspruch(double faktor, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leitspruch"));
    setLayoutDirection(Qt::LeftToRight);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(int(2 * faktor));
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(int(std::max(4.0, 4 * faktor)));
    reihe->addStretch(1);
    const QColor farben[3] = {QColor(0x4F, 0xC3, 0xF7), QColor(0xFF, 0xB7, 0x4D), QColor(0x81, 0xC7, 0x84)};
    QColor punkt(Qt::white);
    punkt.setAlphaF(0.5f);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            reihe->addWidget(Typo::textZeile(this, {9.5 * faktor, QFont::Normal, punkt},
                                             {.text = QStringLiteral("•"), .umbruch = false, .durchlassen = false}));
        reihe->addWidget(Typo::textZeile(
            this, {9.5 * faktor, QFont::DemiBold, farben[i], false, 1.0 * faktor},
            {.text = QString::fromUtf8(build::leitspruchWorte[i]), .umbruch = false, .durchlassen = false}));
    }
    reihe->addStretch(1);
    spalte->addLayout(reihe);
    auto* schluss =
        Typo::textZeile(this, {10.5 * faktor, QFont::DemiBold, farben[0], false, 2.0 * faktor},
                        {.text = QString::fromUtf8(build::leitspruchSchluss), .umbruch = false, .durchlassen = false});
    schluss->setAlignment(Qt::AlignCenter);
    schluss->setWordWrap(true);
    spalte->addWidget(schluss);
}

} // namespace norvana
