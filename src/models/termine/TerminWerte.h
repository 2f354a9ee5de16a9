#pragma once

#include "utils/Geodaesie.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// How the appointment, check-in and travel records read server values. Every
// record of these families reads through here, so one rule means one thing.
// A value pointer of nullptr is a missing key; JSON null counts as missing too.
namespace norvana::terminwert {

// The key's value, nullptr when the key is missing, null, or o is no object.
const Json* gegeben(const Json& o, const char* key);

// The value as text: a string as it is, a number in its decimal form (5, 5.0),
// true/false, other JSON as written; empty text for a missing value.
QString textForm(const Json* v);

// ---- appointment records ----------------------------------------------------

// A JSON integer as it is, else the text form as a decimal integer; anything
// else (a missing value included) throws FormatFehler naming the key.
qint64 strengeGanzzahl(const Json* v, const char* key);
// The same, none for a missing value.
std::optional<qint64> strengeGanzzahlOderNichts(const Json* v, const char* key);
// The text form as a decimal integer (or decimal), none when it does not parse.
std::optional<qint64> lockereGanzzahl(const Json* v);
std::optional<double> lockereZahl(const Json* v);
// A JSON text; none when missing; any other JSON type throws TypFehler.
std::optional<QString> textCast(const Json* v, const char* key);
// True for true, the number 1 and the text "1".
bool wahrEins(const Json* v);
// The same, and also the text "true".
bool wahrEinsOderText(const Json* v);
// None when missing; else the text form trimmed, none when that is empty.
std::optional<QString> textOderNull(const Json* v);

// ISO 8601 date or date-time; a blank may stand for "T"; without a zone it is
// local wall-clock time, with one it is moved to local time.
std::optional<QDateTime> zeitAusText(const QString& text);
// The value's text form through zeitAusText.
std::optional<QDateTime> zeit(const Json* v);
// Only "YYYY-MM-DD HH:MM[:SS]" or with "T", no zone and no fraction, as local time.
std::optional<QDateTime> zeitOhneZone(const Json* v);

// ---- travel questions and prepared routes -----------------------------------

// None for missing, null or blank text form; else the text form as sent.
std::optional<QString> anreiseText(const Json* v);
// A number's integer part; else the text form as an integer (blanks around
// allowed); 0 when that does not parse.
qint64 anreiseNummer(const Json* v);
// True only for the boolean true.
bool nurWahr(const Json* v);
// True unless the boolean false.
bool wahrAusserFalsch(const Json* v);
// Only a JSON string, through zeitAusText.
std::optional<QDateTime> anreiseZeit(const Json* v);
// Every entry of an object whose value is not null and whose text form is not blank.
QMap<QString, QString> anreiseTexte(const Json* v);

// ---- computed routes -----------------------------------------------------------

// None for missing or null; the text form trimmed, none when empty.
std::optional<QString> getrimmt(const Json* v);
// The standard for missing or null; else the text form untrimmed.
QString textOder(const Json* v, const QString& standard);
// None for missing or null; the text form with its first blank made "T", through zeitAusText.
std::optional<QDateTime> wegZeit(const Json* v);
// None for missing or null; a JSON number; anything else throws FormatFehler.
std::optional<double> wegZahl(const Json* v, const char* key);
// The same truncated to an integer.
std::optional<qint64> wegGanzzahl(const Json* v, const char* key);
// Missing or null: empty. An array: one point per item of at least two
// numbers read as [longitude, latitude]. Anything else throws FormatFehler.
QList<GeoPunkt> lonLatListe(const Json* v, const char* key);
// Missing or null: empty; an array as it is; anything else throws FormatFehler.
const Json* wegListe(const Json* v, const char* key);

} // namespace norvana::terminwert
