#include "app/Anwendung.h"
#include "app/Messpunkt.h"
#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "services/Dienste.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"

#include <QPointer>

int main(int argc, char** argv)
{
    norvana::Anwendung app(argc, argv);
    norvana::Messpunkt::einrichten();
    norvana::PlatformFactory::setHersteller(&norvana::DesktopPlatformService::erstellen);
    QPointer<norvana::MitgliedApp> root;
    auto start = norvana::startablauf(norvana::StartDienste::standard([&root] {
        root = new norvana::MitgliedApp;
        // The desktop platform service sizes, places and shows it.
        norvana::QtFensterManager::hauptfensterAnmelden(root);
    }));
    const int code = app.exec();
    delete root.data();
    // Services (tray and window manager hold widgets) go before the application object.
    norvana::Dienste::zuruecksetzen();
    norvana::Plattform::zuruecksetzen();
    return code;
}
