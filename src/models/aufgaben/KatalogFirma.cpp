#include "models/aufgaben/KatalogFirma.h"

#include "models/aufgaben/AufgabeWerte.h"

namespace norvana {

QList<KatalogFirma> KatalogFirma::ausAntwort(const Json& antwort)
{
    QList<KatalogFirma> firmen;
    const Json* liste = json::feld(antwort, "firmen");
    if (json::wahrheit(antwort, "success") != true || !liste || !liste->is_array())
        return firmen;
    for (const Json& e : *liste) {
        if (!e.is_object())
            continue;
        const auto id = _ganz(e, "id");
        const auto name = _text(e, "name");
        if (!id || !name)
            continue;
        firmen.append(KatalogFirma{*id, *name, _text(e, "ort")});
    }
    return firmen;
}

} // namespace norvana
