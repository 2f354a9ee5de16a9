#include "services/termine/TreffpunktAntwort.h"

#include "models/termine/TerminWerte.h"
#include "services/termine/TerminService.h"

namespace norvana {

QCoro::Task<TreffpunktAntwort> treffpunktSenden(TerminService& dienst, Termin termin, int nummer, QString text)
{
    auto senden = dienst.treffpunktAntworten(termin.id, nummer, text, termin.participantUserId);
    const Json antwort = co_await senden;
    TreffpunktAntwort a;
    a.ok = terminwert::nurWahr(terminwert::gegeben(antwort, "success"));
    if (const Json* meldung = terminwert::gegeben(antwort, "message"))
        a.meldung = terminwert::textForm(meldung);
    co_return a;
}

} // namespace norvana
