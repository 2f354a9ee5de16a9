#include "models/AnliegenBereich.h"

namespace norvana {

namespace {
AnliegenBereich bereichVon(const Ticket& t)
{
    if (t.status == QLatin1String("open"))
        return AnliegenBereich::neu;
    if (t.status == QLatin1String("done"))
        return AnliegenBereich::erledigt;
    return AnliegenBereich::inBearbeitung;
}
} // namespace

bool anliegenSieSindDran(const QString& status)
{
    return status == QLatin1String("waiting_member") || status == QLatin1String("waiting_documents");
}

AnliegenBereich anliegenStartBereich(const QList<Ticket>& tickets)
{
    for (AnliegenBereich b : {AnliegenBereich::inBearbeitung, AnliegenBereich::neu, AnliegenBereich::erledigt})
        for (const Ticket& t : tickets)
            if (bereichVon(t) == b)
                return b;
    return AnliegenBereich::neu;
}

} // namespace norvana
