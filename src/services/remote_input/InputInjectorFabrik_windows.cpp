#include "services/remote_input/InputInjector.h"
#include "services/remote_input/WindowsInputInjector_windows.h"

#include <exception>

namespace norvana {

std::shared_ptr<InputInjector> createInputInjector()
{
    try {
        return std::make_shared<WindowsInputInjector>();
    } catch (const std::exception&) {
        return std::make_shared<NoopInputInjector>();
    }
}

} // namespace norvana
