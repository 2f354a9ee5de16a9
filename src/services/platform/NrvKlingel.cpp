#include "services/platform/NrvKlingel.h"

namespace norvana {

QCoro::Task<std::optional<KlingelEntscheidung>> NrvKlingel::entscheidungAnsehen()
{
    co_return std::nullopt;
}

QCoro::Task<> NrvKlingel::verbergen()
{
    co_return;
}

QCoro::Task<bool> NrvKlingel::zeigen(QString, QString, qint64, QString, QString, bool)
{
    co_return false;
}

QCoro::Task<bool> NrvKlingel::erlaubt()
{
    co_return false;
}

QCoro::Task<bool> NrvKlingel::einstellungOeffnen()
{
    co_return false;
}

std::unique_ptr<NrvKlingel> NrvKlingel::standard()
{
    return std::make_unique<NrvKlingel>();
}

} // namespace norvana
