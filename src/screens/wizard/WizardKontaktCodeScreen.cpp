#include "screens/wizard/WizardKontaktCodeScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Typo.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>

namespace norvana {

WizardKontaktCodeScreen::WizardKontaktCodeScreen(Aktion onDone, Aktion onBack, bool ohneAssistentWeiter,
                                                 std::chrono::milliseconds abfrageIntervall,
                                                 std::chrono::milliseconds weiterPause, QWidget* parent)
    : QWidget(parent), m_ohneAssistentWeiter(ohneAssistentWeiter), m_abfrageIntervall(abfrageIntervall),
      m_weiterPause(weiterPause)
{
    setObjectName(QStringLiteral("kontaktcode"));
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* hinweis = Typo::textZeile(nullptr, {14, QFont::Normal, QColor(255, 255, 255, 210)});
    hinweis->setObjectName(QStringLiteral("ak-hinweis"));
    // Not a text of the program: this page stands in until the confirmation is built.
    hinweis->setText(QStringLiteral("Die Bestätigung der Kontaktdaten wird noch gebaut. »%1« gilt als bestätigt.")
                         .arg(l.wizardNext()));
    m_shell = new WizardStepShell(l.wizardStepLabel(1, l.wizardStufe1fTitle()), l.wizardStufe1fTitle(), hinweis,
                                  std::move(onBack), std::move(onDone), this);
    auto* l0 = new QVBoxLayout(this);
    l0->setContentsMargins(0, 0, 0, 0);
    l0->addWidget(m_shell);
}

} // namespace norvana
