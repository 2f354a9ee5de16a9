#pragma once

#include "services/platform/Akku.h"
#include "utils/Fehler.h"

namespace norvana::test {

// A battery the test sets; counts the readings.
class FakeAkku final : public Akku
{
public:
    int stand = 80;
    Zustand zustandWert = Zustand::discharging;
    bool fehlschlagen = false;
    int lesungen = 0;

    QCoro::Task<int> ladestand() override
    {
        ++lesungen;
        if (fehlschlagen)
            throw Fehler(QStringLiteral("battery unavailable"));
        co_return stand;
    }
    QCoro::Task<Zustand> zustand() override { co_return zustandWert; }
};

} // namespace norvana::test
