#include "screens/WebViewScreen.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"

#include <QUrl>

namespace norvana {

void WebViewScreen::openUrl(const QString& titel, const QString& adresse)
{
    Q_UNUSED(titel);
    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    Plattform::hole<AdressOeffner>().oeffnen(url, AdressOeffner::Art::web);
}

} // namespace norvana
