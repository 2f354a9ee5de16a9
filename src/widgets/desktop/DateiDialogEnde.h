#pragma once

#include <QCoroTask>
#include <QStringList>

class QFileDialog;

namespace norvana {

// Opens the dialog and waits until it ends; the choice is taken while the
// dialog still exists, and the dialog is deleted afterwards. Empty when the
// member cancelled or the dialog went with its window.
QCoro::Task<QStringList> dateiDialogAbwarten(QFileDialog* dialog);

} // namespace norvana
