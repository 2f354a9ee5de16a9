#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// The battery, where there is one.
class Akku
{
public:
    enum class Zustand { full, charging, connectedNotCharging, discharging, unknown };

    virtual ~Akku() = default;
    // Charge in percent; negative without a battery.
    virtual QCoro::Task<int> ladestand() = 0;
    virtual QCoro::Task<Zustand> zustand() = 0;

    // "full", "charging", "connectedNotCharging", "discharging", "unknown"
    static QString zustandName(Zustand zustand);

    static std::unique_ptr<Akku> standard();
};

} // namespace norvana
