#pragma once

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

enum class AkkuZustand { unbekannt, laedt, entlaedt, voll, angeschlossenNichtLadend };

// The power source: battery state and level, and a stream of state changes.
class Stromquelle : public QObject
{
    Q_OBJECT
public:
    ~Stromquelle() override = default;

    virtual QCoro::Task<AkkuZustand> zustand() = 0;
    // Percent as the system reports it (may be out of range); nullopt without battery.
    virtual QCoro::Task<std::optional<int>> ladestand() = 0;
    // Starts the stream of state changes; throws Fehler when the system offers none.
    virtual void beobachten() = 0;

    static std::unique_ptr<Stromquelle> standard();

signals:
    void zustandGeaendert(norvana::AkkuZustand zustand);
    void stromFehler(const QString& fehler);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AkkuZustand)
