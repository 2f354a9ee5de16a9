#pragma once

#include "services/platform/Ordnerwahl.h"

#include <QStringList>

namespace norvana::test {

// A folder picker that answers with the folder a test set (empty: cancelled)
// and notes the titles it was opened with.
class FakeOrdnerwahl final : public Ordnerwahl
{
public:
    QString antwort;
    QStringList titel;
    QList<Startordner> ordner;

    QCoro::Task<QString> ordnerWaehlen(QString t, Startordner o) override
    {
        titel << t;
        ordner << o;
        // A copy: the coroutine's return moves from what it is given.
        co_return QString(antwort);
    }
};

} // namespace norvana::test
