#include "services/account/Abmeldung.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/tickets/TicketService.h"
#include "utils/FotoAblage.h"

namespace norvana {

Abmeldung::Abmeldung(ApiKern& api, QObject* parent) : QObject(parent)
{
    connect(&api, &ApiKern::tokensGeloescht, this, &Abmeldung::aufraeumen);
}

std::unique_ptr<Abmeldung> Abmeldung::standard()
{
    return std::make_unique<Abmeldung>(Dienste::hole<ApiService>());
}

void Abmeldung::aufraeumen()
{
    try {
        schluessel::currentMitgliedernummer.entfernen(Plattform::hole<Einstellungen>());
    } catch (...) {
        // No preference store: nothing of the member is in it.
    }
    // Only services that exist hold anything; none is made for the cleaning.
    if (TicketService* tickets = Dienste::vorhanden<TicketService>())
        tickets->ablageLeeren();
    if (LoggerService* log = Dienste::vorhanden<LoggerService>())
        log->mitgliedVergessen();
    FotoAblage::leeren();
    emit aufgeraeumt();
}

} // namespace norvana
