#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 1f: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1fScreen : public WizardStufePlatzhalter
{
public:
    WizardStufe1fScreen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1f"), 1, AppLocalizations::get().wizardStufe1fTitle(),
                                 WizardStep::stufe1f, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("telefon_mobil"), QVariant(QStringLiteral("+491700000000")));
        m_demo << qMakePair(QStringLiteral("email"), QVariant(QStringLiteral("alex@example.org")));
    }
};

} // namespace norvana
