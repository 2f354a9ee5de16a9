#include "services/vollmacht/KkVollmachtLaden.h"

#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"

namespace norvana {

QCoro::Task<std::optional<KkVollmachtAnfrage>> kkVollmachtOffenLaden(ApiService* api)
{
    if (!api)
        co_return std::nullopt;
    auto t = api->aufgaben().kkVollmachtOffen();
    const Json antwort = co_await t;
    std::optional<KkVollmachtAnfrage> a = KkVollmachtAnfrage::ausAntwort(antwort);
    if (!a || !a->fuerMitgliedOffen())
        co_return std::nullopt;
    co_return a;
}

} // namespace norvana
