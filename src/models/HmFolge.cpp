#include "models/HmFolge.h"

#include "models/AufgabeWerte.h"

namespace norvana {

HmFolge HmFolge::ausJson(const Json& aufgabe)
{
    HmFolge h;
    h.status = _text(aufgabe, "status").value_or(QStringLiteral("wartet"));
    h.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    h.frageText = _text(aufgabe, "frage");
    return h;
}

std::optional<QString> HmFolge::frage() const
{
    if (status == QLatin1String("wartet")) {
        if (schritt == QLatin1String("start") || schritt.isEmpty())
            return QStringLiteral("f1");
        if (aufgabeCodeIn(schritt, {"f1", "f2", "f3a", "f3b"}))
            return schritt;
        return std::nullopt;
    }
    if (status == QLatin1String("frage_rezept") && frageText && aufgabeCodeIn(*frageText, {"f4", "f5"}))
        return frageText;
    return std::nullopt;
}

bool HmFolge::laeuft() const
{
    return aufgabeCodeIn(status, {"wartet", "vorstand", "termin", "frage_rezept", "rezept_da"});
}

} // namespace norvana
