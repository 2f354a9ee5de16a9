#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

#include <optional>

namespace norvana {

// Step 5, the membership start: stands in until its form is built.
class WizardStufe5Screen : public WizardStufePlatzhalter
{
public:
    WizardStufe5Screen(QVariantMap data, std::optional<QString> finanzielleSituation, Aktion onNext, Aktion onBack,
                       QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe5"), 5, AppLocalizations::get().wizardStufe5Title(),
                                 WizardStep::stufe5, std::move(data), std::move(onNext), std::move(onBack), parent),
          m_finanzielleSituation(std::move(finanzielleSituation))
    {
        m_demo << qMakePair(QStringLiteral("mitgliedschaftsbeginn_option"),
                            QVariant(QStringLiteral("ab_verifizierung")));
    }

    const std::optional<QString>& finanzielleSituation() const { return m_finanzielleSituation; }

private:
    std::optional<QString> m_finanzielleSituation;
};

} // namespace norvana
