#pragma once

#include "services/platform/KlingelEntscheidung.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

// The association's ring plug-in: the native ring screen of the mobile
// builds. On the desktop the standard() one shows nothing, is never allowed,
// knows no decision and never signals; every call completes at once.
class NrvKlingel : public QObject
{
    Q_OBJECT
public:
    ~NrvKlingel() override = default;

    // The decision the member took on the ring screen, if any.
    virtual QCoro::Task<std::optional<KlingelEntscheidung>> entscheidungAnsehen();
    virtual QCoro::Task<> verbergen();
    // true when the ring screen was shown.
    virtual QCoro::Task<bool> zeigen(QString ablehnen, QString annehmen, qint64 gespraech, QString anrufer,
                                     QString titel, bool video);
    // May the ring screen show over the lock screen.
    virtual QCoro::Task<bool> erlaubt();
    // Opens the system setting of that permission; false when that failed.
    virtual QCoro::Task<bool> einstellungOeffnen();

    static std::unique_ptr<NrvKlingel> standard();

signals:
    // A decision was taken; entscheidungAnsehen() tells which.
    void entschieden();
};

} // namespace norvana
