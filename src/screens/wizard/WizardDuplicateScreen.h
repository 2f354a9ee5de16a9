#pragma once

#include "models/wizard/WizardStep.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <functional>

namespace norvana {

// Shown when the server already knows the applicant: what the case means, the
// live chat, and back to the start (the host's leave action). Only a recently
// withdrawn application has the danger-coloured background.
class WizardDuplicateScreen : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    WizardDuplicateScreen(WizardDuplicateAction action, std::function<void()> onLeave, QWidget* parent = nullptr);

    WizardDuplicateAction action() const { return m_action; }
    // The action's icon.
    static QString icon(WizardDuplicateAction action);
    // The base colour of the background: danger or the main colour.
    static QColor grundFarbe(WizardDuplicateAction action, const QWidget* kontext);

private:
    WizardDuplicateAction m_action;
    std::function<void()> m_onLeave;
};

} // namespace norvana
