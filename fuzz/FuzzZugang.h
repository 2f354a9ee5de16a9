#pragma once

#include <QString>
#include <memory>

namespace norvana {

class ChatService;
class InputInjector;
class RemoteAgentService;

// The readers' private entry points, for the targets that feed them. One declaration for the
// one program all targets live in; each target defines its own members.
struct FuzzZugang
{
    static void lesen(ChatService& dienst, const QString& frame);
    static void aktiv(RemoteAgentService& dienst, std::shared_ptr<InputInjector> injektor);
    static void lesen(RemoteAgentService& dienst, const QString& text);
};

} // namespace norvana
