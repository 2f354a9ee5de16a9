#include "models/wizard/WizardStep.h"

#include <array>

namespace norvana {

namespace {

constexpr std::array<const char*, 17> wizStepNamen{"intro", "intro_done", "1a", "1b", "1b1", "1c", "1d", "1e",  "1f",
                                                   "2",     "3",          "4",  "5",  "6",   "7",  "8",  "done"};

} // namespace

QString wizardStepName(WizardStep step)
{
    return QString::fromLatin1(wizStepNamen[std::size_t(step)]);
}

WizardStep wizardStepFromName(const QString& name)
{
    for (std::size_t i = 0; i < wizStepNamen.size(); ++i)
        if (name == QLatin1String(wizStepNamen[i]))
            return WizardStep(i);
    if (name == QLatin1String("3_upload"))
        return WizardStep::stufe3;
    return WizardStep::intro;
}

std::optional<WizardAgeStatus> wizardAgeStatusFromName(const QString& name)
{
    if (name == QLatin1String("ok"))
        return WizardAgeStatus::ok;
    if (name == QLatin1String("minor"))
        return WizardAgeStatus::minor;
    if (name == QLatin1String("too_young"))
        return WizardAgeStatus::tooYoung;
    return std::nullopt;
}

std::optional<WizardDuplicateAction> _parseDuplicateAction(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    if (*name == QLatin1String("login"))
        return WizardDuplicateAction::login;
    if (*name == QLatin1String("pending"))
        return WizardDuplicateAction::pending;
    if (*name == QLatin1String("recently_withdrawn"))
        return WizardDuplicateAction::recentlyWithdrawn;
    if (*name == QLatin1String("previously_withdrawn"))
        return WizardDuplicateAction::previouslyWithdrawn;
    if (*name == QLatin1String("call_us"))
        return WizardDuplicateAction::callUs;
    return std::nullopt;
}

} // namespace norvana
