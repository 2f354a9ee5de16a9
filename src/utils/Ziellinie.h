#pragma once

#include <QObject>

namespace norvana::detail {

// Signals the end of a raced step (the action or its budget, whichever is first).
class Ziellinie : public QObject
{
    Q_OBJECT
signals:
    void erreicht();
};

} // namespace norvana::detail
