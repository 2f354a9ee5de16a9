#include "app/MitgliedApp.h"
#include "app/Routen.h"
#include "l10n/AppLocalizations.h"
#include "screens/LanguageSelectionScreen.h"
#include "screens/WelcomeScreen.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "screens/anfrage/RadAnfrageScreen.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/ThemeService.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animationen.h"
#include "toolkit/AppTheme.h"
#include "toolkit/NachErstemBild.h"
#include "toolkit/Navigator.h"
#include "toolkit/ResponsiveScaling.h"
#include "toolkit/SystemBarStil.h"
#include "toolkit/Thema.h"
#include "widgets/ZwischenablageMelder.h"
#include "widgets/calls/RemoteTouchOverlay.h"
#include "widgets/network/NetworkSecurityBanner.h"
#include "widgets/network/OfflineFenster.h"
#include "widgets/remote/RemoteSharingBanner.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace norvana {

MitgliedApp::MitgliedApp(QWidget* parent) : QWidget(parent)
{
    // The frame around the screens measures texts before the theme is applied.
    Thema::instanz().schriftVorab();
    m_navigator = new Navigator;
    setObjectName(QStringLiteral("MitgliedApp"));
    setWindowTitle(titel());
    // The screens the building blocks open.
    routen::eintragen();
    // The task kinds whose screens are built take their place in the task registry.
    BefreiungAntragScreen::eintragen();
    ErgoAnfrageScreen::eintragen();
    RadAnfrageScreen::eintragen();
    HmFolgeScreen::eintragen();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* kette = umhuellen(m_navigator);
    m_systemBar = kette->findChild<SystemBarStil*>();
    // Above every route, not in one: while remote support runs, no screen may cover
    // the one way to stop it. Hidden while idle.
    layout->setSpacing(0);
    layout->addWidget(new RemoteSharingBanner(this));
    layout->addWidget(kette, 1);
    themaAnwenden();

    m_languageChosen = Dienste::hole<LanguageService>().savedCode().has_value();
    QLocale::setDefault(Dienste::hole<LanguageService>().locale());
    // A widget takes the default locale when it is made; this one was made before.
    setLocale(QLocale());
    connect(&Dienste::hole<LanguageService>(), &LanguageService::localeChanged, this, &MitgliedApp::onLocaleChanged);
    connect(&Dienste::hole<ThemeService>(), &ThemeService::themeModeChanged, this, &MitgliedApp::onThemeModeChanged);
    ersterBildschirm();
    // The system's network service reports changes from here on; the first screen does not wait for it.
    nachErstemBild(this, [] { Plattform::hole<Konnektivitaet>().beobachten(); });
}

QString MitgliedApp::titel()
{
    return QStringLiteral("NORVANA e.V - Mitgliederportal");
}

QStringList MitgliedApp::supportedLocales()
{
    return AppLocalizations::supportedLocales();
}

QWidget* MitgliedApp::umhuellen(QWidget* inhalt)
{
    if (!inhalt) {
        inhalt = new QWidget;
        inhalt->setObjectName(QStringLiteral("leer"));
        inhalt->setFixedSize(0, 0);
    }
    QWidget* w = new NetworkSecurityBanner(inhalt);
    w = new OfflineFenster(w);
    w = new RemoteTouchOverlay(w);
    w = new ResponsiveScaling(w);
    w = new SystemBarStil(w);
    w = new ZwischenablageMelder(w);
    return w;
}

void MitgliedApp::ersterBildschirm()
{
    if (m_languageChosen)
        m_navigator->setRoot(new WelcomeScreen);
    else
        m_navigator->setRoot(new LanguageSelectionScreen([this] { onLanguageChosen(); }, false));
}

void MitgliedApp::onLanguageChosen()
{
    if (m_languageChosen)
        return;
    m_languageChosen = true;
    ersterBildschirm();
}

void MitgliedApp::onLocaleChanged(const QLocale& locale)
{
    QLocale::setDefault(locale);
    setLayoutDirection(locale.textDirection());
    // Every open window re-reads its texts; its dates and month names follow the
    // language too (a widget keeps the locale it was made with).
    QEvent e(QEvent::LanguageChange);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->setLocale(locale);
        QApplication::sendEvent(w, &e);
    }
}

Brightness MitgliedApp::brightnessFuer(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return Brightness::light;
    case ThemeMode::dark:
        return Brightness::dark;
    case ThemeMode::system:
        break;
    }
    return Thema::systemBrightness();
}

void MitgliedApp::themaAnwenden()
{
    const Brightness b = brightnessFuer(Dienste::hole<ThemeService>().themeMode());
    Thema::instanz().anwenden(AppTheme::fuer(b));
    if (m_systemBar)
        m_systemBar->setStil(AppTheme::overlayStyleFor(b));
}

void MitgliedApp::onThemeModeChanged()
{
    // Open screens and dialogs stay; the old look fades into the new one.
    Animationen::ueberblenden(this, [this] { themaAnwenden(); }, 200, true);
}

} // namespace norvana
