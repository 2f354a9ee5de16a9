#pragma once

#include "models/wizard/WizardStufeStatus.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// The state of this device's finalized or pending application.
struct WizardStatusProbe
{
    std::optional<QString> mitgliedernummer;
    std::optional<qint64> userId;
    std::optional<QString> status;
    bool isActive = false;
    bool isMinor = false;
    QList<WizardStufeStatus> stufen;
    // Some stage object of the reply carries "geprueft_von_funktion", whatever its value.
    bool anyReviewed = false;
};

} // namespace norvana
