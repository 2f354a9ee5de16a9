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
#include "models/termine/AlleinAntwort.h"
#include "models/termine/AnreiseLink.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/CheckinCode.h"
#include "models/termine/CheckinStand.h"
#include "models/termine/Termin.h"
#include "models/termine/TerminErinnerung.h"
#include "models/termine/UnterwegsIch.h"
#include "models/termine/UnterwegsStand.h"
#include "models/termine/WetterLage.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "models/chat/ChatAntworten.h"
#include "models/chat/ChatZeile.h"
#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungTerminTag.h"
#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "models/vollmacht/KkVollmachtAntwort.h"
#include "models/signatur/SignaturAnfrage.h"
#include "models/kontakt/AnmeldungKontakt.h"
#include "models/kontakt/KontaktCodeAntwort.h"
#include "models/kontakt/KontaktStatus.h"
#include "models/aufgaben/AufgabenListe.h"
#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"
#include "models/werkzeuge/RechnerVerlauf.h"
#include "models/datenpruefung/DatenPruefung.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "models/anfrage/ErgoAnfrage.h"
#include "models/anfrage/HmFolge.h"
#include "models/anfrage/RadAnfrage.h"

#include <QDateTime>
#include <QTimeZone>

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
    // Appointments, the way there and the check-in.
    lesen([&] { return Termin::ausJson(j); });
    lesen([&] { return TerminErinnerung::liste(j); });
    lesen([&] { return AlleinAntwort::ausAntwort(200, j); });
    lesen([&] { return AlleinAntwort::ausAntwort(409, j); });
    lesen([&] { return AnreiseWeg::ausJson(j); });
    lesen([&] { return AnreiseFrage::ausJson(j); });
    lesen([&] { return AnreiseWahlStand::ausJson(j); });
    lesen([&] { return AnreiseLinkFrage::ausJson(j); });
    lesen([&] { return AnreiseLinkWeg::ausJson(j); });
    lesen([&] { return AnreiseOffen::ausJson(j); });
    lesen([&] { return UnterwegsIch::ausJson(j); });
    lesen([&] { return UnterwegsStand::ausJson(j); });
    lesen([&] { return CheckinStand::ausJson(j); });
    lesen([&] {
        static const QDateTime jetzt(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
        return CheckinCode::ausJson(j, QStringLiteral("checkin"), jetzt);
    });
    lesen([&] { return WetterHinweise::ausJson(j); });
    // The chat's replies and rows.
    lesen([&] { return ChatStartAntwort::ausJson(j); });
    lesen([&] { return ChatVerlaufAntwort::ausJson(j); });
    lesen([&] { return ChatZeile::ausJson(j); });
    lesen([&] { return ChatAnhangDaten::ausJson(j); });
    lesen([&] { return ChatGesendetAntwort::ausJson(j, true); });
    lesen([&] { return ChatGesendetAntwort::ausJson(j, false); });
    lesen([&] { return ChatSendeAntwort::ausJson(j); });
    lesen([&] { return ChatUploadAntwort::ausJson(j); });
    lesen([&] { return ChatDownloadAntwort::ausJson(j); });
    lesen([&] { return ChatGelesenAntwort::ausJson(j); });
    lesen([&] { return SupportStatusAntwort::ausJson(j); });
    // Exemption, power of attorney, signatures, contact.
    lesen([&] { return BefreiungAntrag::ausJson(j); });
    lesen([&] { return BefreiungIbanAuskunft::ausAntwort(j); });
    lesen([&] { return BefreiungTerminTag::ausAntwort(j); });
    lesen([&] { return KkVollmachtAnfrage::ausJson(j); });
    lesen([&] { return KkVollmachtAntwort::ausJson(j); });
    lesen([&] { return SignaturListe::ausJson(j); });
    lesen([&] { return SignaturAnfrage::ausJson(j); });
    lesen([&] { return SignaturRueckmeldung::ausJson(j); });
    lesen([&] { return AnmeldungKontakt::ausJson(j); });
    lesen([&] { return KontaktCodeAntwort::ausJson(j); });
    lesen([&] { return KontaktStatus::ausJson(j); });
    // Tasks: post offices, postage, the company catalogue, the request kinds.
    lesen([&] { return AufgabenListe::ausAntwort(j); });
    lesen([&] { return AufgabenListe::ausErgoAntwort(j); });
    lesen([&] { return AufgabenListe::ausRadAntwort(j); });
    lesen([&] { return AufgabenListe::ausHmAntwort(j); });
    lesen([&] { return KatalogFirma::ausAntwort(j); });
    lesen([&] { return PortoHeute::ausJson(j); });
    lesen([&] { return PostFilialen::ausJson(j); });
    lesen([&] { return PostFiliale::ausJson(j); });
    for (const Anfrageart art : {Anfrageart::ergo, Anfrageart::rad, Anfrageart::hm})
        lesen([&] { return AnfrageAntwort::ausJson(j, art); });
    lesen([&] { return ErgoAnfrage::ausJson(j); });
    lesen([&] { return RadAnfrage::ausJson(j); });
    lesen([&] { return HmFolge::ausJson(j); });
    // Tools and the data check.
    lesen([&] { return RechnerVerlaufAntwort::ausJson(j); });
    lesen([&] { return RechnerEintrag::ausJson(j); });
    lesen([&] { return DatenPruefungAnfrage::ausJson(&j); });
    lesen([&] { return DatenPruefungAenderung::ausJson(j); });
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
