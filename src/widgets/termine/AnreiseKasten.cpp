#include "widgets/termine/AnreiseKasten.h"

#include "utils/Kalendertage.h"
#include "utils/TerminTeile.h"

namespace norvana {

bool anreiseZeigen(const Termin& termin, const QDateTime& jetzt)
{
    return terminOffen(termin, jetzt) && tageBis(jetzt, termin.terminDate) < 31;
}

AnreiseKasten::AnreiseKasten(Termin termin, QDateTime jetzt, QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_jetzt(std::move(jetzt))
{
    setFixedHeight(0);
}

} // namespace norvana
