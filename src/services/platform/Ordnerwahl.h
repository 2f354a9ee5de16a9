#pragma once

#include "services/platform/BekannteOrdner.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// The system's folder picker, over the screen that asked, opening in the
// folder given. The implementation lives with the widgets; its standard() is
// defined there.
class Ordnerwahl
{
public:
    virtual ~Ordnerwahl() = default;
    static std::unique_ptr<Ordnerwahl> standard();

    // The chosen folder's path; empty when the member cancelled.
    virtual QCoro::Task<QString> ordnerWaehlen(QString titel, Startordner ordner) = 0;
};

} // namespace norvana
