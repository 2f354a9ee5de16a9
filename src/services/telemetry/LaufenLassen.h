#pragma once

#include <QCoroTask>

class QObject;

namespace norvana {

// Whether the error guard's report of a failed task carries the exception's stack.
enum class MitStapel { nein, ja };

// Starts a task nobody awaits: what it throws goes to the error guard (FehlerWaechter)
// and no further.
void laufenLassen(QCoro::Task<> task, MitStapel stapel = MitStapel::nein);

// The same, counted in *laufend while it runs; once halter is gone, the count is left alone.
void laufenLassen(QCoro::Task<> task, QObject* halter, int* laufend);

} // namespace norvana
