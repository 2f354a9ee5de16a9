#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// The global error guard.
class FehlerWaechter : public QObject
{
    Q_OBJECT
public:
    // Installs the error hooks under an engine name ("haupt" for the main window).
    static void einrichten(QString engine, bool hochladen = false);
    static QString engine() { return s_engine; }

private:
    static inline QString s_engine;
};

} // namespace norvana
