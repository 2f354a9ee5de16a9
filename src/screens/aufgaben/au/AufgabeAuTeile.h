#pragma once

#include "widgets/aufgaben/AufgabeFarben.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace norvana {

// Small pieces the views of the sick-note screen share, beside the state's own.

// A plain-text label in a role of the task colours (rebuilt with the view, so
// it takes the colours in force when built).
QLabel* auText(const QString& text, double groesse = 16, QFont::Weight gewicht = QFont::Normal,
               QColor AufgabeFarben::*farbe = &AufgabeFarben::text, QWidget* parent = nullptr);
// Widgets one below the other without margins.
QWidget* auSpalte(const QList<QWidget*>& teile, int abstand = 4);
// Widgets side by side, each with the same share of the width.
QWidget* auReihe(const QList<QWidget*>& teile, int abstand = 12);

} // namespace norvana
