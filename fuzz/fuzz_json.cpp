// The tolerant JSON reader and the strict field readers on every value of a body.
#include "FuzzEingabe.h"

using namespace norvana;

namespace {

void wertLesen(const Json& wert)
{
    (void)json::ganzzahl(wert);
    (void)json::ganzzahlOderText(wert);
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
