#include "services/werkzeuge/VersionsverlaufLaden.h"

#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "utils/Fehler.h"

namespace norvana {

QCoro::Task<Versionsverlauf> versionsverlaufVomServer()
{
    auto holen = Dienste::hole<ApiService>().werkzeuge().versionsverlauf();
    ApiErgebnis<Versionsverlauf> verlauf = co_await holen;
    if (!verlauf)
        throw Fehler(verlauf.meldung());
    co_return std::move(verlauf).operator*();
}

} // namespace norvana
