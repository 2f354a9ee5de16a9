#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <functional>

class QWidget;

namespace norvana {

class TreffpunktSteuerung;

// What the meeting-point sheet gives: the kind 1..5 and the trimmed note (may be empty).
struct TreffpunktWahlErgebnis
{
    int nummer = 0;
    QString text;
};

// The meeting-point choice: the sheet, the answer through the controller, a
// snack bar with the outcome, and after a success neuLaden (not awaited).
QCoro::Task<> treffpunktWaehlen(QWidget* kontext, Termin termin, TreffpunktSteuerung* steuerung,
                                std::function<void()> neuLaden = {});

} // namespace norvana

Q_DECLARE_METATYPE(norvana::TreffpunktWahlErgebnis)
