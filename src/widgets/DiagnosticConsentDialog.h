#pragma once

#include <QCoroTask>

class QWidget;

namespace norvana {

// Asks once for consent to anonymous diagnostics (a sheet that cannot be
// dismissed) and completes when it is answered; later starts complete at once.
// Stand-in until the diagnostics issue builds the sheet: completes at once.
QCoro::Task<> checkAndShowDiagnosticConsent(QWidget* kontext);

} // namespace norvana
