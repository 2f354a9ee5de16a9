#pragma once

#include "services/remote_input/InputInjector.h"
#include "services/remote_input/WindowsEingabe.h"

namespace norvana {

// Synthesises the controller's input with SendInput of user32.dll.
class WindowsInputInjector final : public InputInjector
{
public:
    QCoro::Task<void> mouseMove(double x, double y) override;
    QCoro::Task<void> mouseButton(int button, bool down) override;
    QCoro::Task<void> mouseWheel(double dx, double dy) override;
    QCoro::Task<void> namedAction(QString a) override;
    QCoro::Task<void> keyEvent(std::optional<QString> ch, bool down, int hid) override;
    QCoro::Task<void> prepare() override;

    bool spieltAb() const override { return true; }
    void zielSetzen(const Zielbereich& ziel) override { m_ziel = ziel; }
    void loslassen() override;

private:
    void senden(const std::vector<QByteArray>& saetze);

    Zielbereich m_ziel;
    windowseingabe::Haltung m_haltung;
};

} // namespace norvana
