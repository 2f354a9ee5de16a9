#pragma once

#include "toolkit/Typo.h"

#include <QColor>
#include <QLabel>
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
    // A style sheet, since the app's sheet would win over the palette.
    l->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                         .arg(farbe.red())
                         .arg(farbe.green())
                         .arg(farbe.blue())
                         .arg(farbe.alpha()));
    l->setProperty("textFarbe", farbe);
    return l;
}

} // namespace norvana
