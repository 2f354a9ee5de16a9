#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

class QComboBox;
class QStackedLayout;

namespace norvana {

class WizardAuswahlFeld;
enum class CitizenshipBucket;

// Step 1d: citizenship, the residence status that fits it, and the mother
// tongue. The citizenship is free text until the server's list arrives, then
// a drop-down by continent.
class WizardStufe1dScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1dScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    QString staatsangehoerigkeit() const { return m_staat; }
    std::optional<QString> aufenthalt() const { return m_aufenthalt; }
    bool mitListe() const { return !m_liste.isEmpty(); }
    // The residence control shown now: "wartet", "deutsch", "eu" or "drittstaat".
    QString aufenthaltArt() const;

    QCoro::Task<> _submit() override;
    QCoro::Task<> _listeLaden();

private:
    void staatSetzen(const QString& text);
    void staatAuswahlAufbauen();
    void aufenthaltAufbauen();

    Aktion m_onNext;
    QString m_staat;
    std::optional<QString> m_aufenthalt;
    QList<StaatsangehoerigkeitEintrag> m_liste;
    TextFeld* m_staatFeld;
    WizardAuswahlFeld* m_staatAuswahl = nullptr;
    int m_namenZahl = 0; // headings and names of the list
    QStackedLayout* m_staatStapel;
    QWidget* m_aufenthaltBereich;
    WizardAuswahlFeld* m_aufenthaltAuswahl = nullptr;
    TextFeld* m_mutter;
};

} // namespace norvana
