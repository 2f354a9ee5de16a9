#include "utils/Json.h"
#include "utils/JsonStelle.h"

#include <algorithm>
#include <cmath>

namespace norvana::json {

namespace {

// Deepest nesting of arrays and objects that parsen accepts; far beyond any
// reply or stored queue of ours.
constexpr int maxTiefe = 256;

// Copying, dumping and comparing a parsed value recurse once per level, so a
// reply nested a few ten thousand levels deep would overflow the stack later.
// Counted on the raw text before parsing: brackets inside strings do not count.
bool zuTief(const QByteArray& bytes)
{
    int tiefe = 0;
    bool inText = false;
    bool maskiert = false;
    for (const char c : bytes) {
        if (inText) {
            if (maskiert)
                maskiert = false;
            else if (c == '\\')
                maskiert = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            break;
        case '[':
        case '{':
            if (++tiefe > maxTiefe)
                return true;
            break;
        case ']':
        case '}':
            --tiefe;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

// Every text from outside (server replies, web-socket frames, stored queues)
// is read here.
std::optional<Json> parsen(const QByteArray& bytes)
{
    if (zuTief(bytes))
        return std::nullopt;
    Json j = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::move(j));
}

std::optional<Json> parsen(const QByteArray& bytes, std::size_t& fehlerStelle)
{
    fehlerStelle = 0;
    if (zuTief(bytes))
        return std::nullopt;
    try {
        return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::parse_error& e) {
        fehlerStelle = e.byte;
    }
    return std::nullopt;
}

QByteArray schreiben(const Json& j)
{
    // Replace invalid UTF-8 rather than throw on text that came from outside.
    return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<qint64> ganzzahl(const Json& j)
{
    // is_number_integer() holds for unsigned numbers too: those above qint64 must not wrap.
    if (j.is_number_unsigned()) {
        const auto v = j.get<quint64>();
        if (v <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(v);
        return std::nullopt;
    }
    if (j.is_number_integer())
        return j.get<qint64>();
    return std::nullopt;
}

std::optional<qint64> ganzzahlOderText(const Json& j)
{
    if (auto v = ganzzahl(j))
        return v;
    if (j.is_string()) {
        bool ok = false;
        const qint64 v = q(j.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

std::optional<double> zahl(const Json& j)
{
    if (j.is_number()) {
        const double v = j.get<double>();
        if (std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

std::optional<bool> wahrheit(const Json& j)
{
    if (j.is_boolean())
        return j.get<bool>();
    return std::nullopt;
}

std::optional<QString> text(const Json& j)
{
    if (j.is_string())
        return q(j.get<std::string>());
    return std::nullopt;
}

const Json* feld(const Json& j, const char* key)
{
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const Json& wert(const Json& j, const char* key)
{
    static const Json nichts;
    const Json* f = feld(j, key);
    return f ? *f : nichts;
}

std::optional<int> ganzzahlIn(const std::optional<qint64>& wert, qint64 min, qint64 max)
{
    min = std::max<qint64>(min, std::numeric_limits<int>::min());
    max = std::min<qint64>(max, std::numeric_limits<int>::max());
    if (!wert || *wert < min || *wert > max)
        return std::nullopt;
    return int(*wert);
}

std::optional<qint64> ganzzahl(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? ganzzahl(*f) : std::nullopt;
}

std::optional<qint64> ganzzahlOderText(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? ganzzahlOderText(*f) : std::nullopt;
}

std::optional<double> zahl(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? zahl(*f) : std::nullopt;
}

std::optional<bool> wahrheit(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? wahrheit(*f) : std::nullopt;
}

std::optional<QString> text(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? text(*f) : std::nullopt;
}

std::optional<QString> alsText(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_string())
        return q(f->get<std::string>());
    if (f->is_number_integer() || f->is_number_unsigned() || f->is_number_float())
        return q(f->dump());
    return std::nullopt;
}

} // namespace norvana::json
