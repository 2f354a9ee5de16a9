#include "models/Sitzung.h"
#include "models/Geraet.h"

namespace norvana {

namespace {

std::optional<QString> textVon(const Json& objekt, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (const Json* f = json::feld(objekt, key); f && !f->is_null())
            return wertText(*f);
    return std::nullopt;
}

} // namespace

std::optional<Sitzung> Sitzung::ausJson(const Json& e)
{
    if (!e.is_object())
        return std::nullopt;
    Sitzung s;
    if (const Json* id = json::feld(e, "id"); id && !id->is_null()) {
        bool ok = false;
        const qint64 wert = wertText(*id).trimmed().toLongLong(&ok, 10);
        // 0 and below name no session of the server.
        if (ok && wert > 0)
            s.id = wert;
    }
    s.geraet = textVon(e, {"device_info", "device_name"});
    s.ip = textVon(e, {"ip_address"});
    s.angelegt = textVon(e, {"created_at"});
    s.ablauf = textVon(e, {"expires_at"});
    return s;
}

} // namespace norvana
