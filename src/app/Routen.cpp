#include "app/Routen.h"

#include "screens/AnonymousChatScreen.h"
#include "screens/LoginPage.h"
#include "models/Ticket.h"
#include "screens/PlatzhalterSeite.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/WebViewScreen.h"
#include "screens/WizardScreen.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QPointer>

namespace norvana::routen {

QWidget* registrierung()
{
    return new WizardScreen;
}

QWidget* anmeldung()
{
    return new LoginPage;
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

void chatOeffnen(QWidget* kontext, const QString& mitgliedernummer, const QString& name)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        return;
    auto* fenster = new ChatFenster(new LiveChatDialog(mitgliedernummer, name));
    fenster->setObjectName(QStringLiteral("chat-fenster"));
    n->push(fenster, Route::vollbildDialog());
}

QCoro::Task<> ticketDetails(QWidget* kontext, Ticket ticket, QString mitgliedernummer)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        co_return;
    // Stands in for the ticket details dialog until it is built: subject and message.
    Q_UNUSED(mitgliedernummer);
    auto* seite = new PlatzhalterSeite(ticket.subject, ticket.message, false);
    seite->setObjectName(QStringLiteral("ticket-details"));
    auto offen = n->push<bool>(seite, Route::dialog());
    co_await offen;
}

} // namespace norvana::routen
