#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 1b1: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1b1Screen : public WizardStufePlatzhalter
{
public:
    WizardStufe1b1Screen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1b1"), 1, AppLocalizations::get().wizardStufe1b1Title(),
                                 WizardStep::stufe1b1, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("elternteil_vorname"), QVariant(QStringLiteral("Sam")));
        m_demo << qMakePair(QStringLiteral("elternteil_nachname"), QVariant(QStringLiteral("Beispiel")));
        m_demo << qMakePair(QStringLiteral("elternteil_beziehung"), QVariant(QStringLiteral("mutter")));
        m_demo << qMakePair(QStringLiteral("elternteil_telefon"), QVariant(QStringLiteral("+491700000001")));
    }
};

} // namespace norvana
