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
        // A copy: GCC 12 moves from a member named in co_return.
        QStringList antwort = aktuell;
        co_return antwort;
    }

    void setzen(const QStringList& neu)
    {
        aktuell = neu;
        emit geaendert(neu);
    }
};

} // namespace norvana::test
