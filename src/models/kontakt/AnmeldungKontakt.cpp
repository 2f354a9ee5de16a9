#include "models/kontakt/AnmeldungKontakt.h"

#include "utils/verifizierung/LeseRegeln.h"

namespace norvana {

std::optional<AnmeldungKontaktKanal> AnmeldungKontaktKanal::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const std::optional<QString> name = lesen::text(j, "kanal");
    if (!name)
        return std::nullopt;
    AnmeldungKontaktKanal k;
    k.kanal = *name;
    k.ziel = lesen::text(j, "ziel").value_or(QString());
    k.bestaetigt = lesen::flag(j, "bestaetigt");
    k.text = lesen::text(j, "text").value_or(QString());
    k.etikett = lesen::text(j, "etikett").value_or(QString());
    k.knopf = lesen::text(j, "knopf").value_or(QString());
    k.erneut = lesen::text(j, "erneut").value_or(QString());
    k.andere = lesen::text(j, "andere").value_or(QString());
    k.eingabe = lesen::flag(j, "eingabe");
    k.wartenSekunden = lesen::zahl(j, "warten_sekunden");
    k.meldung = lesen::text(j, "meldung");
    return k;
}

std::optional<AnmeldungKontaktKanal> AnmeldungKontakt::kanal(const QString& name) const
{
    for (const AnmeldungKontaktKanal& k : kanaele)
        if (k.kanal == name)
            return k;
    return std::nullopt;
}

std::optional<QString> AnmeldungKontakt::text(const QString& key) const
{
    const auto it = texte.constFind(key);
    return it == texte.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<AnmeldungKontakt> AnmeldungKontakt::ausJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const std::optional<QString> status = lesen::text(j, "status");
    if (!status)
        return std::nullopt;
    AnmeldungKontakt k;
    k.status = *status;
    const Json* richtung = json::feld(j, "richtung");
    k.rtl = richtung && richtung->is_string() && richtung->get<std::string>() == "rtl";
    k.texte = lesen::texte(j, "texte");
    if (const Json* liste = json::feld(j, "kanaele"); liste && liste->is_array())
        for (const Json& e : *liste)
            if (std::optional<AnmeldungKontaktKanal> kanal = AnmeldungKontaktKanal::ausJson(e))
                k.kanaele.append(std::move(*kanal));
    return k;
}

AnmeldungKontaktErgebnis AnmeldungKontaktErgebnis::ausAntwort(int status, const std::optional<Json>& objekt)
{
    AnmeldungKontaktErgebnis e;
    e.httpStatus = status;
    if (!objekt || !objekt->is_object())
        return e;
    const Json& j = *objekt;
    e.ok = status == 200 && lesen::flag(j, "success");
    if (const Json* k = json::feld(j, "kontakt"))
        e.kontakt = AnmeldungKontakt::ausJson(*k);
    e.fehler = lesen::text(j, "fehler");
    e.meldung = lesen::text(j, "meldung");
    e.kanal = lesen::text(j, "kanal");
    e.versucheUebrig = lesen::zahlOderNull(j, "versuche_uebrig");
    e.wartenSekunden = lesen::zahlOderNull(j, "warten_sekunden");
    return e;
}

} // namespace norvana
