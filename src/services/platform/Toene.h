#pragma once

#include <QString>
#include <memory>

namespace norvana {

// Plays one packaged sound asset ("assets/sounds/ringback.wav"). Each call
// returns at once; failures are raised as Fehler.
class Tonspieler
{
public:
    virtual ~Tonspieler() = default;

    virtual void quelleSetzen(const QString& asset) = 0;
    virtual void schleifeSetzen(bool schleife) = 0;
    // 0.0 to 1.0.
    virtual void lautstaerkeSetzen(double lautstaerke) = 0;
    virtual void spielen() = 0;
    virtual void stoppen() = 0;
    virtual bool spielt() const = 0;
};

// Audio playback of the program's sound assets. Reached through Plattform::hole<Toene>().
class Toene
{
public:
    virtual ~Toene() = default;

    virtual std::unique_ptr<Tonspieler> spielerErstellen() = 0;

    static std::unique_ptr<Toene> standard();
};

} // namespace norvana
