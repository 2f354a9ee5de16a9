#pragma once

#include <QString>
#include <QStringList>
#include <exception>

namespace norvana {

// Log lines of the chat's file upload. File names and paths never reach the
// log: every text from the server or from an error passes one of the
// scrubbers below first.

// The part of a path after its last "/" or "\\" (the whole path without either).
QString chatUploadBasisname(const QString& pfad);

// "Chat-Upload {ergebnis} · „{grund}“ · {anzahl} Datei(en), {x.y} MB · {pdf, png}".
// A negative total gives "? MB"; no extensions give "–".
QString chatUploadProtokollZeile(int anzahl, qint64 gesamtBytes, const QStringList& basisnamen, const QString& grund,
                                 const QString& ergebnis);

// Sum of the files' sizes in bytes; -1 as soon as one cannot be read.
qint64 chatUploadGroesse(const QStringList& pfade);

// Why the server refused, as far as the reply tells, without file names; at
// most 200 characters and "…".
QString chatUploadGrundAusAntwort(const QString& antwortText, const QStringList& basisnamen);
// A server message without the file names it may hold; at most 200 characters and "…".
QString chatUploadMeldungOhneNamen(QString meldung, const QStringList& basisnamen);

// The error's text without the given paths, their names, anything path-like
// or a document name; at most 300 characters and "…".
QString chatUploadAusnahmeOhneNamen(std::exception_ptr fehler, const QStringList& pfade);
QString chatUploadAusnahmeOhneNamen(const QString& fehlerText, const QStringList& pfade);

} // namespace norvana
