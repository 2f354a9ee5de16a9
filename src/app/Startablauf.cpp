#include "app/Startablauf.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/FrameworkFehler.h"
#include "services/LanguageService.h"
#include "services/Programmfassung.h"
#include "services/SicherClipboardBindung.h"
#include "services/ThemeService.h"
#include "services/account/Abmeldung.h"
#include "services/account/KontaktLink.h"
#include "services/api/ApiService.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/calls/KlingelAudio.h"
#include "services/network/NetworkResilience.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/SecurityEventReporter.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/FehlerWaechter.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "services/update/UpdateService.h"
#include "toolkit/NachErstemBild.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <QDebug>


namespace norvana {

using namespace std::chrono_literals;

namespace {

// The device step's work, once the first frame is there.
QCoro::Task<bool> nachDemErstenBild(std::function<QCoro::Task<>()> erstesBild, std::function<QCoro::Task<bool>()> api)
{
    auto bild = erstesBild();
    co_await bild;
    auto initialisieren = api();
    co_return co_await initialisieren;
}

} // namespace

const std::vector<StartSchritt>& startSchritte()
{
    static const std::vector<StartSchritt> schritte = {
        {QStringLiteral("KlingelAudio.ensureInitialized"), 5s},
        {QStringLiteral("LanguageService.load"), 3s},
        {QStringLiteral("ThemeService.load"), 3s},
        {QStringLiteral("LoggerService.init"), 5s},
        {QStringLiteral("UpdateService.initVersion"), 5s},
        {StartupDiagnostics::geraeteSchritt(), 15s},
        {QStringLiteral("NetworkResilience.start"), 15s},
        {QStringLiteral("SecurityEventReporter.start"), 5s},
        {QStringLiteral("Energiepolitik.starten"), 5s},
        {QStringLiteral("BatteryUsageService.start"), 5s},
        {QStringLiteral("PlatformFactory.desktop.initialize"), 8s},
    };
    return schritte;
}

StartDienste StartDienste::standard(std::function<void()> runApp)
{
    StartDienste d;
    d.clipboardBindung = [] { SicherClipboardBindung::ensureInitialized(); };
    d.diagnoseInit = [] { StartupDiagnostics::init(); };
    d.fehlerHandler = [] {
        FrameworkFehler::setzen([](const FrameworkFehlerBericht& b) {
            qWarning().noquote() << b.typ + QStringLiteral(": ") + b.text;
            StartupDiagnostics::log(b.typ + QStringLiteral(": ") + b.text);
            qDebug().noquote() << QStringLiteral("[CRASH] ") + b.typ + QStringLiteral(": ") + b.text;
        });
    };
    d.fehlerWaechter = [] { FehlerWaechter::einrichten(QStringLiteral("haupt"), false); };
    d.audio = [] { return KlingelAudio::ensureInitialized(); };
    d.sprache = [] { return Dienste::hole<LanguageService>().load(); };
    d.thema = [] { return Dienste::hole<ThemeService>().load(); };
    d.logger = [] {
        // The REST client logs through the logger, so the logger gets its way out only now.
        LoggerService& log = Dienste::hole<LoggerService>();
        log.setzeVersand(&Dienste::hole<ApiService>());
        log.setzeZaehler(&Dienste::hole<BatteryUsageService>());
        return log.init();
    };
    d.version = [] { return Dienste::hole<UpdateService>().initVersion(); };
    d.api = []() -> QCoro::Task<bool> {
        // Listening before the first token decision: a refused refresh at start-up is a sign-out too.
        Dienste::hole<Abmeldung>();
        auto initialisieren = Dienste::hole<ApiService>().initialize();
        const bool ok = co_await initialisieren;
        // The security events an earlier run queued need the device's key, which the reporter's
        // own start may no longer have found: they go now.
        if (SecurityEventReporter* reporter = Dienste::vorhanden<SecurityEventReporter>()) {
            auto senden = reporter->_attemptPush();
            Q_UNUSED(senden) // runs on by itself
        }
        co_return ok;
    };
    d.resilienz = [] { return NetworkResilience::start(); };
    d.sicherheit = [](QString v, QString id, QString p, QString os) {
        return Dienste::hole<SecurityEventReporter>().start(v, id, p, os);
    };
    d.energie = [] { return Dienste::hole<EnergiepolitikWaechter>().starten(); };
    d.akku = [](QString v, QString id) { return Dienste::hole<BatteryUsageService>().start(v, id); };
    d.plattform = [] { return Dienste::hole<PlatformService>().initialize(); };
    // A window that never paints (started minimised) holds the device step back no longer than
    // this; its budget runs from its start all the same.
    d.erstesBild = [] { return erstesFensterbild(2s); };
    d.startUpload = [](std::optional<QString> nr, QString v) { Dienste::hole<LoggerService>().startUpload(nr, v); };
    d.offlineStart = [](QUrl probe) { Dienste::hole<OfflineWaechter>().start(probe); };
    d.kontaktLink = [] { Dienste::hole<KontaktLink>().starten(); };
    d.runApp = std::move(runApp);
    d.startLogHochladen = [](QString v, QString id) { return StartupDiagnostics::uploadToServer(v, id); };
    d.updatePruefen = [] { return Dienste::hole<UpdateService>().checkAndInstallAtStartup(); };
    d.appVersion = [] { return Dienste::hole<Programmfassung>().text(); };
    d.deviceId = [] { return Dienste::hole<LoggerService>().deviceId().value_or(QStringLiteral("unknown")); };
    d.log = [](const QString& t) { StartupDiagnostics::log(t); };
    return d;
}

QCoro::Task<> startablauf(StartDienste d)
{
    d.clipboardBindung();
    d.diagnoseInit();
    d.fehlerHandler();
    d.fehlerWaechter();

    const auto& s = startSchritte();
    // Each step's task is made first and then awaited: GCC 12 mishandles
    // temporaries inside co_await expressions.
    auto schritt = [&s](int i, std::function<QCoro::Task<>()> a) {
        return StartupDiagnostics::stepWithTimeout(s[i].name, s[i].budget, std::move(a));
    };
    auto t0 = schritt(0, d.audio);
    co_await t0;
    auto t1 = schritt(1, d.sprache);
    co_await t1;
    auto t2 = schritt(2, d.thema);
    co_await t2;
    auto t3 = schritt(3, d.logger);
    co_await t3;
    auto t4 = schritt(4, d.version);
    co_await t4;
    d.startUpload(std::nullopt, d.appVersion());
    // Not awaited: the device's registration or key check needs the server, which may not answer
    // for the whole budget (a name server that never answers). A window that stays away that long
    // reads as a program that failed to start, so the later steps and the root view go on while
    // it runs; the automatic sign-in waits for it (StartupDiagnostics::geraeteSchrittAbwarten). It goes on detached.
    // Its work waits for the root view's first frame: its TLS handshake and request would share
    // the main thread with that frame. The step's start, and its budget, stay in their place.
    std::function<QCoro::Task<bool>()> geraet = [bild = d.erstesBild, api = d.api] {
        return nachDemErstenBild(bild, api);
    };
    auto t5 = StartupDiagnostics::stepWithTimeout<bool>(s[5].name, s[5].budget, std::move(geraet));
    d.offlineStart(ServerAdresse::apiBasis());
    auto t6 = schritt(6, d.resilienz);
    co_await t6;
    // The server reads "windows" here on every system, as from the logger,
    // diagnostics and telemetry; the real system is in the OS version text.
    std::function<QCoro::Task<>()> sicherheit = [&d] {
        return d.sicherheit(d.appVersion(), d.deviceId(), QStringLiteral("windows"), Plattform::osVersion());
    };
    auto t7 = schritt(7, sicherheit);
    co_await t7;
    auto t8 = schritt(8, d.energie);
    co_await t8;
    std::function<QCoro::Task<>()> akku = [&d] { return d.akku(d.appVersion(), d.deviceId()); };
    auto t9 = schritt(9, akku);
    co_await t9;
    auto t10 = schritt(10, d.plattform);
    co_await t10;

    d.kontaktLink();
    d.log(QStringLiteral("→ runApp()"));
    d.runApp();

    // Both jobs read version and device id when they fire.
    QObject* kontext = QCoreApplication::instance();
    Zeitgeber::einmal(kontext, 3000, [d] { d.startLogHochladen(d.appVersion(), d.deviceId()); });
    Zeitgeber::einmal(kontext, 10000, [d] { d.updatePruefen(); });
}

} // namespace norvana
