#include "models/RadAnfrage.h"

#include "models/AufgabeWerte.h"

namespace norvana {

std::optional<RadUe> RadUe::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto zustand = _text(wert, "zustand");
    if (!zustand || !aufgabeCodeIn(*zustand, {"offen", "ja", "nein", "keine_antwort"}))
        return std::nullopt;
    return RadUe{*zustand};
}

RadAnfrage RadAnfrage::ausJson(const Json& aufgabe)
{
    RadAnfrage r;
    r.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    if (const Json* ue = json::feld(aufgabe, "ue"))
        r.ue = RadUe::ausJson(*ue);
    return r;
}

std::optional<QString> RadAnfrage::frage() const
{
    if (schritt == QLatin1String("start") || schritt.isEmpty())
        return QStringLiteral("f1");
    if (aufgabeCodeIn(schritt, {"f1", "f2", "f3a", "f3b", "f4", "fu"}))
        return schritt;
    if (ue && ue->offen())
        return QStringLiteral("fu");
    return std::nullopt;
}

bool RadAnfrage::nachfrage() const
{
    return frage() == QStringLiteral("fu") && schritt != QLatin1String("fu");
}

} // namespace norvana
