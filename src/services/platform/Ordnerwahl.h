#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// The system's folder picker. The implementation lives with the widgets;
// its standard() is defined there.
class Ordnerwahl
{
public:
    virtual ~Ordnerwahl() = default;
    static std::unique_ptr<Ordnerwahl> standard();

    // The chosen folder's path; empty when the member cancelled.
    virtual QCoro::Task<QString> ordnerWaehlen(QString titel) = 0;
};

} // namespace norvana
