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

std::unique_ptr<NrvKlingel> NrvKlingel::standard()
{
    return std::make_unique<NrvKlingel>();
}

} // namespace norvana
