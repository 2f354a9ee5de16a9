#pragma once

#include "widgets/remote/Fernsitzung.h"

#include <QStringList>

namespace norvana::test {

// A remote-support session the test moves by hand.
class FakeFernsitzung final : public Fernsitzung
{
public:
    RemoteAgentState state() const override { return stand; }
    bool mikrofon() const override { return hatMikrofon; }
    void stop(const QString& reason) override { gestoppt << reason; }
    void mikrofonStumm(bool s) override { stumm << s; }

    void setzen(RemoteAgentState s)
    {
        stand = s;
        emit stateStream(s);
    }

    RemoteAgentState stand = RemoteAgentState::idle;
    bool hatMikrofon = false;
    QStringList gestoppt;
    QList<bool> stumm;
};

} // namespace norvana::test
