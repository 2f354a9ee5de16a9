#pragma once

#include "services/platform/Schluessel.h"
#include "services/chat/SchnellantwortMitglied.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

// Counts how often and when the member used each quick reply on this device,
// so the row shows the usual ones first.
class SchnellantwortenMitgliedService
{
public:
    static inline const QString eintrag = schluessel::chatSchnellantwortenMitglied.name();

    virtual ~SchnellantwortenMitgliedService() = default;
    static std::unique_ptr<SchnellantwortenMitgliedService> standard();

    QCoro::Task<QList<SchnellantwortMitglied>> reihenfolge();
    // Most used first, then the latest use, then the declared order.
    static QList<SchnellantwortMitglied> sortiert(const std::optional<QString>& gespeichert);
    QCoro::Task<> benutzt(SchnellantwortMitglied antwort);
};

} // namespace norvana
