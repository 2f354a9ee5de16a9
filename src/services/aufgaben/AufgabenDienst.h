#pragma once

#include "services/aufgaben/AufgabenLaden.h"

#include <QCoroTask>

namespace norvana {

class ApiService;

// The server side of the task screens: the joined task lists, over the REST
// client. A small value; the screens keep a copy.
class AufgabenDienst
{
public:
    // Not explicit: callers hand the screens the REST client as they always did.
    AufgabenDienst(ApiService* api) : m_api(api) {}

    // The four lists at once, joined. Never fails.
    QCoro::Task<AufgabenStand> laden() const;
    // The kinds' screens take the REST client themselves.
    ApiService* rest() const { return m_api; }

private:
    ApiService* m_api;
};

} // namespace norvana
