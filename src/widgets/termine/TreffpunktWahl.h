#pragma once

#include "models/Termin.h"

#include <QCoroTask>
#include <functional>

class QWidget;

namespace norvana {

// Stands in for the meeting-point choice until it is built: the flow ends at
// once, nothing is sent and neuLaden is not called.
QCoro::Task<> treffpunktWaehlen(QWidget* kontext, Termin termin, std::function<void()> neuLaden);

} // namespace norvana
