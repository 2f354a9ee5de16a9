#include "services/termine/AnreiseWege.h"
#include "models/termine/Termin.h"

#include <QHash>
#include <memory>

namespace norvana {

void AnreiseWegEintrag::setzen(std::optional<AnreiseWeg> weg)
{
    m_wert = std::move(weg);
    ++m_fassung;
    emit geaendert();
}

AnreiseWegEintrag& AnreiseWege::fuer(const Termin& termin) { return fuer(termin.schluessel()); }

AnreiseWegEintrag& AnreiseWege::fuer(const QString& terminSchluessel)
{
    static QHash<QString, std::shared_ptr<AnreiseWegEintrag>> eintraege;
    std::shared_ptr<AnreiseWegEintrag>& e = eintraege[terminSchluessel];
    if (!e)
        e = std::make_shared<AnreiseWegEintrag>();
    return *e;
}

} // namespace norvana
