#include "services/remote/RemoteAgentService.h"

namespace norvana {

void RemoteAgentService::_handleInput(const QString& text)
{
    Q_UNUSED(text);
}

} // namespace norvana
