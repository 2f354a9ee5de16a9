#pragma once

#include <QString>

namespace norvana {

// What the application status page shows of a finished registration.
struct WizardFinalizeResult
{
    QString mitgliedernummer;
    QString status;
    bool isMinor = false;
    QString message;
};

} // namespace norvana
