#include "app/Routen.h"

#include "screens/AnonymousChatScreen.h"
#include "screens/LoginPage.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/WebViewScreen.h"
#include "screens/WizardScreen.h"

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

} // namespace norvana::routen
