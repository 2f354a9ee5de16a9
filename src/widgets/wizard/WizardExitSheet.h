#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

namespace norvana {

// The two answers of the exit sheet.
enum class ExitChoice { later, abandon };

// The sheet's content: interrupt the registration (resume it later from the
// start screen) or abandon it (the application is withdrawn). It closes its
// route with the choice as an int, or without an answer.
class ExitSheet : public QWidget
{
    Q_OBJECT
public:
    explicit ExitSheet(QWidget* parent = nullptr);
};

// Asks, then carries the choice out from the step screen kontext: "later"
// keeps the draft and leaves; "abandon" asks once more, withdraws, resets the
// local registration data and leaves, or shows a snack bar when the
// withdrawal failed. Completes when done or dismissed.
QCoro::Task<> showWizardExitSheet(QWidget* kontext);

// The confirmation of abandoning: true, false, or none when dismissed.
QCoro::Task<std::optional<bool>> _confirmAbandon(QWidget* kontext);

} // namespace norvana
