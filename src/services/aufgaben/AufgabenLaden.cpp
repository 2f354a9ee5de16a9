#include "services/aufgaben/AufgabenLaden.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"

namespace norvana {

QCoro::Task<AufgabenStand> aufgabenLaden(ApiService& api)
{
    // All four start now; none of them fails, a failure is a reply.
    auto aufgabenAnfrage = api.aufgaben().aufgabenListe();
    auto ergoAnfrage = api.anfragen().liste(Anfrageart::ergo);
    auto radAnfrage = api.anfragen().liste(Anfrageart::rad);
    auto hmAnfrage = api.anfragen().liste(Anfrageart::hm);
    const ApiErgebnis<AufgabenListe> aufgaben = co_await aufgabenAnfrage;
    const ApiErgebnis<AufgabenListe> ergo = co_await ergoAnfrage;
    const ApiErgebnis<AufgabenListe> rad = co_await radAnfrage;
    const ApiErgebnis<AufgabenListe> hm = co_await hmAnfrage;

    AufgabenStand stand;
    stand.aufgabenFehlen = !aufgaben;
    if (!aufgaben && !ergo && !rad && !hm)
        co_return stand;
    const AufgabenListe leer;
    stand.liste = aufgaben.wert().value_or(leer)
                      .plus(ergo.wert().value_or(leer))
                      .plus(rad.wert().value_or(leer))
                      .plus(hm.wert().value_or(leer));
    co_return stand;
}

} // namespace norvana
