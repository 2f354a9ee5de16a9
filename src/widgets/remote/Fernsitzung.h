#pragma once

#include "services/remote/RemoteAgentState.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace norvana {

class RemoteAgentService;

// What the sharing banner and the touch overlay see of the remote-support
// agent: its state and the member's two controls. Tests drive their own.
class Fernsitzung : public QObject
{
    Q_OBJECT
public:
    virtual RemoteAgentState state() const = 0;
    // The session shares a microphone.
    virtual bool mikrofon() const = 0;
    virtual void stop(const QString& reason) = 0;
    virtual void mikrofonStumm(bool stumm) = 0;

    // Follows the registered agent once it is there. Never makes it: the agent
    // starts the media layer, which waits for the first remote-support offer.
    static std::shared_ptr<Fernsitzung> agent();
    // Whoever made the agent says so; views made before it bind to it now.
    static void ansagen();
    static std::shared_ptr<Fernsitzung> von(RemoteAgentService* agent);

signals:
    void stateStream(norvana::RemoteAgentState state);
};

} // namespace norvana
