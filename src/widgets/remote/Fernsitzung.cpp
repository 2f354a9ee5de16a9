#include "widgets/remote/Fernsitzung.h"

#include "services/Dienste.h"
#include "services/remote/RemoteAgentService.h"

namespace norvana {

namespace {

// Tells waiting views that the agent has been made; in the registry, made by
// the first view that waits.
class Ansage final : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<Ansage> standard() { return std::make_unique<Ansage>(); }

signals:
    void da(norvana::RemoteAgentService* agent);
};

class AgentSitzung final : public Fernsitzung
{
public:
    explicit AgentSitzung(RemoteAgentService* agent) { binden(agent); }

    // Bound to the registered agent, or waiting for ansagen().
    static std::shared_ptr<AgentSitzung> wartend()
    {
        auto s = std::make_shared<AgentSitzung>(Dienste::vorhanden<RemoteAgentService>());
        connect(&Dienste::hole<Ansage>(), &Ansage::da, s.get(), &AgentSitzung::binden);
        return s;
    }

    void binden(RemoteAgentService* agent)
    {
        if (!agent || agent == m_agent)
            return;
        disconnect(m_verbindung);
        m_agent = agent;
        m_verbindung = connect(agent, &RemoteAgentService::stateStream, this, &Fernsitzung::stateStream);
        emit stateStream(agent->state());
    }

    RemoteAgentState state() const override { return m_agent ? m_agent->state() : RemoteAgentState::idle; }
    bool mikrofon() const override { return m_agent && m_agent->mikroStream() != nullptr; }
    void stop(const QString& reason) override
    {
        if (m_agent)
            m_agent->stop(reason);
    }
    void mikrofonStumm(bool stumm) override
    {
        if (m_agent)
            m_agent->mikrofonStumm(stumm);
    }

private:
    QPointer<RemoteAgentService> m_agent;
    QMetaObject::Connection m_verbindung;
};

} // namespace

std::shared_ptr<Fernsitzung> Fernsitzung::agent()
{
    return AgentSitzung::wartend();
}

void Fernsitzung::ansagen()
{
    // No view waits while there is no announcement yet.
    RemoteAgentService* agent = Dienste::vorhanden<RemoteAgentService>();
    Ansage* ansage = Dienste::vorhanden<Ansage>();
    if (agent && ansage)
        emit ansage->da(agent);
}

std::shared_ptr<Fernsitzung> Fernsitzung::von(RemoteAgentService* agent)
{
    return std::make_shared<AgentSitzung>(agent);
}

} // namespace norvana

#include "Fernsitzung.moc"
