#include "screens/WizardScreen.h"
#include "screens/PlatzhalterSeite.h"

#include <QVBoxLayout>

namespace norvana {

WizardScreen::WizardScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WizardScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new PlatzhalterSeite(QStringLiteral("Mitglied werden"), QStringLiteral("Registrierung"), true, this));
}

} // namespace norvana
