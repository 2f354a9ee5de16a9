#include "services/ThemeService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QDebug>
#include <QGuiApplication>
#include <exception>

namespace norvana {

namespace {

QString themaFehlerText(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

std::unique_ptr<ThemeService> ThemeService::standard()
{
    // The constructor is private: only the registry makes one.
    return std::unique_ptr<ThemeService>(new ThemeService);
}

QString ThemeService::name(AppThemeMode mode)
{
    switch (mode) {
    case AppThemeMode::light:
        return QStringLiteral("light");
    case AppThemeMode::dark:
        return QStringLiteral("dark");
    case AppThemeMode::system:
        return QStringLiteral("system");
    case AppThemeMode::schedule:
        return QStringLiteral("schedule");
    }
    return QStringLiteral("system");
}

std::optional<AppThemeMode> ThemeService::ausName(const QString& name)
{
    for (AppThemeMode m : {AppThemeMode::light, AppThemeMode::dark, AppThemeMode::system, AppThemeMode::schedule})
        if (name == ThemeService::name(m))
            return m;
    return std::nullopt;
}

bool ThemeService::isNightNow(std::optional<QDateTime> zeit)
{
    const int stunde = (zeit ? *zeit : Uhr::jetzt()).time().hour();
    return stunde >= 20 || stunde < 6;
}

QCoro::Task<> ThemeService::load()
{
    if (m_loaded)
        co_return;
    m_loaded = true;
    try {
        const auto gespeichert = schluessel::appThemeMode.suchen(Plattform::hole<Einstellungen>());
        if (gespeichert)
            m_mode = ausName(*gespeichert).value_or(AppThemeMode::system);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ThemeService] load failed: ") + themaFehlerText(std::current_exception());
    }
    anwenden();
    if (m_lebenszyklus)
        disconnect(m_lebenszyklus);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_lebenszyklus = connect(app, &QGuiApplication::applicationStateChanged, this,
                                 [this](Qt::ApplicationState s) {
                                     if (s == Qt::ApplicationActive)
                                         fortsetzen();
                                 });
    co_return;
}

void ThemeService::setMode(AppThemeMode mode)
{
    const bool neu = mode != m_mode;
    m_mode = mode;
    anwenden();
    if (neu)
        emit modeChanged(mode);
    try {
        schluessel::appThemeMode.schreiben(Plattform::hole<Einstellungen>(), name(mode));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ThemeService] save failed: ") + themaFehlerText(std::current_exception());
    }
}

void ThemeService::fortsetzen()
{
    if (m_mode == AppThemeMode::schedule)
        anwenden();
}

void ThemeService::anwenden()
{
    if (m_grenzTimer) {
        m_grenzTimer->stop();
        m_grenzTimer->deleteLater();
        m_grenzTimer = nullptr;
    }
    m_grenze.reset();
    switch (m_mode) {
    case AppThemeMode::light:
        setzeThemeMode(ThemeMode::light);
        break;
    case AppThemeMode::dark:
        setzeThemeMode(ThemeMode::dark);
        break;
    case AppThemeMode::system:
        setzeThemeMode(ThemeMode::system);
        break;
    case AppThemeMode::schedule:
        setzeThemeMode(isNightNow() ? ThemeMode::dark : ThemeMode::light);
        grenzeStellen();
        break;
    }
}

void ThemeService::grenzeStellen()
{
    const QDateTime jetzt = Uhr::jetzt();
    const bool nacht = isNightNow(jetzt);
    QDateTime grenze = jetzt;
    grenze.setTime(nacht ? QTime(6, 0) : QTime(20, 0));
    if (grenze <= jetzt)
        grenze = grenze.addDays(1);
    // One second past the boundary, so the hour has surely turned.
    const qint64 ms = jetzt.msecsTo(grenze) + 1000;
    m_grenze = jetzt.addMSecs(ms);
    m_grenzTimer = new Zeitgeber(this);
    m_grenzTimer->setEinmalig(true);
    connect(m_grenzTimer, &Zeitgeber::timeout, this, &ThemeService::anwenden);
    m_grenzTimer->start(ms);
}

void ThemeService::setzeThemeMode(ThemeMode m)
{
    if (m == m_themeMode)
        return;
    m_themeMode = m;
    emit themeModeChanged(m);
}

} // namespace norvana
