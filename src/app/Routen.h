#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace norvana {
struct Ticket;
}

namespace norvana::routen {

// The screens a widget may open. Widgets ask here and never include a screen,
// so building blocks stay independent of the screens that use them.

// Registration wizard.
QWidget* registrierung();
// Sign-in with the member number.
QWidget* anmeldung();
// Help when something does not work, with the association's telephone number.
QWidget* problemHilfe(const QString& telefon);
// The chat with the staff for someone who is not signed in.
QWidget* anonymerChat();
// A page of the association's web site in its own window.
void webSeiteOeffnen(const QString& titel, const QString& adresse);
// The member's chat window over the screen of kontext.
void chatOeffnen(QWidget* kontext, const QString& mitgliedernummer, const QString& name);
// The details of one of the member's tickets over kontext; completes when they close.
QCoro::Task<> ticketDetails(QWidget* kontext, Ticket ticket, QString mitgliedernummer);

} // namespace norvana::routen
