#pragma once

#include "services/background/Energiepolitik.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace norvana {

// The one process-wide watcher of power source and transport medium; holds
// the current energy policy and tells listeners when it changes.
class EnergiepolitikWaechter : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<EnergiepolitikWaechter> standard();

    // The current policy (the initial policy until the first refresh).
    const Energiepolitik& politik() const { return m_politik; }

    // Once: subscribes to battery-state changes, then runs the first refresh.
    QCoro::Task<> starten();
    // Reads the platform and publishes a new policy when level or factor
    // changed. Single-flight: a call while one runs returns at once.
    QCoro::Task<> auffrischen();

    // Platform readings wait at most this long.
    static constexpr qint64 kLeseFristMs = 3000;

signals:
    // Listeners read politik() when notified.
    void politikGeaendert();

private:
    EnergiepolitikWaechter() = default;
    void aufZustandsEreignis();
    void politikSetzen(const Energiepolitik& neu);

    Energiepolitik m_politik = Energiepolitik::ausgangszustand();
    bool m_gestartet = false;
    bool m_frischtAuf = false;
    QMetaObject::Connection m_strom;
    QMetaObject::Connection m_stromFehler;
};

} // namespace norvana
