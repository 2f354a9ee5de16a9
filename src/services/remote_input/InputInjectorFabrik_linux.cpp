#include "services/remote_input/InputInjector.h"
#include "services/remote_input/LinuxInputInjector_linux.h"

#include <QGuiApplication>
#include <exception>

namespace norvana {

std::shared_ptr<InputInjector> createInputInjector()
{
    // Only an X11 session can be driven through XTest; elsewhere (Wayland,
    // offscreen) input is not replayed.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        try {
            return std::make_shared<LinuxInputInjector>();
        } catch (const std::exception&) {
        }
    }
    return std::make_shared<NoopInputInjector>();
}

} // namespace norvana
