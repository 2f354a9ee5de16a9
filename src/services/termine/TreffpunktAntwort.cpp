#include "services/termine/TreffpunktAntwort.h"

#include "services/termine/TerminService.h"

namespace norvana {

QCoro::Task<TreffpunktAntwort> treffpunktSenden(TerminService& dienst, Termin termin, int nummer, QString text)
{
    auto senden = dienst.treffpunktAntworten(termin.id, nummer, text, termin.participantUserId);
    const ApiErgebnis<Erledigt> antwort = co_await senden;
    co_return TreffpunktAntwort{antwort.ok(), antwort.meldung()};
}

} // namespace norvana
