#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace norvana {

// Stands in for the member tools' file helpers until they are built.

// A name the file system takes: forbidden and control characters become "_",
// leading and trailing blanks and dots go, at most 120 characters with a short
// extension kept.
QString sichererDateiname(const QString& name);

// 1023 B, 1.0 KB, 1.0 MB.
QString groesseText(qint64 bytes);

// Writes the bytes into the downloads folder (the documents folder when there
// is none) under the first free variant of the safe name, first as ".teil" and
// then renamed. The path written; nothing when no folder is known. Throws on a
// write error and leaves no partial file.
QCoro::Task<std::optional<QString>> dateiAblegen(QByteArray bytes, QString dateiname);

} // namespace norvana
