#pragma once

#include "services/platform/Benachrichtigung.h"
#include "services/platform/BenachrichtigungsKanal.h"

#include <QCoroTask>
#include <QList>
#include <memory>

namespace norvana {

// The system notifications of the mobile background engine. The desktop
// build never runs that engine: its standard() drops everything.
class Benachrichtigungen
{
public:
    virtual ~Benachrichtigungen() = default;

    // Creates the channels (existing ones stay as the member set them).
    // Throws Fehler when the system offers no notifications.
    virtual QCoro::Task<> initialisieren(QList<BenachrichtigungsKanal> kanaele) = 0;
    // Throws Fehler when the system refuses it.
    virtual QCoro::Task<> zeigen(Benachrichtigung meldung) = 0;

    static std::unique_ptr<Benachrichtigungen> standard();
};

} // namespace norvana
