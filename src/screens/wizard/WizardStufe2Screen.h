#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

namespace norvana {

// Step 2: the membership type, ordinary or supporting.
class WizardStufe2Screen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe2Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    std::optional<QString> gewaehlt() const { return m_art; }
    QCoro::Task<> _submit() override;

private:
    Aktion m_onNext;
    std::optional<QString> m_art;
};

} // namespace norvana
