#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <optional>

namespace norvana {

// The trial state of a new account.
struct KontoStatus
{
    // "days_remaining"; 0 when missing or out of range.
    int tageUebrig = 0;
    // "trial_ends_at" as an ISO date and time; none when it is no valid one.
    std::optional<QDateTime> probeEnde;

    // None unless an object.
    static std::optional<KontoStatus> ausJson(const Json& antwort);
};

} // namespace norvana
