#include "screens/ProblemHelpScreen.h"
#include "l10n/AppLocalizations.h"
#include "screens/PlatzhalterSeite.h"

#include <QVBoxLayout>

namespace norvana {

ProblemHelpScreen::ProblemHelpScreen(QString phone, QWidget* parent) : QWidget(parent), m_phone(std::move(phone))
{
    setObjectName(QStringLiteral("ProblemHelpScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const AppLocalizations* t = AppLocalizations::of(this);
    l->addWidget(new PlatzhalterSeite(t ? t->kelmoProblemHelpTitle() : QString(), m_phone, true, this));
}

} // namespace norvana
