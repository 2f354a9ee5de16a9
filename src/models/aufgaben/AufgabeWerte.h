#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <optional>

namespace norvana {

// A geographic position in degrees.
struct AufgabePunkt
{
    double lat = 0;
    double lon = 0;
    bool operator==(const AufgabePunkt&) const = default;
};

// The value rules of every task and task-endpoint record. Each reader takes one
// JSON value (null counts as none) or a key of a map (missing counts as none)
// and never fails.

// Text form of any value, trimmed; none when empty.
std::optional<QString> _text(const Json& wert);
std::optional<QString> _text(const Json& map, const char* key);
// Integers as they are, other numbers rounded half away from zero, texts
// parsed as a whole number.
std::optional<qint64> _ganz(const Json& wert);
std::optional<qint64> _ganz(const Json& map, const char* key);
// True only for true, the number 1, "1" and "true".
bool _wahr(const Json& wert);
bool _wahr(const Json& map, const char* key);
std::optional<double> _zahl(const Json& wert);
std::optional<double> _zahl(const Json& map, const char* key);
// "lat" and "lon" of a map; none when one is missing or both are 0.
std::optional<AufgabePunkt> _punkt(const Json& map);

// The calendar day of the first ten characters ("yyyy-MM-dd"); the rest of
// the text (a time, a zone) does not count.
std::optional<QDate> aufgabeDatum(const Json& wert);
std::optional<QDate> aufgabeDatum(const Json& map, const char* key);
// An instant in local time. A server time without a zone is UTC; a bare
// date is local midnight.
std::optional<QDateTime> aufgabeZeit(const Json& wert);
std::optional<QDateTime> aufgabeZeit(const Json& map, const char* key);

// The code is one of these.
bool aufgabeCodeIn(const QString& code, std::initializer_list<const char*> codes);

// Easter Sunday of a Gregorian year.
QDate ostersonntag(int jahr);
// A public holiday in Bavaria (by month and day of the date's year).
bool feiertagBayern(const QDate& tag);
// The first working day (Monday to Friday, no Bavarian holiday) on or after the day.
QDate aufgabeTagFuer(const QDate& tag);

} // namespace norvana
