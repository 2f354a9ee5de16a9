#pragma once
#include "services/Dienste.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// The application's lifecycle as screens and services see it. Only resumed
// is the foreground; on the desktop a window that merely lost the focus is
// inactive, a window hidden to the tray or minimised is hidden.
enum class AppLebenszustand { resumed, inactive, hidden, paused, detached };

// What the window manager reports about the main window.
enum class Hauptfensterzustand { keins, sichtbar, minimiert, verborgen, geschlossen };

// Derives the lifecycle from the application state (focus, suspension) and
// the main window's visibility, and tells listeners of every change.
//
//   connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert,
//           this, &MyScreen::onLebenszyklus);
class AppLebenszyklus : public QObject
{
    Q_OBJECT
public:
    // Follows the application object's state from its first use.
    static std::unique_ptr<AppLebenszyklus> standard();

    AppLebenszustand zustand() const { return m_zustand; }
    bool imVordergrund() const { return m_zustand == AppLebenszustand::resumed; }

    Qt::ApplicationState anwendungsZustand() const { return m_anwendung; }
    Hauptfensterzustand hauptfenster() const { return m_fenster; }

    // Inputs: the application object feeds the first, the window manager the second.
    void setAnwendungsZustand(Qt::ApplicationState zustand);
    void setHauptfenster(Hauptfensterzustand zustand);

    static AppLebenszustand ableiten(Qt::ApplicationState anwendung, Hauptfensterzustand fenster, bool beendet = false);
    static QString name(AppLebenszustand zustand);

signals:
    void zustandGeaendert(norvana::AppLebenszustand zustand);

private:
    AppLebenszyklus();
    void neuBerechnen();

    Qt::ApplicationState m_anwendung = Qt::ApplicationInactive;
    Hauptfensterzustand m_fenster = Hauptfensterzustand::keins;
    bool m_beendet = false;
    AppLebenszustand m_zustand = AppLebenszustand::inactive;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AppLebenszustand)
Q_DECLARE_METATYPE(norvana::Hauptfensterzustand)
