#include "services/aufgaben/AufgabenDienst.h"

#include "services/api/ApiService.h"

namespace norvana {

QCoro::Task<AufgabenStand> AufgabenDienst::laden() const
{
    if (!m_api)
        co_return AufgabenStand{};
    auto t = aufgabenLaden(*m_api);
    co_return co_await t;
}

} // namespace norvana
