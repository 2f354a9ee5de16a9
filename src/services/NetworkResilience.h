#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Network change watching for the circuit breaker.
class NetworkResilience : public QObject
{
    Q_OBJECT
public:
    static QCoro::Task<> start();
};

} // namespace norvana
