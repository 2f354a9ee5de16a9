#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/TextFeld.h"

namespace norvana {

// Step 1a: stands in until its form is built (see WizardStufePlatzhalter).
class WizardStufe1aScreen : public WizardStufePlatzhalter
{
public:
    WizardStufe1aScreen(QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("stufe1a"), 1, AppLocalizations::get().wizardStufe1aTitle(),
                                 WizardStep::stufe1a, std::move(data), std::move(onNext), std::move(onBack), parent)
    {
        m_demo << qMakePair(QStringLiteral("vorname"), QVariant(QStringLiteral("Alex")));
        m_feld = feld(QStringLiteral("stufe1a-nachname"), AppLocalizations::get(this).wizardStufe1aNachnameLabel(),
                      QStringLiteral("nachname"), QStringLiteral("Beispiel"));
    }

protected:
    WizardEingaben eingaben() const override
    {
        WizardEingaben e = m_demo;
        e << qMakePair(QStringLiteral("nachname"), QVariant(m_feld->text().trimmed()));
        return e;
    }

private:
    TextFeld* m_feld;
};

} // namespace norvana
