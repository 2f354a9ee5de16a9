#include "services/telemetry/StartupDiagnostics.h"
#include "services/platform/Plattform.h"
#include "utils/FehlerText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace norvana {

namespace {

const char* const kUmgebung[] = {"XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "WAYLAND_DISPLAY", "DISPLAY",
                                 "GDK_BACKEND",      "QT_QPA_PLATFORM",     "LIBGL_ALWAYS_SOFTWARE",
                                 "GALLIUM_DRIVER",   "MESA_LOADER_DRIVER_OVERRIDE", "FLATPAK_ID", "container"};

QString modusZeile()
{
#if defined(QT_NO_DEBUG) && defined(NDEBUG)
    return QStringLiteral("inDebug: false  inProfile: false  inRelease: true");
#elif defined(QT_NO_DEBUG)
    return QStringLiteral("inDebug: false  inProfile: true  inRelease: false");
#else
    return QStringLiteral("inDebug: true  inProfile: false  inRelease: false");
#endif
}

} // namespace

void StartupDiagnostics::init()
{
    dateiAnlegen();

    const QString linie(50, QLatin1Char('='));
    log(linie);
    log(QStringLiteral("startup @ ") + zeitStempel(Uhr::jetzt()));
    log(linie);
    log(QStringLiteral("OS: ") + Plattform::name() + QLatin1Char(' ') + Plattform::osVersion());
    log(QStringLiteral("runtime: Qt ") + QString::fromLatin1(qVersion()).section(QLatin1Char(' '), 0, 0));
    log(QStringLiteral("locale: ") + QLocale::system().name());
    log(QStringLiteral("executable: ") + QCoreApplication::applicationFilePath());
    log(QStringLiteral("cwd: ") + QDir::currentPath());
    log(modusZeile());
    log(QStringLiteral("-- environment hints --"));
    for (const char* name : kUmgebung) {
        const QString wert = qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("<unset>");
        log(QStringLiteral("  ") + QString::fromLatin1(name) + QLatin1Char('=') + wert);
    }
    log(QStringLiteral("-- end environment --"));
}

void StartupDiagnostics::schrittBeginn(const QString& name, std::chrono::milliseconds budget)
{
    s_laufend.insert(name, std::make_shared<detail::Ziellinie>());
    log(QStringLiteral("→ START %1 (budget %2s)").arg(name).arg(budget.count() / 1000));
}

void StartupDiagnostics::schrittFertig(const QString& name, qint64 ms)
{
    log(QStringLiteral("  ← DONE  %1  (%2ms)").arg(name).arg(ms));
    schrittEnde(name);
}

void StartupDiagnostics::schrittEnde(const QString& name)
{
    // Taken out first: a waiter resumed here may ask again.
    const std::shared_ptr<detail::Ziellinie> ziel = s_laufend.take(name);
    if (ziel)
        emit ziel->erreicht();
}

QCoro::Task<> StartupDiagnostics::geraeteSchrittAbwarten()
{
    auto ende = schrittAbwarten(geraeteSchritt());
    co_await ende;
}

QCoro::Task<> StartupDiagnostics::schrittAbwarten(QString name)
{
    const std::shared_ptr<detail::Ziellinie> ziel = s_laufend.value(name);
    if (!ziel)
        co_return;
    auto ende = qCoro(ziel.get(), &detail::Ziellinie::erreicht);
    co_await ende;
}

void StartupDiagnostics::zuruecksetzen()
{
    Startprotokoll::zuruecksetzen();
    const auto laufend = std::exchange(s_laufend, {});
    for (const auto& ziel : laufend)
        emit ziel->erreicht();
}

void StartupDiagnostics::schrittFehler(const QString& name, qint64 ms, std::exception_ptr fehler)
{
    fehlerVermerken();
    const bool zeitAus = istZeitUeberschreitung(fehler);
    // The one place where error texts enter the start-up log: scrubbed.
    const QString text = fehlerSaeubern(fehlerText(fehler), 1000, false);
    log(QStringLiteral("  ✗ ") + (zeitAus ? QStringLiteral("TIMEOUT") : QStringLiteral("FAIL")) + QStringLiteral("  ")
        + name + QStringLiteral("  (") + QString::number(ms) + QStringLiteral("ms): ") + text);
    if (!zeitAus) {
        const QStringList stapel = fehlerStapel(fehler);
        for (int i = 0; i < std::min<qsizetype>(8, stapel.size()); ++i) {
            const QString zeile = fehlerSaeubern(stapel.at(i), 1000, false);
            if (!zeile.trimmed().isEmpty())
                log(QStringLiteral("     ") + zeile);
        }
    }
    // After its lines: whoever waited for the step reads its outcome in the log.
    schrittEnde(name);
}

namespace {
QCoro::Task<bool> alsWahr(std::function<QCoro::Task<>()> aktion)
{
    auto aufgabe = aktion();
    co_await aufgabe;
    co_return true;
}
} // namespace

QCoro::Task<bool> StartupDiagnostics::stepWithTimeout(QString name, std::chrono::milliseconds budget,
                                                      std::function<QCoro::Task<>()> action)
{
    // Named, not a temporary inside co_await (GCC 12 destroys those twice).
    std::function<QCoro::Task<bool>()> mitErgebnis = [action]() { return alsWahr(action); };
    auto lauf = stepWithTimeout<bool>(std::move(name), budget, std::move(mitErgebnis));
    const auto ergebnis = co_await lauf;
    co_return ergebnis.has_value();
}

} // namespace norvana
