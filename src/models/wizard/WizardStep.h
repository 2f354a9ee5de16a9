#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace norvana {

// The registration steps, in their order.
enum class WizardStep {
    intro,
    introDone,
    stufe1a,
    stufe1b,
    stufe1b1,
    stufe1c,
    stufe1d,
    stufe1e,
    stufe1f,
    stufe2,
    stufe3,
    stufe4,
    stufe5,
    stufe6,
    stufe7,
    stufe8,
    done,
};

// The name the server knows the step by ("intro_done", "1b1", "done").
QString wizardStepName(WizardStep step);
// Back from the wire: "3_upload" is step 3; anything unknown is the intro.
WizardStep wizardStepFromName(const QString& name);

// The server's age verdict: 18 or older, 16 or 17, under 16.
enum class WizardAgeStatus { ok, minor, tooYoung };
std::optional<WizardAgeStatus> wizardAgeStatusFromName(const QString& name);

// What the server advises when the applicant is already known.
enum class WizardDuplicateAction { login, pending, recentlyWithdrawn, previouslyWithdrawn, callUs };
// Only the exact wire names; anything else is none.
std::optional<WizardDuplicateAction> _parseDuplicateAction(const std::optional<QString>& name);

enum class WizardWithdrawOutcome {
    ok,                // withdrawn
    nothingToWithdraw, // the server knows no draft for the id
    failed,            // any other answer, a time-out or a transport error
};

// What a step screen saves, in the order of its fields: texts, numbers, yes/no,
// lists and maps of these.
using WizardEingaben = QList<QPair<QString, QVariant>>;

// The answer to saving a step: saved, or refused with the server's reason when it gave one.
struct WizardGespeichert
{
    bool ok = false;
    std::optional<QString> grund;
};

struct WizardStartResult
{
    WizardStep currentStep = WizardStep::intro;
};

struct WizardCheckAgeResult
{
    WizardAgeStatus status = WizardAgeStatus::ok;
    std::optional<WizardDuplicateAction> duplicateAction;
};

} // namespace norvana
