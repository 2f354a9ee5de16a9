#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <QDate>
#include <optional>

class QLabel;

namespace norvana {

class Tastflaeche;
class WizardFarbBox;
class WizardOptionKarte;

// Step 5: from when the membership runs, with what a retroactive start costs.
class WizardStufe5Screen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe5Screen(const WizardEntwurfDaten& data, std::optional<QString> finanzielleSituation, Aktion onNext,
                       Aktion onBack, QWidget* parent = nullptr);

    // Months owed from start to heute, both months counted; 0 when start lies in a later month.
    static int _monthsBetween(QDate start, QDate heute);

    const std::optional<QString>& finanzielleSituation() const { return m_finanzielleSituation; }
    std::optional<QString> option() const { return m_option; }
    std::optional<QDate> datum() const { return m_datum; }
    // The preview box shown now, if any.
    WizardFarbBox* vorschau() const { return m_vorschau; }

    QCoro::Task<> _submit() override;
    QCoro::Task<> _pickDate();

private:
    void aktualisieren(bool animiert);
    QString datumText(QDate tag, const char* skelett) const;

    Aktion m_onNext;
    std::optional<QString> m_finanzielleSituation;
    std::optional<QString> m_option;
    std::optional<QDate> m_datum;
    Tastflaeche* m_datumZeile;
    QLabel* m_datumLabel;
    QLabel* m_bereichLabel;
    QWidget* m_vorschauBereich;
    WizardFarbBox* m_vorschau = nullptr;
    QString m_vorschauStand;
};

} // namespace norvana
