#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

namespace norvana {

class WizardStepShell;

// The confirmation of the contact data by codes after step 1f: stands in
// until it is built; next reports the data as confirmed.
class WizardKontaktCodeScreen : public QWidget
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    WizardKontaktCodeScreen(Aktion onDone, Aktion onBack, bool ohneAssistentWeiter,
                            std::chrono::milliseconds abfrageIntervall, std::chrono::milliseconds weiterPause,
                            QWidget* parent = nullptr);

    bool ohneAssistentWeiter() const { return m_ohneAssistentWeiter; }
    std::chrono::milliseconds abfrageIntervall() const { return m_abfrageIntervall; }
    std::chrono::milliseconds weiterPause() const { return m_weiterPause; }
    WizardStepShell* shell() const { return m_shell; }

private:
    bool m_ohneAssistentWeiter;
    std::chrono::milliseconds m_abfrageIntervall;
    std::chrono::milliseconds m_weiterPause;
    WizardStepShell* m_shell;
};

} // namespace norvana
