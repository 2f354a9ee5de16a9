#include "services/signatur/SignaturPdfQuelle.h"

#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"

namespace norvana {

SignaturPdfQuelle::SignaturPdfQuelle(ApiService* api, qint64 id) : m_api(api), m_id(id) {}

QCoro::Task<std::optional<QByteArray>> SignaturPdfQuelle::laden(QString fassung) const
{
    if (!m_api)
        co_return std::nullopt;
    auto t = m_api->werkzeuge().signaturPdfLaden(m_id, std::move(fassung));
    co_return co_await t;
}

} // namespace norvana
