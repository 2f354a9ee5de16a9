#include "services/aufgaben/AufgabenLaden.h"
#include "services/api/ApiAufgaben.h"

namespace norvana {

QCoro::Task<AufgabenStand> aufgabenLaden(ApiAufgaben& api)
{
    // All four start now; none of them fails, a failure is a reply.
    auto aufgabenAnfrage = api.aufgabenListe();
    auto ergoAnfrage = api.ergoListe();
    auto radAnfrage = api.radListe();
    auto hmAnfrage = api.hmListe();
    const ApiErgebnis<AufgabenListe> aufgaben = co_await aufgabenAnfrage;
    const Json ergoAntwort = co_await ergoAnfrage;
    const Json radAntwort = co_await radAnfrage;
    const Json hmAntwort = co_await hmAnfrage;

    const auto ergo = AufgabenListe::ausErgoAntwort(ergoAntwort);
    const auto rad = AufgabenListe::ausRadAntwort(radAntwort);
    const auto hm = AufgabenListe::ausHmAntwort(hmAntwort);

    AufgabenStand stand;
    stand.aufgabenFehlen = !aufgaben;
    if (!aufgaben && !ergo && !rad && !hm)
        co_return stand;
    const AufgabenListe leer;
    stand.liste =
        aufgaben.wert().value_or(leer).plus(ergo.value_or(leer)).plus(rad.value_or(leer)).plus(hm.value_or(leer));
    co_return stand;
}

} // namespace norvana
