#include "utils/BeobachtbareZahl.h"

namespace norvana {

void BeobachtbareZahl::setzen(int wert)
{
    if (wert == m_wert)
        return;
    m_wert = wert;
    emit geaendert(m_wert);
}

} // namespace norvana
