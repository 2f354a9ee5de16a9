#include "screens/WizardFinalScreen.h"
#include "screens/PlatzhalterSeite.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "toolkit/Navigator.h"

#include <QVBoxLayout>

namespace norvana {

WizardFinalScreen::WizardFinalScreen(WizardFinalizeResult result, QWidget* parent)
    : WizardFinalScreen(std::move(result), {}, parent)
{
}

WizardFinalScreen::WizardFinalScreen(WizardFinalizeResult result, std::function<void()> verlassen, QWidget* parent)
    : QWidget(parent), m_result(std::move(result)), m_verlassen(std::move(verlassen))
{
    setObjectName(QStringLiteral("WizardFinalScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new PlatzhalterSeite(QStringLiteral("Antrag"), m_result.mitgliedernummer, true, this));
}

void WizardFinalScreen::verlassen()
{
    schluessel::wizardResumeSuppressed.schreiben(Plattform::hole<Einstellungen>(), true);
    if (auto fn = m_verlassen)
        fn();
    else
        Navigator::schliessen(this, true);
}

} // namespace norvana
