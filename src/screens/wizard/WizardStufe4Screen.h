#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 4: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe4Screen : public WizardStufePlatzhalter
{
public:
    WizardStufe4Screen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe4"), 4, AppLocalizations::get().wizardStufe4Title(),
                                 WizardStep::stufe4, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("zahlungsmethode"), QVariant(QStringLiteral("ueberweisung")));
        m_demo << qMakePair(QStringLiteral("zahlungstag"), QVariant(qint64(1)));
    }
};

} // namespace norvana
