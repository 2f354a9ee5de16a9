#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

namespace norvana {

class WizardFarbBox;

// Step 3: the financial situation. A minor has no choice ("minderjaehrig",
// fee-free); an adult picks one of seven and sees what it means for the fee.
class WizardStufe3Screen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe3Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    // The situations an adult can choose, in display order.
    static const QStringList& optionen();

    bool minderjaehrig() const { return m_minderjaehrig; }
    std::optional<QString> gewaehlt() const { return m_situation; }
    // Which hint box shows: "ermaessigung_" + key, "regularFee" or "empty"
    // (a minor's page has its fixed box and says "minderjaehrig").
    QString hinweisIdentitaet() const { return m_identitaet; }
    WizardFarbBox* hinweis() const { return m_box; }

    QCoro::Task<> _submit() override;

private:
    QString identitaetFuer(const std::optional<QString>& situation) const;
    void hinweisZeigen(bool animiert);

    Aktion m_onNext;
    bool m_minderjaehrig;
    std::optional<QString> m_situation;
    QString m_identitaet;
    QWidget* m_bereich = nullptr;
    WizardFarbBox* m_box = nullptr;
};

} // namespace norvana
