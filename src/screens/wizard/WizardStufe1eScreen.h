#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"

namespace norvana {

// Step 1e: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1eScreen : public WizardStufePlatzhalter
{
public:
    WizardStufe1eScreen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1e"), 1, AppLocalizations::get().wizardStufe1eTitle(),
                                 WizardStep::stufe1e, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("strasse"), QVariant(QStringLiteral("Musterweg")));
        m_demo << qMakePair(QStringLiteral("hausnummer"), QVariant(QStringLiteral("1")));
        m_demo << qMakePair(QStringLiteral("plz"), QVariant(QStringLiteral("10115")));
        m_demo << qMakePair(QStringLiteral("ort"), QVariant(QStringLiteral("Berlin")));
        m_demo << qMakePair(QStringLiteral("land"), QVariant(QStringLiteral("Deutschland")));
    }
};

} // namespace norvana
