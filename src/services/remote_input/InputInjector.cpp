#include "services/remote_input/InputInjector.h"

namespace norvana {

QCoro::Task<void> NoopInputInjector::mouseMove(double, double) { co_return; }
QCoro::Task<void> NoopInputInjector::mouseButton(int, bool) { co_return; }
QCoro::Task<void> NoopInputInjector::mouseWheel(double, double) { co_return; }
QCoro::Task<void> NoopInputInjector::namedAction(QString) { co_return; }
QCoro::Task<void> NoopInputInjector::keyEvent(std::optional<QString>, bool, int) { co_return; }
QCoro::Task<void> NoopInputInjector::prepare() { co_return; }

// Stands in for the platform injectors until they are built.
std::shared_ptr<InputInjector> createInputInjector()
{
    return std::make_shared<NoopInputInjector>();
}

} // namespace norvana
