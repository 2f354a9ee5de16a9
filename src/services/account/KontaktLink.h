#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// Deep links of the app's URI scheme.
class KontaktLink : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<KontaktLink> standard();
    // Starts listening for deep links once.
    void starten();
};

} // namespace norvana
