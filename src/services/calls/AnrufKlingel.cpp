#include "services/calls/AnrufKlingel.h"

namespace norvana {

std::unique_ptr<AnrufKlingel> AnrufKlingel::standard()
{
    return std::make_unique<AnrufKlingel>();
}

QCoro::Task<bool> AnrufKlingel::anbieten(QString, QString, qint64, QString, QString, bool)
{
    co_return false;
}

QCoro::Task<> AnrufKlingel::abraeumen()
{
    co_return;
}

QCoro::Task<> AnrufKlingel::vergessen()
{
    co_return;
}

} // namespace norvana
