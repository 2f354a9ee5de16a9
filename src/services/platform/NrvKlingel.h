#pragma once

#include "services/platform/KlingelEntscheidung.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

// The native ring screen of the mobile builds. On the desktop the standard()
// one shows nothing, knows no decision and never signals.
class NrvKlingel : public QObject
{
    Q_OBJECT
public:
    ~NrvKlingel() override = default;

    // The decision the member took on the ring screen, if any.
    virtual QCoro::Task<std::optional<KlingelEntscheidung>> entscheidungAnsehen();
    virtual QCoro::Task<> verbergen();

    static std::unique_ptr<NrvKlingel> standard();

signals:
    // A decision was taken; entscheidungAnsehen() tells which.
    void entschieden();
};

} // namespace norvana
