#include "services/standort/Standort.h"

namespace norvana {

std::unique_ptr<Standort> Standort::standard()
{
    return std::make_unique<Standort>();
}

QCoro::Task<std::optional<GeoPunkt>> Standort::hier()
{
    co_return std::nullopt;
}

} // namespace norvana
