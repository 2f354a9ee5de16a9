#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 1d: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1dScreen : public WizardStufePlatzhalter
{
public:
    WizardStufe1dScreen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1d"), 1, AppLocalizations::get().wizardStufe1dTitle(),
                                 WizardStep::stufe1d, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("staatsangehoerigkeit"), QVariant(QStringLiteral("deutsch")));
        m_demo << qMakePair(QStringLiteral("aufenthaltsstatus"), QVariant(QStringLiteral("deutsch")));
        m_demo << qMakePair(QStringLiteral("muttersprache"), QVariant(QStringLiteral("de")));
    }
};

} // namespace norvana
