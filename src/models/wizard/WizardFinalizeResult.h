#pragma once

#include <QString>
#include <optional>

namespace norvana {

// What the application status page shows of a finished registration.
struct WizardFinalizeResult
{
    QString mitgliedernummer;
    QString status;
    bool isMinor = false;
    QString message;
};

// The answer to finalizing: a result, or the server's error code and message.
struct WizardFinalizeOutcome
{
    std::optional<WizardFinalizeResult> result;
    std::optional<QString> code;
    std::optional<QString> message;

    static WizardFinalizeOutcome success(WizardFinalizeResult r) { return {std::move(r), std::nullopt, std::nullopt}; }
    static WizardFinalizeOutcome failure(std::optional<QString> code = std::nullopt,
                                         std::optional<QString> message = std::nullopt)
    {
        return {std::nullopt, std::move(code), std::move(message)};
    }
    // The contact data are not confirmed yet.
    bool kontaktUnbestaetigt() const { return code == QLatin1String("kontakt_unbestaetigt"); }
};

} // namespace norvana
