#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// The one REST client of the association's server.
class ApiService : public QObject
{
    Q_OBJECT
public:
    static ApiService& instance();
    // Device check, stored tokens, one refresh, the refresh timer.
    QCoro::Task<bool> initialize();
};

} // namespace norvana
