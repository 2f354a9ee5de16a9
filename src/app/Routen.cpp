#include "app/Routen.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/Routen.h"

#include "basis/LoggerService.h"
#include "models/tickets/Ticket.h"
#include "screens/AbschiedSeite.h"
#include "screens/AnonymousChatScreen.h"
#include "screens/LoginPage.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/WebViewScreen.h"
#include "screens/WizardScreen.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/aufgaben/au/AuFrageScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "screens/calls/VideoCallScreen.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "services/Dienste.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/chat/ChatService.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "utils/Uhr.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/LiveChatDialog.h"
#include "widgets/tickets/MemberTicketDetailsDialog.h"

#include <QPointer>

namespace norvana::routen {

namespace ziele {

QWidget* registrierung()
{
    return new WizardScreen;
}

QWidget* anmeldung()
{
    return new LoginPage;
}

QWidget* anmeldungNachAbmeldung()
{
    return new LoginPage(LoginPage::Start::nachAbmeldung);
}

QWidget* abschied(const AustrittStand& stand)
{
    return new AbschiedSeite(stand);
}

QWidget* problemHilfe(const QString& telefon)
{
    return new ProblemHelpScreen(telefon);
}

QWidget* anonymerChat()
{
    return new AnonymousChatScreen;
}

void webSeiteOeffnen(const QString& titel, const QString& adresse)
{
    WebViewScreen::openUrl(titel, adresse);
}

QCoro::Task<> chatOeffnen(QWidget* kontext, MitgliedSitzung* sitzung)
{
    Navigator* n = Navigator::von(kontext);
    if (!n || !sitzung)
        co_return;
    QPointer<MitgliedSitzung> s(sitzung);
    sitzung->chatGeoeffnet();
    auto* fenster = new ChatFenster(new LiveChatDialog(sitzung));
    fenster->setObjectName(QStringLiteral("chat-fenster"));
    auto offen = n->push<bool>(fenster, Route::vollbildDialog());
    co_await offen;
    // Whatever the result: the window joined its own conversation, the session's comes back.
    if (s)
        s->chatGeschlossen();
}

void videoAnrufOeffnen(QWidget* kontext, const QString& name)
{
    if (Navigator* n = Navigator::von(kontext))
        n->push(new VideoCallScreen(name));
}

QCoro::Task<> ticketDetails(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung)
{
    auto details = showTicketDetailsDialog(kontext, std::move(ticket), sitzung);
    co_await details;
}

QCoro::Task<std::optional<bool>> auFrageOeffnen(QWidget* kontext, AuFrageSteuerung* steuerung, std::optional<bool> vor)
{
    return AuFrageScreen::oeffnen(kontext, steuerung, vor);
}

QCoro::Task<bool> aufgabeOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)
{
    return aufgabeSeiteOeffnen(kontext, dienst, std::move(aufgabe));
}

QCoro::Task<bool> ergoTerminImKalender(QWidget* kontext, Termin termin, bool ja)
{
    QPointer<QWidget> fenster(kontext);
    ErgoTerminBildschirm bildschirm;
    bildschirm.offen = [] { return Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo).has_value(); };
    bildschirm.oeffnen = [fenster](MitgliedAufgabe aufgabe) -> QCoro::Task<> {
        if (!fenster)
            co_return;
        auto zeigen = ErgoAnfrageScreen::oeffnen(
            fenster, AufgabenDienst::standard().anfrageSteuerung(Anfrageart::ergo, std::move(aufgabe)));
        co_await zeigen;
    };
    auto antworten = norvana::ergoTerminImKalender(kontext, std::move(termin), ja, std::move(bildschirm));
    co_return co_await antworten;
}

void vollmachtAnfrageOeffnen(QWidget* kontext, KkVollmachtDienst dienst, const KkVollmachtAnfrage& anfrage)
{
    if (Navigator* n = Navigator::von(kontext))
        n->push(new KkVollmachtAnfrageScreen(dienst, anfrage, [] { return Uhr::jetzt(); }),
                Route::seite(QStringLiteral("kkva")));
}

} // namespace ziele

void eintragen()
{
    RoutenTabelle t;
    t.registrierung = ziele::registrierung;
    t.anmeldung = ziele::anmeldung;
    t.anmeldungNachAbmeldung = ziele::anmeldungNachAbmeldung;
    t.abschied = ziele::abschied;
    t.problemHilfe = ziele::problemHilfe;
    t.anonymerChat = ziele::anonymerChat;
    t.webSeiteOeffnen = ziele::webSeiteOeffnen;
    t.chatOeffnen = ziele::chatOeffnen;
    t.videoAnrufOeffnen = ziele::videoAnrufOeffnen;
    t.ticketDetails = ziele::ticketDetails;
    t.auFrageOeffnen = ziele::auFrageOeffnen;
    t.aufgabeOeffnen = ziele::aufgabeOeffnen;
    t.ergoTerminImKalender = ziele::ergoTerminImKalender;
    t.vollmachtAnfrageOeffnen = ziele::vollmachtAnfrageOeffnen;
    setzen(std::move(t));
}

} // namespace norvana::routen
