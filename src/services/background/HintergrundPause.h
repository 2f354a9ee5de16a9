#pragma once

#include "services/background/Energiepolitik.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace norvana {

enum class AppLebenszustand;

// Named periodic timers of one screen: stopped while the application is not
// in the foreground, each job run once on return, and restarted with the
// stretched period whenever the energy factor changes. The screen owns it
// (as a member or a child); nothing runs once it is gone.
//
//   m_pause.taktSetzen(QStringLiteral("uhr"), 1s, [this] { aktualisieren(); });
//   m_pause.taktSetzen(QStringLiteral("abruf"), 30s, [this] { abrufen(); }, true);
class HintergrundPause : public QObject
{
    Q_OBJECT
public:
    explicit HintergrundPause(QObject* parent = nullptr);
    ~HintergrundPause() override;

    // Installs or replaces the timer of key; sofort runs the callback once now
    // (in the background too). The first tick comes one period later.
    void taktSetzen(const QString& key, std::chrono::milliseconds intervall, std::function<void()> callback,
                    bool sofort = false);
    // Stops and removes the timer of key (nothing for an unknown key).
    void taktLoeschen(const QString& key);
    // Stops everything and unregisters; also done by the destructor.
    void dispose();

    bool imVordergrund() const { return m_vordergrund; }
    QStringList schluessel() const;
    // The period of a running timer; nullopt while stopped or unknown.
    std::optional<std::chrono::milliseconds> laufendePeriode(const QString& key) const;

private:
    struct Takt;

    std::shared_ptr<Takt> finden(const QString& key) const;
    void politikGewechselt();
    void zustandGewechselt(AppLebenszustand zustand);

    std::vector<std::pair<QString, std::shared_ptr<Takt>>> m_takte;
    bool m_vordergrund = true;
    Energiepolitik m_politik = Energiepolitik::ausgangszustand();
    QMetaObject::Connection m_bruecke;
    QMetaObject::Connection m_politikHoerer;
    bool m_angemeldet = false;
};

} // namespace norvana
