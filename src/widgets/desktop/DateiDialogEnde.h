#pragma once

#include "services/platform/BekannteOrdner.h"

#include <QCoroTask>
#include <QSize>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace norvana {

// Qt's own dialog shows its name, size, type and date columns uncut at this size.
inline constexpr QSize dateiDialogGroesse{960, 600};

// The route on top of the active window (of the root window when none is
// active): the screen that asked. A dialog parented to it goes with it.
QWidget* dateiDialogEltern();

// A file dialog over dateiDialogEltern(), opening in the flow's folder, at a
// size that shows its columns (within the screen).
QFileDialog* dateiDialog(Startordner ordner, const QString& titel = {});

// Opens the dialog and waits until it ends; the choice is taken while the
// dialog still exists, and the dialog is deleted afterwards. Empty when the
// member cancelled or the dialog went with its window.
QCoro::Task<QStringList> dateiDialogAbwarten(QFileDialog* dialog);

} // namespace norvana
