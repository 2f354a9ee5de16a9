#pragma once

#include "services/calls/AnrufKlingel.h"

#include <QList>

namespace norvana::test {

// Records what would have reached the ring screen; registered under AnrufKlingel.
class FakeAnrufKlingel final : public AnrufKlingel
{
public:
    struct Angebot {
        QString anruferId;
        QString anrufer;
        qint64 gespraech = 0;
        QString angebot;
        QString angebotTyp;
        bool video = false;
    };

    QCoro::Task<bool> anbieten(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                               QString angebotTyp, bool video) override
    {
        angebote << Angebot{anruferId, anrufer, gespraech, angebot, angebotTyp, video};
        co_return gezeigt;
    }

    QCoro::Task<> abraeumen() override
    {
        ++abgeraeumt;
        co_return;
    }

    QCoro::Task<> vergessen() override
    {
        ++vergessenZahl;
        co_return;
    }

    // What anbieten answers.
    bool gezeigt = false;
    QList<Angebot> angebote;
    int abgeraeumt = 0;
    int vergessenZahl = 0;
};

} // namespace norvana::test
