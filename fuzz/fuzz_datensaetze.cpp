// The record readers of the server's endpoints, on any JSON value.
#include "FuzzEingabe.h"

#include "models/tickets/AnliegenFrage.h"
#include "models/tickets/AnliegenKette.h"
#include "models/tickets/AnliegenSchritt.h"
#include "models/tickets/AnliegenWunsch.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "models/AnmeldeFreigabe.h"
#include "models/AnmeldeMitglied.h"
#include "models/account/BeitragStand.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/anfrage/Dienstfenster.h"
#include "models/FreigabeStand.h"
#include "models/account/Geraet.h"
#include "models/account/GeraeteAntwort.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/Rueckmeldung.h"
#include "models/Sitzung.h"
#include "models/tickets/Ticket.h"
#include "models/tickets/TicketAttachment.h"
#include "models/tickets/TicketComment.h"
#include "models/tickets/TicketCommentsResponse.h"
#include "models/tickets/TicketListResponse.h"
#include "models/tickets/TicketTranslation.h"
#include "models/Versionsverlauf.h"
#include "models/termine/WetterAntwort.h"
#include "models/termine/MeineTermine.h"

#include <exception>

using namespace norvana;

namespace {

// A reader may refuse a record with its own error; nothing else may happen.
template <typename Leser>
void lesen(Leser&& leser)
{
    try {
        (void)leser();
    } catch (const std::exception&) {
    }
}

void alle(const Json& j)
{
    lesen([&] { return AnliegenFrage::ausJson(j); });
    lesen([&] { return AnliegenKette::ausJson(j); });
    lesen([&] { return AnliegenSchritt::ausJson(j); });
    lesen([&] { return AnliegenWunsch::ausJson(j); });
    lesen([&] { return AnmeldeFreigabe::ausJson(j); });
    lesen([&] { return AnmeldeMitglied::ausJson(j); });
    lesen([&] { return AufgabeRueckmeldung::ausJson(j); });
    lesen([&] { return BefreiungRueckmeldung::ausJson(j); });
    lesen([&] { return BefreiungTerminTage::ausJson(j); });
    lesen([&] { return BeitragStand::ausJson(j); });
    lesen([&] { return BenachrichtigungStand::ausJson(j); });
    lesen([&] { return FirmenSuche::ausJson(j); });
    lesen([&] { return FreigabeUebergabe::ausJson(j); });
    lesen([&] { return Dienstfenster::ausJson(j); });
    lesen([&] { return FreigabeStand::ausJson(j); });
    lesen([&] { return Geraet::ausJson(j); });
    lesen([&] { return GeraeteAntwort::ausJson(j); });
    lesen([&] { return MitgliedAufgabe::ausJson(j); });
    lesen([&] { return Rueckmeldung::ausJson(j); });
    lesen([&] { return Sitzung::ausJson(j); });
    lesen([&] { return Ticket::ausJson(j); });
    lesen([&] { return TicketAttachment::ausJson(j); });
    lesen([&] { return TicketComment::ausJson(j); });
    lesen([&] { return TicketCommentsResponse::ausJson(j); });
    lesen([&] { return TicketListResponse::ausJson(j); });
    lesen([&] { return TicketTranslation::ausJson(j); });
    lesen([&] { return Version::ausJson(j); });
    lesen([&] { return Versionsverlauf::ausJson(j); });
    lesen([&] { return WetterAntwort::ausJson(j); });
    lesen([&] { return WetterLage::ausJson(j); });
    lesen([&] { return MeineTermine::ausJson(j); });
}

} // namespace

extern "C" int fuzz_datensaetze(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const std::optional<Json> j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    alle(*j);
    // Records usually arrive inside a reply object or a list.
    if (j->is_object())
        for (const auto& [schluessel, wert] : j->items())
            alle(wert);
    else if (j->is_array())
        for (const Json& wert : *j)
            alle(wert);
    return 0;
}
