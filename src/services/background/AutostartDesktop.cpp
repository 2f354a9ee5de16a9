#include "services/background/AutostartDesktop.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/background/AutostartEintrag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace norvana {

namespace {

const QString desktopTag = QStringLiteral("DESKTOP");

std::unique_ptr<AutostartEintrag>& gespeichert()
{
    static std::unique_ptr<AutostartEintrag> eintrag;
    return eintrag;
}

// The resolved path of the running program, as the system writes paths.
QString programmPfad()
{
    const QFileInfo info(QCoreApplication::applicationFilePath());
    const QString echt = info.canonicalFilePath();
    return QDir::toNativeSeparators(echt.isEmpty() ? info.absoluteFilePath() : echt);
}

QString programmName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : name;
}

} // namespace

bool AutostartDesktop::imFlatpak()
{
    return qEnvironmentVariableIsSet("FLATPAK_ID");
}

bool AutostartDesktop::moeglich()
{
    return !imFlatpak();
}

AutostartEintrag& AutostartDesktop::eintrag()
{
    auto& e = gespeichert();
    if (!e)
        e = AutostartEintrag::fuerDiesesSystem(programmName(), programmPfad());
    return *e;
}

void AutostartDesktop::zuruecksetzen()
{
    gespeichert().reset();
}

std::optional<bool> AutostartDesktop::istAn()
{
    if (imFlatpak())
        return std::nullopt;
    try {
        return eintrag().istAn();
    } catch (...) {
        Dienste::hole<LoggerService>().warning(
            desktopTag, QStringLiteral("Autostart: Zustand nicht lesbar: %1").arg(LoggerService::fehlerFuerLog(std::current_exception())));
        return std::nullopt;
    }
}

std::optional<bool> AutostartDesktop::setzen(bool an)
{
    if (!moeglich())
        return std::nullopt;
    try {
        AutostartEintrag& e = eintrag();
        if (an)
            e.einschalten();
        else
            e.ausschalten();
        return e.istAn();
    } catch (...) {
        // A step that went through is left as it is.
        Dienste::hole<LoggerService>().error(
            desktopTag, QStringLiteral("Autostart: nicht setzbar: %1").arg(LoggerService::fehlerFuerLog(std::current_exception())));
        return std::nullopt;
    }
}

} // namespace norvana
