#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/termine/Termin.h"
#include "utils/BeobachtbareZahl.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

class QObject;

namespace norvana {

// Raised after every ergotherapy appointment answer that was not a plain
// failure; the dashboard and the member calendar reload on each change.
BeobachtbareZahl& ergoTerminBeantwortet();

// The one open ergotherapy task whose appointment question ("t1", waiting for
// the member's confirmation) stands for the calendar appointment; none when
// there is none or more than one.
std::optional<MitgliedAufgabe> ergoAufgabeZumTermin(const QList<MitgliedAufgabe>& aufgaben, qint64 kalenderTerminId);

// How the calendar answer reaches the ergotherapy screen (the screens' layer fills it in).
struct ErgoTerminBildschirm
{
    // An ergotherapy screen is open already.
    std::function<bool()> offen;
    // Opens the screen for the task over the context; completes when it closes.
    std::function<QCoro::Task<>(MitgliedAufgabe)> oeffnen;
};

// The time the ergotherapy list may take before the calendar answers in its own way.
inline constexpr qint64 ergoKalenderFristMs = 5000;

// Answers the first-appointment question of the ergotherapy task linked to a
// calendar appointment, on the shared ApiService; ja for a confirmation,
// false for a decline or a request to move it. true when it answered (the
// calendar then only reloads); false on every failure, without a message.
// kontext: the calling screen; once it is gone nothing more happens.
QCoro::Task<bool> ergoTerminImKalender(QObject* kontext, Termin termin, bool ja, ErgoTerminBildschirm bildschirm = {});

} // namespace norvana
