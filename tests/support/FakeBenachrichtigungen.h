#pragma once

#include "services/platform/Benachrichtigungen.h"
#include "utils/Fehler.h"

#include <QList>

namespace norvana::test {

// Records the channels and every notification instead of showing them.
class FakeBenachrichtigungen final : public Benachrichtigungen
{
public:
    QCoro::Task<> initialisieren(QList<BenachrichtigungsKanal> k) override
    {
        if (einrichtenWirft)
            throw Fehler(QStringLiteral("notifications unavailable"));
        kanaele = k;
        ++eingerichtet;
        co_return;
    }

    QCoro::Task<> zeigen(Benachrichtigung m) override
    {
        if (zeigenWirft)
            throw Fehler(QStringLiteral("notification refused"));
        gezeigt << m;
        co_return;
    }

    bool einrichtenWirft = false;
    bool zeigenWirft = false;
    int eingerichtet = 0;
    QList<BenachrichtigungsKanal> kanaele;
    QList<Benachrichtigung> gezeigt;
};

} // namespace norvana::test
