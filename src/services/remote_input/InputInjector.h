#pragma once

#include <QCoroTask>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

// Where pointer fractions land. An empty screen rectangle, or the primary
// screen, means the primary display; another screen is addressed inside the
// virtual desktop.
struct Zielbereich
{
    QRect bildschirm;
    QRect desktop;
    bool primaer = true;
};

// Replays the controller's mouse and keyboard input on the member's desktop.
// Every operation does its work before it returns its completed task; the
// dispatcher does not wait for them.
class InputInjector
{
public:
    virtual ~InputInjector() = default;

    virtual QCoro::Task<void> mouseMove(double x, double y) = 0;
    virtual QCoro::Task<void> mouseButton(int button, bool down) = 0;
    virtual QCoro::Task<void> mouseWheel(double dx, double dy) = 0;
    virtual QCoro::Task<void> namedAction(QString a) = 0;
    virtual QCoro::Task<void> keyEvent(std::optional<QString> ch, bool down, int hid) = 0;
    virtual QCoro::Task<void> prepare() = 0;

    // True when the operations reach the desktop (the answer's "steuerung").
    virtual bool spieltAb() const = 0;
    // The shared screen changed: pointer moves map into it from now on.
    virtual void zielSetzen(const Zielbereich& ziel) = 0;
    // Releases every key and button that is still held through this injector,
    // so that nothing stays pressed when the session ends.
    virtual void loslassen() = 0;
};

// Used where input cannot be replayed: every operation completes at once.
class NoopInputInjector final : public InputInjector
{
public:
    QCoro::Task<void> mouseMove(double x, double y) override;
    QCoro::Task<void> mouseButton(int button, bool down) override;
    QCoro::Task<void> mouseWheel(double dx, double dy) override;
    QCoro::Task<void> namedAction(QString a) override;
    QCoro::Task<void> keyEvent(std::optional<QString> ch, bool down, int hid) override;
    QCoro::Task<void> prepare() override;

    bool spieltAb() const override { return false; }
    void zielSetzen(const Zielbereich&) override {}
    void loslassen() override {}
};

// The platform's replaying injector, or NoopInputInjector where there is none
// or it cannot be set up.
std::shared_ptr<InputInjector> createInputInjector();

// The shared screen in native pixels: the screen called `name`, else the one
// at `index`, else the primary one; empty without a screen.
Zielbereich zielbereich(const QString& name, int index);

} // namespace norvana
