#pragma once

#include "services/platform/Konnektivitaet.h"
#include "utils/Zeitgeber.h"

namespace norvana::test {

// Connections the test sets; setzen() reports a change like the system would.
class FakeKonnektivitaet final : public Konnektivitaet
{
public:
    QStringList aktuell{QStringLiteral("wifi")};
    // The answer takes this long on the program clock (0: at once).
    qint64 verzoegerungMs = 0;

    QCoro::Task<QStringList> pruefen() override
    {
        if (verzoegerungMs > 0) {
            auto warten = Zeitgeber::warten(verzoegerungMs);
            co_await warten;
        }
        co_return aktuell;
    }

    void setzen(const QStringList& neu)
    {
        aktuell = neu;
        emit geaendert(neu);
    }
};

} // namespace norvana::test
