#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Deep links of the app's URI scheme.
class KontaktLink : public QObject
{
    Q_OBJECT
public:
    static KontaktLink& instance();
    // Starts listening for deep links once.
    void starten();
};

} // namespace norvana
