#pragma once

#include "services/platform/NrvKlingel.h"
#include "utils/Fehler.h"

namespace norvana::test {

// A ring screen whose decision the test sets; entscheiden() plays the member.
class FakeNrvKlingel final : public NrvKlingel
{
public:
    QCoro::Task<std::optional<KlingelEntscheidung>> entscheidungAnsehen() override
    {
        ++angesehen;
        if (ansehenWirft)
            throw Fehler(QStringLiteral("ring screen gone"));
        co_return entscheidung;
    }

    QCoro::Task<> verbergen() override
    {
        ++verborgen;
        co_return;
    }

    void entscheiden(const QString& aktion, qint64 gespraech)
    {
        entscheidung = KlingelEntscheidung{aktion, gespraech};
        emit entschieden();
    }

    std::optional<KlingelEntscheidung> entscheidung;
    bool ansehenWirft = false;
    int angesehen = 0;
    int verborgen = 0;
};

} // namespace norvana::test
