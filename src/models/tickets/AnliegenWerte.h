#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

namespace norvana::anliegen {

// How the concern records read server values: lenient, since the server
// writes numbers as texts and flags as 0/1 alike. A missing key is null.

// Integers unchanged, reals rounded (halves away from zero), texts parsed;
// anything else 0.
qint64 zahl(const Json& wert);
// ISO date, optionally with a time and "Z" or an offset; none otherwise.
std::optional<QDateTime> zeit(const Json& wert);
// true, 1, "1" and "true".
bool jaNein(const Json& wert);
// The text form trimmed; null gives the empty text.
QString text(const Json& wert);
// An object copied, anything else an empty object.
Json karte(const Json& wert);
// The objects of a list, in order; anything else an empty list.
std::vector<Json> kartenListe(const Json& wert);
// The value's untrimmed text form: texts as they are, numbers and flags
// written out, null empty.
QString textForm(const Json& wert);
// The member of an object, null when absent.
const Json& feld(const Json& objekt, const char* key);

} // namespace norvana::anliegen

namespace norvana {

// The colour of a step: "#RRGGBB" or "RRGGBB" opaque, anything else grey.
QRgb anliegenFarbe(const Json& wert);

} // namespace norvana
