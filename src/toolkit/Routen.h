#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace norvana {

class MitgliedSitzung;
class AufgabenDienst;
class AuFrageSteuerung;
class KkVollmachtDienst;
struct AustrittStand;
struct KkVollmachtAnfrage;
struct MitgliedAufgabe;
struct Termin;
struct Ticket;

// The screens a building block may open, one entry each (see the functions in routen below).
// The application fills it in when it starts (app/Routen.cpp), so that widgets and the
// toolkit depend neither on the screens nor on the application.
struct RoutenTabelle
{
    std::function<QWidget*()> registrierung;
    std::function<QWidget*()> anmeldung;
    std::function<QWidget*()> anmeldungNachAbmeldung;
    std::function<QWidget*(const AustrittStand& stand)> abschied;
    std::function<QWidget*(const QString& telefon)> problemHilfe;
    std::function<QWidget*()> anonymerChat;
    std::function<void(const QString& titel, const QString& adresse)> webSeiteOeffnen;
    std::function<QCoro::Task<>(QWidget* kontext, MitgliedSitzung* sitzung)> chatOeffnen;
    std::function<void(QWidget* kontext, const QString& name)> videoAnrufOeffnen;
    std::function<QCoro::Task<>(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung)> ticketDetails;
    std::function<QCoro::Task<std::optional<bool>>(QWidget* kontext, AuFrageSteuerung* steuerung,
                                                   std::optional<bool> vor)>
        auFrageOeffnen;
    std::function<QCoro::Task<bool>(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)> aufgabeOeffnen;
    std::function<QCoro::Task<bool>(QWidget* kontext, Termin termin, bool ja)> ergoTerminImKalender;
    std::function<void(QWidget* kontext, KkVollmachtDienst dienst, const KkVollmachtAnfrage& anfrage)>
        vollmachtAnfrageOeffnen;
};

namespace routen {

// The application's table; replaces the one before. A route nobody filled in opens nothing.
void setzen(RoutenTabelle tabelle);

// The screens a widget may open. Widgets ask here and never include a screen,
// so building blocks stay independent of the screens that use them.

// Registration wizard.
QWidget* registrierung();
// Sign-in with the member number.
QWidget* anmeldung();
// The sign-in after the session ended: it does not sign the remembered number in again by itself.
QWidget* anmeldungNachAbmeldung();
// The farewell page of a former member.
QWidget* abschied(const AustrittStand& stand);
// Help when something does not work, with the association's telephone number.
QWidget* problemHilfe(const QString& telefon);
// The chat with the staff for someone who is not signed in.
QWidget* anonymerChat();
// A page of the association's web site in its own window.
void webSeiteOeffnen(const QString& titel, const QString& adresse);
// The signed-in member's chat window over the screen of kontext; completes when it has
// closed. The session hears of both, so that its badge and its conversation follow
// (after the close the live channel joins the session's conversation again).
QCoro::Task<> chatOeffnen(QWidget* kontext, MitgliedSitzung* sitzung);
// The full video-call screen of the running call over the screen of kontext.
void videoAnrufOeffnen(QWidget* kontext, const QString& name);
// The details of one of the member's tickets over kontext; completes when they close.
QCoro::Task<> ticketDetails(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung);

// The short question after a doctor's visit; vor is the answer given on its card.
// The screen takes the controller over.
QCoro::Task<std::optional<bool>> auFrageOeffnen(QWidget* kontext, AuFrageSteuerung* steuerung, std::optional<bool> vor);
// The task's own screen, whatever its kind: true when the task changed there.
QCoro::Task<bool> aufgabeOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe);
// The calendar's answer to an appointment that an ergotherapy task offered
// (ja: confirmed): answers the task and opens its screen unless one is open;
// true when it answered.
QCoro::Task<bool> ergoTerminImKalender(QWidget* kontext, Termin termin, bool ja);
// The power-of-attorney wizard as a page over kontext, on the program's clock; does not wait for it.
void vollmachtAnfrageOeffnen(QWidget* kontext, KkVollmachtDienst dienst, const KkVollmachtAnfrage& anfrage);

} // namespace routen

} // namespace norvana
