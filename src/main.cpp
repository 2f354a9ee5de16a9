#include "app/Anwendung.h"
#include "app/Messpunkt.h"
#include "app/Modulpruefung.h"
#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "app/Startargumente.h"
#include "services/Dienste.h"
#include "services/TeilListe.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/LinkEmpfang.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/NachErstemBild.h"
#include "toolkit/Schriftvorlauf.h"
#include "utils/TempReste.h"
#include "utils/Uhr.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"

#include <QDir>
#include <QPointer>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (norvana::Startargumente::fragtNachVersion(argc, argv)) {
        std::fputs(norvana::Startargumente::versionsZeile().c_str(), stdout);
        return 0;
    }
    if (norvana::Modulpruefung::gefragt(argc, argv))
        return norvana::Modulpruefung::laufen(argc, argv);
    const QDateTime gestartet = norvana::Uhr::jetzt();
    norvana::Anwendung app(argc, argv);
    // One instance: a later start hands its link to the running one and ends.
    std::shared_ptr<norvana::LinkEmpfang> links =
        norvana::LinkEmpfang::alsEinzigeInstanz(norvana::LinkEmpfang::ausArgumenten(app.arguments()));
    if (!links)
        return 0;
    norvana::Plattform::setze<norvana::LinkEmpfang>(links);
    links.reset();
    // The secret store's libraries load and the font database fills on a worker while the
    // services start: the start-up steps ask the store first, the first screen needs the fonts.
    // Not before the application object: its platform plug-in would wait for the dynamic
    // linker's lock. Joined before the application object goes, which owns the font database.
    std::jthread vorlauf([] {
        norvana::SichererSpeicher::vorladen();
        norvana::schriftenVorbereiten();
    });
    norvana::Messpunkt::einrichten();
    norvana::PlatformFactory::setHersteller(&norvana::DesktopPlatformService::erstellen);
    QPointer<norvana::MitgliedApp> root;
    auto start = norvana::startablauf(norvana::StartDienste::standard([&root, gestartet] {
        root = new norvana::MitgliedApp;
        // The desktop platform service sizes, places and shows it.
        norvana::QtFensterManager::hauptfensterAnmelden(root);
        // The only instance: what its own temporary folders still hold is from a run that ended
        // without cleaning up. It goes once the member sees the first screen (the temporary
        // folder can hold thousands of entries).
        norvana::nachErstemBild(root, [gestartet] {
            norvana::TempReste::aufraeumen(QDir::tempPath(), gestartet);
            // A save cut short by a crash leaves its ".teil" in the folder it saved into.
            norvana::TeilListe::aufraeumen(norvana::Plattform::hole<norvana::Einstellungen>(), gestartet);
        });
    }));
    const int code = app.exec();
    delete root.data();
    // Services (tray and window manager hold widgets) go before the application object.
    norvana::Dienste::zuruecksetzen();
    norvana::Plattform::zuruecksetzen();
    return code;
}
