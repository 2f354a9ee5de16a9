#include "services/remote_input/WindowsInputInjector_windows.h"

#include <windows.h>

#include <cstring>

namespace norvana {

static_assert(sizeof(INPUT) == windowseingabe::satzGroesse, "the records are built for 64-bit Windows");

void WindowsInputInjector::senden(const std::vector<QByteArray>& saetze)
{
    for (const QByteArray& satz : saetze) {
        INPUT eingabe{};
        std::memcpy(&eingabe, satz.constData(), sizeof eingabe);
        // A record that Windows does not insert is not reported: the session goes on.
        SendInput(1, &eingabe, int(sizeof eingabe));
        m_haltung.merken(satz);
    }
}

QCoro::Task<void> WindowsInputInjector::mouseMove(double x, double y)
{
    senden(windowseingabe::bewegung(x, y, m_ziel));
    co_return;
}

QCoro::Task<void> WindowsInputInjector::mouseButton(int button, bool down)
{
    senden(windowseingabe::knopf(button, down));
    co_return;
}

QCoro::Task<void> WindowsInputInjector::mouseWheel(double dx, double dy)
{
    senden(windowseingabe::rad(dx, dy));
    co_return;
}

QCoro::Task<void> WindowsInputInjector::namedAction(QString)
{
    co_return;
}

QCoro::Task<void> WindowsInputInjector::keyEvent(std::optional<QString> ch, bool down, int hid)
{
    senden(windowseingabe::taste(ch, down, hid));
    co_return;
}

QCoro::Task<void> WindowsInputInjector::prepare()
{
    co_return;
}

void WindowsInputInjector::loslassen()
{
    senden(m_haltung.loesen());
}

} // namespace norvana
