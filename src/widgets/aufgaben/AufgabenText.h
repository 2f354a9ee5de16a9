#pragma once

#include "widgets/aufgaben/AufgabeFarben.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace norvana {

// A plain-text line of the task cards in a size, weight and colour of the task
// colour set; it takes the new colour when the theme changes.
QLabel* aufgabenText(const QString& text, double groesse, QFont::Weight gewicht, AufgabeTon farbe,
                     QWidget* eltern = nullptr, const QString& name = {});

} // namespace norvana
