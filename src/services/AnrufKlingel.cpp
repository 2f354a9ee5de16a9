#include "services/AnrufKlingel.h"

namespace norvana {

namespace {
AnrufKlingel* g_ersatz = nullptr;
} // namespace

AnrufKlingel& AnrufKlingel::instance()
{
    static AnrufKlingel klingel;
    return g_ersatz ? *g_ersatz : klingel;
}

void AnrufKlingel::ersetzen(AnrufKlingel* klingel)
{
    g_ersatz = klingel;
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
