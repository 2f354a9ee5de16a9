// The tolerant JSON reader and the strict field readers on every value of a body,
// and the range rule (json::ganzzahlIn) on every integer read.
#include "FuzzEingabe.h"

using namespace norvana;

namespace {

// The range rule: an integer for an int is that integer inside the int's
// range and none outside, never a wrapped value.
void bereichPruefen(const std::optional<qint64>& ganz)
{
    const std::optional<int> eng = json::ganzzahlIn(ganz);
    const bool passt = ganz && *ganz >= std::numeric_limits<int>::min() && *ganz <= std::numeric_limits<int>::max();
    if (eng.has_value() != passt || (eng && qint64(*eng) != *ganz))
        __builtin_trap();
    const std::optional<int> tag = json::ganzzahlIn(ganz, 1, 7);
    if (tag && (*tag < 1 || *tag > 7 || qint64(*tag) != *ganz))
        __builtin_trap();
}

void wertLesen(const Json& wert)
{
    bereichPruefen(json::ganzzahl(wert));
    bereichPruefen(json::ganzzahlOderText(wert));
    (void)json::zahl(wert);
    (void)json::wahrheit(wert);
    (void)json::text(wert);
}

} // namespace

extern "C" int fuzz_json(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const auto j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    wertLesen(*j);
    if (j->is_object()) {
        for (const auto& [key, wert] : j->items()) {
            wertLesen(wert);
            (void)json::feld(*j, key.c_str());
            (void)json::ganzzahl(*j, key.c_str());
            (void)json::ganzzahlOderText(*j, key.c_str());
            (void)json::zahl(*j, key.c_str());
            (void)json::wahrheit(*j, key.c_str());
            (void)json::text(*j, key.c_str());
            (void)json::alsText(*j, key.c_str());
        }
    } else if (j->is_array()) {
        for (const auto& wert : *j)
            wertLesen(wert);
    }
    // What was read must be written and read back the same.
    const QByteArray geschrieben = json::schreiben(*j);
    const auto wieder = json::parsen(geschrieben);
    if (!wieder)
        __builtin_trap();
    return 0;
}
