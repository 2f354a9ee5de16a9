#include "services/calls/AnrufVordergrund.h"

namespace norvana {

QCoro::Task<bool> AnrufVordergrund::systemfensterErlaubt()
{
    co_return false;
}

QCoro::Task<bool> AnrufVordergrund::systemfensterEinstellung()
{
    co_return false;
}

QCoro::Task<> AnrufVordergrund::systemfensterStand(QString, QString, int, qint64)
{
    co_return;
}

QCoro::Task<> AnrufVordergrund::zeigen(bool, QString, QString, QString, QString, qint64, int, QString, QString)
{
    co_return;
}

QCoro::Task<> AnrufVordergrund::verbergen()
{
    co_return;
}

} // namespace norvana
