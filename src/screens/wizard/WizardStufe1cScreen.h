#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 1c: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1cScreen : public WizardStufePlatzhalter
{
public:
    WizardStufe1cScreen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1c"), 1, AppLocalizations::get().wizardStufe1cTitle(),
                                 WizardStep::stufe1c, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("geschlecht"), QVariant(QStringLiteral("X")));
        m_demo << qMakePair(QStringLiteral("familienstand"), QVariant(QStringLiteral("ledig")));
    }
};

} // namespace norvana
