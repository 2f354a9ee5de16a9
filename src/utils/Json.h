#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>

namespace norvana {

// Server JSON keeps its key order and tells 90 from 90.0 from "90".
using Json = nlohmann::ordered_json;

namespace json {

// Parses without throwing; nullopt for anything that is not JSON.
std::optional<Json> parsen(const QByteArray& bytes);
QByteArray schreiben(const Json& j);

inline std::string s(const QString& text) { return text.toStdString(); }
inline QString q(const std::string& text) { return QString::fromStdString(text); }

// Strict readers: a value of another JSON type counts as absent.
std::optional<qint64> ganzzahl(const Json& j);          // integer numbers only
std::optional<qint64> ganzzahlOderText(const Json& j);  // also "42"
std::optional<double> zahl(const Json& j);              // any number
std::optional<bool> wahrheit(const Json& j);            // true/false only
std::optional<QString> text(const Json& j);             // strings only

// The same, looking up a key of an object (absent when j is no object).
const Json* feld(const Json& j, const char* key);
// The key's value, or null when absent (or j is no object).
const Json& wert(const Json& j, const char* key);
std::optional<qint64> ganzzahl(const Json& j, const char* key);
std::optional<qint64> ganzzahlOderText(const Json& j, const char* key);
std::optional<double> zahl(const Json& j, const char* key);
std::optional<bool> wahrheit(const Json& j, const char* key);
std::optional<QString> text(const Json& j, const char* key);
// Text of a string, or the decimal form of a number; nullopt otherwise.
std::optional<QString> alsText(const Json& j, const char* key);

// The range rule: an integer bound for a narrower field is nullopt outside
// [min, max] (by default an int's range), never wrapped into it.
std::optional<int> ganzzahlIn(const std::optional<qint64>& wert, qint64 min = std::numeric_limits<int>::min(),
                              qint64 max = std::numeric_limits<int>::max());

} // namespace json
} // namespace norvana

Q_DECLARE_METATYPE(norvana::Json)
