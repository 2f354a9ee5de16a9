#include "models/account/Geraet.h"

namespace norvana {

namespace {

const Json* gegeben(const Json& objekt, const char* key)
{
    const Json* f = json::feld(objekt, key);
    return f && !f->is_null() ? f : nullptr;
}

std::optional<QString> textVon(const Json& objekt, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (const Json* f = gegeben(objekt, key))
            return wertText(*f);
    return std::nullopt;
}

bool flagge(const Json& objekt, const char* key)
{
    const Json* f = gegeben(objekt, key);
    if (!f)
        return false;
    if (f->is_boolean())
        return f->get<bool>();
    return f->is_number() && f->get<double>() == 1.0;
}

} // namespace

QString wertText(const Json& wert)
{
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    if (wert.is_boolean())
        return wert.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return json::q(wert.dump());
}

std::optional<Geraet> Geraet::ausJson(const Json& e)
{
    if (!e.is_object())
        return std::nullopt;
    Geraet g;
    g.name = textVon(e, {"device_name"});
    g.typ = textVon(e, {"device_type"});
    g.system = textVon(e, {"os_version", "platform"});
    g.breite = textVon(e, {"screen_width_dp"});
    g.hoehe = textVon(e, {"screen_height_dp"});
    g.pixelFaktor = textVon(e, {"device_pixel_ratio"});
    g.schriftSkala = textVon(e, {"text_scale"});
    g.version = textVon(e, {"app_version"});
    g.verbindung = textVon(e, {"connection_type"});
    g.akku = textVon(e, {"battery_level"});
    g.akkuZustand = textVon(e, {"battery_state"});
    g.platteGesamt = textVon(e, {"disk_total_gb"});
    g.platteFrei = textVon(e, {"disk_free_gb"});
    g.platteZustand = textVon(e, {"smart_status"});
    g.zuletzt = textVon(e, {"last_validated", "updated_at"});
    g.vpn = flagge(e, "is_vpn");
    g.aktuell = flagge(e, "os_up_to_date");
    g.verschluesselt = flagge(e, "disk_encrypted");
    g.firewall = flagge(e, "firewall_active");
    g.gerootet = flagge(e, "is_rooted");
    return g;
}

} // namespace norvana
