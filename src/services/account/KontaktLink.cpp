#include "services/account/KontaktLink.h"

#include "services/Dienste.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/platform/LinkEmpfang.h"
#include "services/platform/Plattform.h"

namespace norvana {

std::unique_ptr<KontaktLink> KontaktLink::standard()
{
    return std::make_unique<KontaktLink>();
}

void KontaktLink::starten()
{
    if (m_abonniert)
        return;
    try {
        LinkEmpfang& empfang = Plattform::hole<LinkEmpfang>();
        connect(&empfang, &LinkEmpfang::eingegangen, this, &KontaktLink::aufnehmen);
        m_abonniert = true;
        empfang.starten();
    } catch (...) {
        // Without the system's links the app works on; nothing to tell.
    }
}

void KontaktLink::aufnehmen(const QUrl& link)
{
    Dienste::hole<aufgaben::AufgabeLink>().aufnehmen(link);
    // The contact codes and the registration's confirmation links are read
    // here once the registration wizard is built.
}

} // namespace norvana
