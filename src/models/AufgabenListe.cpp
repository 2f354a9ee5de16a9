// Stands in for the task list readers and loader until tasks are built.
#include "models/AufgabenListe.h"
#include "services/api/ApiAufgaben.h"

namespace norvana {

namespace {

// Only the id, the kind and the status until the task record's reader is built.
std::optional<MitgliedAufgabe> aufgabe(const Json& j)
{
    const std::optional<qint64> id = json::ganzzahl(j, "id");
    if (!id)
        return std::nullopt;
    MitgliedAufgabe a;
    a.id = *id;
    a.typ = json::text(j, "typ").value_or(a.typ);
    a.status = json::text(j, "status").value_or(a.status);
    a.schritt = json::text(j, "schritt").value_or(a.schritt);
    return a;
}

QList<MitgliedAufgabe> lesen(const Json& antwort, const char* feld, const QString& typ)
{
    QList<MitgliedAufgabe> liste;
    const Json* werte = json::feld(antwort, feld);
    if (!werte || !werte->is_array())
        return liste;
    for (const Json& e : *werte) {
        if (!e.is_object())
            continue;
        Json kopie = e;
        if (!typ.isEmpty() && (!kopie.contains("typ") || kopie["typ"].is_null()))
            kopie["typ"] = json::s(typ);
        if (std::optional<MitgliedAufgabe> a = aufgabe(kopie))
            liste << *a;
    }
    return liste;
}

std::optional<AufgabenListe> liste(const Json& antwort, const QString& typ)
{
    const Json* offen = json::feld(antwort, "offen");
    if (json::wahrheit(antwort, "success") != true || !offen || !offen->is_array())
        return std::nullopt;
    AufgabenListe l;
    l.offen = lesen(antwort, "offen", typ);
    l.erledigt = lesen(antwort, "erledigt", typ);
    l.zaehler = json::ganzzahl(antwort, "zaehler").value_or(typ.isEmpty() ? l.offen.size() : 0);
    return l;
}

} // namespace

std::optional<AufgabenListe> AufgabenListe::ausAntwort(const Json& antwort)
{
    return liste(antwort, QString());
}

std::optional<AufgabenListe> AufgabenListe::ausErgoAntwort(const Json& antwort)
{
    return liste(antwort, QStringLiteral("ergo_praxis"));
}

std::optional<AufgabenListe> AufgabenListe::ausRadAntwort(const Json& antwort)
{
    return liste(antwort, QStringLiteral("radiologie_termin"));
}

std::optional<AufgabenListe> AufgabenListe::ausHmAntwort(const Json& antwort)
{
    return liste(antwort, QStringLiteral("hm_folge"));
}

AufgabenListe AufgabenListe::plus(const AufgabenListe& andere) const
{
    AufgabenListe l = *this;
    l.offen += andere.offen;
    l.erledigt += andere.erledigt;
    l.zaehler += andere.zaehler;
    return l;
}

QCoro::Task<AufgabenStand> aufgabenLaden(ApiAufgaben& api)
{
    // All four at once; none of them throws.
    auto aufgaben = api.aufgabenListe();
    auto ergo = api.ergoListe();
    auto rad = api.radListe();
    auto hm = api.hmListe();
    const Json a = co_await aufgaben;
    const Json e = co_await ergo;
    const Json r = co_await rad;
    const Json h = co_await hm;

    const std::optional<AufgabenListe> teile[] = {AufgabenListe::ausAntwort(a), AufgabenListe::ausErgoAntwort(e),
                                                  AufgabenListe::ausRadAntwort(r), AufgabenListe::ausHmAntwort(h)};
    AufgabenStand stand;
    stand.aufgabenFehlen = !teile[0];
    bool irgendeins = false;
    AufgabenListe gesamt;
    for (const std::optional<AufgabenListe>& teil : teile) {
        if (!teil)
            continue;
        irgendeins = true;
        gesamt = gesamt.plus(*teil);
    }
    if (irgendeins)
        stand.liste = gesamt;
    co_return stand;
}

} // namespace norvana
