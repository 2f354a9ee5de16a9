#pragma once

#include "services/platform/BekannteOrdner.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

class ZielOrdner;

// Saves one document for the member. Without the dialog: into the downloads
// folder (the documents folder when there is none; made when missing) under
// the first free variant of the safe name, as inOrdnerAblegen writes; the path
// written, in native separators. With immerDialog: the system's save dialog
// opens in the downloads folder, proposes the safe name and writes the file;
// that safe name, or none when the
// member cancelled. Throws when the file cannot be written.
QCoro::Task<std::optional<QString>> dateiAblegen(QByteArray bytes, QString name, bool immerDialog = false);

// The system's folder picker with this title, opening in start; none when cancelled.
QCoro::Task<std::unique_ptr<ZielOrdner>> ordnerWaehlen(QString titel, Startordner start);

} // namespace norvana
