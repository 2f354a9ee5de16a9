#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 2: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe2Screen : public WizardStufePlatzhalter
{
public:
    WizardStufe2Screen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe2"), 2, AppLocalizations::get().wizardStufe2Title(),
                                 WizardStep::stufe2, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("mitgliedsart"), QVariant(QStringLiteral("ordentlich")));
    }
};

} // namespace norvana
