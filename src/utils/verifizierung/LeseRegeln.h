#pragma once

#include "utils/Json.h"

#include <QMap>
#include <QString>
#include <optional>

// The tolerant reading rules the registration contact assistant and the data
// check share: nothing here throws on bad input, and a missing key reads as null.
namespace norvana::lesen {

// A value's text form: a string as it is, 3 for an integer (never 3.0), true
// or false, the empty text for null, compact JSON for lists and objects.
QString textForm(const Json& j);

// Null and blank texts give none; otherwise the untrimmed text form.
std::optional<QString> text(const Json* j);
std::optional<QString> text(const Json& objekt, const char* key);

// A number truncated toward zero; otherwise the integer in the text form
// (optional sign, white space around it), or none.
std::optional<qint64> zahlOderNull(const Json* j);
std::optional<qint64> zahlOderNull(const Json& objekt, const char* key);
// The same with 0 for none.
qint64 zahl(const Json* j);
qint64 zahl(const Json& objekt, const char* key);

// Every entry of an object whose value is not null and not blank, in text
// forms (values untrimmed); empty for anything that is not an object.
QMap<QString, QString> texte(const Json* j);
QMap<QString, QString> texte(const Json& objekt, const char* key);

// True only for the JSON value true ("true" and 1 are false).
bool flag(const Json* j);
bool flag(const Json& objekt, const char* key);

} // namespace norvana::lesen
