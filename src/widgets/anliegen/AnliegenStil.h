#pragma once

#include "toolkit/Typo.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

namespace norvana {

// Small building blocks shared by the concern views.
inline QColor anliegenAlpha(QColor farbe, int alpha)
{
    farbe.setAlpha(alpha);
    return farbe;
}

inline QLabel* anliegenLabel(const QString& text, double punkt, int gewicht, const QColor& farbe,
                             QWidget* parent = nullptr)
{
    QLabel* l = Typo::festeZeile(parent, {.gewicht = QFont::Weight(gewicht), .punkte = punkt},
                                 {.text = text, .format = Qt::AutoText, .durchlassen = false});
    // Every text role: on a tappable surface a label writes in the button text's.
    QPalette p = l->palette();
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(r, farbe);
    l->setPalette(p);
    l->setProperty("textFarbe", farbe);
    return l;
}

} // namespace norvana
