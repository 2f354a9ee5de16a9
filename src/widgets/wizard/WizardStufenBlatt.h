#pragma once

#include <QScrollArea>
#include <functional>
#include <optional>

namespace norvana {

class WizardFinalSteuerung;

// The stage review sheet of the application status page: the eight stages
// with their review state; a tap on a row expands it (one at a time) with the
// data entered and the board's decisions; a rejected stage 1 to 5 offers its
// correction. Reads the page's state whenever it is built (opening, a tap).
class WizardStufenBlatt : public QScrollArea
{
    Q_OBJECT
public:
    WizardStufenBlatt(WizardFinalSteuerung& state, std::function<void(int)> korrigieren, QWidget* parent = nullptr);

    // Builds the rows anew from the page's state.
    void aufbauen();

    QSize sizeHint() const override;

private:
    QWidget* zeile(int n);

    WizardFinalSteuerung& m_state;
    std::function<void(int)> m_korrigieren;
    // The row expanded before the last tap: its chevron turns back.
    std::optional<int> m_vorher;
    bool m_nachTippen = false;
};

} // namespace norvana
