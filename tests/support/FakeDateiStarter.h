#pragma once

#include "services/platform/DateiStarter.h"

#include <QStringList>

namespace norvana::test {

// Records the files that would have been handed to the system.
class FakeDateiStarter final : public DateiStarter
{
public:
    QStringList gestartet;
    bool annehmen = true;

protected:
    bool starten(const QString& pfad) override
    {
        gestartet << pfad;
        return annehmen;
    }
};

} // namespace norvana::test
