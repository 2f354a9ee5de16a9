#include "services/tickets/AnliegenBereiche.h"

namespace norvana {

AnliegenBereich anliegenBereichVon(const QString& status)
{
    if (status == QLatin1String("open"))
        return AnliegenBereich::neu;
    if (status == QLatin1String("done"))
        return AnliegenBereich::erledigt;
    return AnliegenBereich::inBearbeitung;
}

bool anliegenSieSindDran(const QString& status)
{
    return status == QLatin1String("waiting_member") || status == QLatin1String("waiting_documents");
}

QList<Ticket> anliegenImBereich(const QList<Ticket>& tickets, AnliegenBereich bereich)
{
    QList<Ticket> dran;
    QList<Ticket> rest;
    for (const Ticket& t : tickets) {
        if (anliegenBereichVon(t.status) != bereich)
            continue;
        if (bereich == AnliegenBereich::inBearbeitung && anliegenSieSindDran(t.status))
            dran.append(t);
        else
            rest.append(t);
    }
    return dran + rest;
}

AnliegenBereich anliegenStartBereich(const QList<Ticket>& tickets)
{
    for (AnliegenBereich b : {AnliegenBereich::inBearbeitung, AnliegenBereich::neu, AnliegenBereich::erledigt})
        for (const Ticket& t : tickets)
            if (anliegenBereichVon(t.status) == b)
                return b;
    return AnliegenBereich::neu;
}

} // namespace norvana
