#include "services/platform/AppLebenszyklus.h"

#include <QGuiApplication>

namespace norvana {

std::unique_ptr<AppLebenszyklus> AppLebenszyklus::standard()
{
    // The constructor is private: only the registry makes one.
    return std::unique_ptr<AppLebenszyklus>(new AppLebenszyklus);
}

AppLebenszyklus::AppLebenszyklus()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_anwendung = app->applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLebenszyklus::setAnwendungsZustand);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            m_beendet = true;
            neuBerechnen();
        });
    }
    m_zustand = ableiten(m_anwendung, m_fenster, m_beendet);
}

AppLebenszustand AppLebenszyklus::ableiten(Qt::ApplicationState anwendung, Hauptfensterzustand fenster, bool beendet)
{
    if (beendet || fenster == Hauptfensterzustand::geschlossen)
        return AppLebenszustand::detached;
    if (anwendung == Qt::ApplicationSuspended)
        return AppLebenszustand::paused;
    if (anwendung == Qt::ApplicationHidden || fenster == Hauptfensterzustand::verborgen
        || fenster == Hauptfensterzustand::minimiert)
        return AppLebenszustand::hidden;
    return anwendung == Qt::ApplicationActive ? AppLebenszustand::resumed : AppLebenszustand::inactive;
}

QString AppLebenszyklus::name(AppLebenszustand zustand)
{
    switch (zustand) {
    case AppLebenszustand::resumed:
        return QStringLiteral("resumed");
    case AppLebenszustand::inactive:
        return QStringLiteral("inactive");
    case AppLebenszustand::hidden:
        return QStringLiteral("hidden");
    case AppLebenszustand::paused:
        return QStringLiteral("paused");
    case AppLebenszustand::detached:
        return QStringLiteral("detached");
    }
    return {};
}

void AppLebenszyklus::setAnwendungsZustand(Qt::ApplicationState zustand)
{
    m_anwendung = zustand;
    neuBerechnen();
}

void AppLebenszyklus::setHauptfenster(Hauptfensterzustand zustand)
{
    m_fenster = zustand;
    neuBerechnen();
}

void AppLebenszyklus::neuBerechnen()
{
    const AppLebenszustand neu = ableiten(m_anwendung, m_fenster, m_beendet);
    if (neu == m_zustand)
        return;
    m_zustand = neu;
    emit zustandGeaendert(neu);
}

} // namespace norvana
