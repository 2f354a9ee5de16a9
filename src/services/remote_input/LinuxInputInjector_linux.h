#pragma once

#include "services/remote_input/InputInjector.h"

#include <set>

struct _XDisplay;

namespace norvana {

// Replays the controller's input on an X11 desktop through the XTest extension.
class LinuxInputInjector final : public InputInjector
{
public:
    // Throws std::runtime_error when there is no X display or no XTest on it.
    LinuxInputInjector();
    ~LinuxInputInjector() override;
    LinuxInputInjector(const LinuxInputInjector&) = delete;
    LinuxInputInjector& operator=(const LinuxInputInjector&) = delete;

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
    void taste(unsigned int code, bool down);
    void zeichen(char32_t zeichen, bool down);

    _XDisplay* m_anzeige = nullptr;
    Zielbereich m_ziel;
    std::set<unsigned int> m_tasten;
    std::set<int> m_knoepfe;
};

} // namespace norvana
