#include "widgets/desktop/DesktopPlatformService.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/platform/FensterManager.h"
#include "services/platform/Plattform.h"
#include "services/platform/ProzessEnde.h"
#include "services/platform/Tray.h"
#include "utils/Fehler.h"

#include <QColor>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace norvana {

namespace {

void zeile(const QString& text)
{
    qDebug().noquote() << QStringLiteral("[DesktopPlatformService] ") + text;
}

const QString kIcon = QStringLiteral("app_icon.ico");

} // namespace

DesktopPlatformService::DesktopPlatformService() : m_programmOrdner(QCoreApplication::applicationDirPath()) {}

std::unique_ptr<PlatformService> DesktopPlatformService::erstellen()
{
    return std::make_unique<DesktopPlatformService>();
}

QString DesktopPlatformService::titel()
{
    return QStringLiteral("NORVANA e.V - Mitgliederportal");
}

FensterManager& DesktopPlatformService::fenster() const
{
    return Plattform::hole<FensterManager>();
}

QStringList DesktopPlatformService::iconOrte(const QString& programmOrdner)
{
    const QDir ordner(programmOrdner);
    return {
        QDir::toNativeSeparators(ordner.filePath(QStringLiteral("data/app_assets/assets/") + kIcon)),
        QDir::toNativeSeparators(ordner.filePath(kIcon)),
        QDir::toNativeSeparators(ordner.filePath(QStringLiteral("resources/") + kIcon)),
        QStringLiteral("windows/runner/resources/") + kIcon,
    };
}

QCoro::Task<> DesktopPlatformService::initialize()
{
    if (m_initialized)
        co_return;
    if (m_laeuft) {
        // A second caller waits for the running set-up instead of repeating it.
        auto aufgabe = qCoro(this, &DesktopPlatformService::initialisierungBeendet);
        co_await aufgabe;
        co_return;
    }
    m_laeuft = true;
    try {
        auto benachrichtigungen = initializeNotifications();
        co_await benachrichtigungen;
        auto fensterSchritt = fensterEinrichten();
        co_await fensterSchritt;
    } catch (...) {
        // The start-up step reports the error; the member must still see a window.
        try {
            fenster().zeigen();
        } catch (...) {
        }
        m_laeuft = false;
        emit initialisierungBeendet();
        throw;
    }
    trayEinrichten();
    m_initialized = true;
    m_laeuft = false;
    zeile(QStringLiteral("Initialized"));
    emit initialisierungBeendet();
}

QCoro::Task<> DesktopPlatformService::initializeNotifications()
{
    auto t = Dienste::hole<NotificationService>().initialize();
    co_await t;
    zeile(QStringLiteral("Notifications initialized"));
}

QCoro::Task<> DesktopPlatformService::fensterEinrichten()
{
    FensterManager& f = fenster();
    auto init = f.initialisieren();
    co_await init;
    auto bereit = f.bereitZumZeigen();
    co_await bereit;

    f.setTitelleistenStil(TitelleistenStil::normal);
    if (f.istVollbild())
        f.setVollbild(false);
    if (f.istMaximiert())
        f.entmaximieren();
    if (f.istMinimiert())
        f.wiederherstellen();
    f.setGroesse(kGroesse);
    f.zentrieren();
    f.setMindestgroesse(kMindestgroesse);
    f.setHintergrundfarbe(QColor::fromRgba(kHintergrund));
    f.setTaskleisteAuslassen(false);
    f.setTitel(titel());
    f.zeigen();
    f.fokussieren();

    f.setSchliessenVerhindern(true);
    connect(&f, &FensterManager::schliessenAngefragt, this, &DesktopPlatformService::onWindowClose,
            Qt::UniqueConnection);
}

void DesktopPlatformService::trayEinrichten()
{
    if (m_trayReady)
        return;
    QString pfad;
    for (const QString& ort : iconOrte(m_programmOrdner)) {
        if (QFileInfo(ort).isFile()) {
            pfad = ort;
            break;
        }
    }
    if (pfad.isEmpty()) {
        zeile(QStringLiteral("Tray icon not found in any expected location"));
        zeile(QStringLiteral("Skipping tray - no icon found"));
        return;
    }
    zeile(QStringLiteral("Tray icon found at: ") + pfad);
    try {
        Tray& tray = Plattform::hole<Tray>();
        tray.setIcon(pfad);
        tray.setTooltip(titel());
        tray.setKontextmenue({{QStringLiteral("open"), QStringLiteral("Öffnen"), true},
                              TrayEintrag::trenner(),
                              {QStringLiteral("exit"), QStringLiteral("Beenden"), true}});
        connect(&tray, &Tray::symbolGedrueckt, this, &DesktopPlatformService::aufTraySymbol, Qt::UniqueConnection);
        connect(&tray, &Tray::eintragGeklickt, this, &DesktopPlatformService::aufTrayEintrag, Qt::UniqueConnection);
        m_trayReady = true;
        zeile(QStringLiteral("System tray initialized with icon: ") + pfad);
    } catch (...) {
        zeile(QStringLiteral("Tray initialization failed: ") + fehlerText(std::current_exception()));
    }
}

void DesktopPlatformService::aufTraySymbol(Qt::MouseButton taste)
{
    if (taste == Qt::LeftButton)
        restoreFromTray();
    else if (taste == Qt::RightButton)
        Plattform::hole<Tray>().kontextmenueZeigen();
}

void DesktopPlatformService::aufTrayEintrag(const QString& key)
{
    if (key == QLatin1String("open"))
        restoreFromTray();
    else if (key == QLatin1String("exit"))
        beenden();
}

void DesktopPlatformService::minimizeToTray()
{
    fenster().verbergen();
    zeile(QStringLiteral("Minimized to tray"));
}

void DesktopPlatformService::restoreFromTray()
{
    FensterManager& f = fenster();
    f.zeigen();
    f.fokussieren();
    zeile(QStringLiteral("Restored from tray"));
}

void DesktopPlatformService::onWindowClose()
{
    if (m_trayReady)
        minimizeToTray();
    else
        beenden();
}

void DesktopPlatformService::beenden()
{
    FensterManager& f = fenster();
    f.setSchliessenVerhindern(false);
    f.zerstoeren();
    Plattform::hole<ProzessEnde>().beenden(0);
}

} // namespace norvana
