#pragma once

#include "models/WizardFinalizeResult.h"

#include <QWidget>
#include <functional>

namespace norvana {

// The application status page of a finished registration. Stand-in until the
// registration is built.
class WizardFinalScreen : public QWidget
{
    Q_OBJECT
public:
    // Leaving for the start menu pops the page with true as the route's result.
    explicit WizardFinalScreen(WizardFinalizeResult result, QWidget* parent = nullptr);
    // verlassen runs instead when the member leaves the page for the start menu.
    WizardFinalScreen(WizardFinalizeResult result, std::function<void()> verlassen, QWidget* parent = nullptr);

    const WizardFinalizeResult& result() const { return m_result; }
    // What the page's leave button does.
    void verlassen();

private:
    WizardFinalizeResult m_result;
    std::function<void()> m_verlassen;
};

} // namespace norvana
