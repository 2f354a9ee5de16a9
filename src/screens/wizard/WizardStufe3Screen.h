#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/TextFeld.h"

namespace norvana {

// Step 3: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe3Screen : public WizardStufePlatzhalter
{
public:
    WizardStufe3Screen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe3"), 3, AppLocalizations::get().wizardStufe3Title(),
                                 WizardStep::stufe3, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_feld = feld(QStringLiteral("stufe3-situation"), AppLocalizations::get(this).wizardStufe3Prompt(),
                      QStringLiteral("finanzielle_situation"), QStringLiteral("nein"));
    }

protected:
    WizardEingaben eingaben() const override
    {
        WizardEingaben e = m_demo;
        e << qMakePair(QStringLiteral("finanzielle_situation"), QVariant(m_feld->text().trimmed()));
        return e;
    }

private:
    TextFeld* m_feld;
};

} // namespace norvana
