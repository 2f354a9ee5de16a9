#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Watches power source and transport medium for the energy factor.
class EnergiepolitikWaechter : public QObject
{
    Q_OBJECT
public:
    static EnergiepolitikWaechter& instance();
    QCoro::Task<> starten();
};

} // namespace norvana
