#include "services/AnrufKlingel.h"

namespace norvana {

namespace {
} // namespace

std::unique_ptr<AnrufKlingel> AnrufKlingel::standard()
{
    return std::unique_ptr<AnrufKlingel>(new AnrufKlingel);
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
