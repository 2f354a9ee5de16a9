#include "models/ErgoAnfrage.h"

#include "models/AufgabeWerte.h"

namespace norvana {

ErgoAnfrage ErgoAnfrage::ausJson(const Json& aufgabe)
{
    ErgoAnfrage e;
    e.schritt = _text(aufgabe, "schritt").value_or(QStringLiteral("f1"));
    if (const Json* fuer = json::feld(aufgabe, "fuer"); fuer && fuer->is_object())
        e.fuerName = _text(*fuer, "name");
    // An appointment question needs its step.
    if (const Json* termin = json::feld(aufgabe, "termin"); termin && termin->is_object())
        e.terminSchritt = _text(*termin, "schritt");
    return e;
}

std::optional<QString> ErgoAnfrage::frage() const
{
    if (schritt == QLatin1String("v"))
        return schritt;
    if (terminSchritt) {
        if (aufgabeCodeIn(*terminSchritt, {"t1", "t1b", "t2", "t3a", "t3b"}))
            return terminSchritt;
        return std::nullopt;
    }
    if (schritt == QLatin1String("start") || schritt.isEmpty())
        return QStringLiteral("f1");
    if (aufgabeCodeIn(schritt, {"f1", "v", "f2", "f3a", "f3b"}))
        return schritt;
    return std::nullopt;
}

} // namespace norvana
