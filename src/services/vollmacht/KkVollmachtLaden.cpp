#include "services/vollmacht/KkVollmachtLaden.h"

#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiService.h"
#include "services/api/ApiVollmacht.h"

namespace norvana {

QCoro::Task<std::optional<KkVollmachtAnfrage>> kkVollmachtOffenLaden(ApiService* api)
{
    if (!api)
        co_return std::nullopt;
    auto t = api->vollmacht().kkVollmachtOffen();
    const ApiErgebnis<KkVollmachtAntwort> antwort = co_await t;
    if (!antwort || !antwort->anfrage || !antwort->anfrage->fuerMitgliedOffen())
        co_return std::nullopt;
    co_return antwort->anfrage;
}

} // namespace norvana
