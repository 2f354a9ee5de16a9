#include "models/befreiung/BefreiungRueckmeldung.h"

namespace norvana {

std::optional<BefreiungRueckmeldung> BefreiungRueckmeldung::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    BefreiungRueckmeldung r;
    const Json& fehler = json::wert(antwort, "fehler");
    const std::optional<bool> erfolg = json::wahrheit(antwort, "success");
    r.erfolg = erfolg == true && fehler.is_null();
    r.nichtAbgelehnt = erfolg != false && fehler.is_null();
    if (fehler.is_string())
        r.fehler = json::q(fehler.get<std::string>());
    r.aufgabe = MitgliedAufgabe::ausBefreiung(antwort);
    const Json& max = json::wert(antwort, "max");
    if (max.is_number_integer())
        r.max = QString::number(max.get<qint64>());
    else if (max.is_string())
        r.max = json::q(max.get<std::string>());
    else if (max.is_number())
        r.max = QString::number(max.get<double>());
    if (r.max && r.max->isEmpty())
        r.max.reset();
    if (const Json& an = json::wert(antwort, "gesendet_an"); an.is_string()) {
        const QString text = json::q(an.get<std::string>()).trimmed();
        if (!text.isEmpty())
            r.gesendetAn = text;
    }
    return r;
}

std::optional<BefreiungTerminTage> BefreiungTerminTage::ausJson(const Json& antwort)
{
    std::optional<QList<BefreiungTerminTag>> tage = BefreiungTerminTag::ausAntwort(antwort);
    if (!tage)
        return std::nullopt;
    return BefreiungTerminTage{std::move(*tage)};
}

} // namespace norvana
