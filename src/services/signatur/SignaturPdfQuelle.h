#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

namespace norvana {

class ApiService;

// Where one request's PDF comes from: its versions "original" and "signiert".
class SignaturPdfQuelle
{
public:
    SignaturPdfQuelle(ApiService* api, qint64 id);

    qint64 id() const { return m_id; }
    // The bytes, or nothing when the server sent none (or the client is gone).
    QCoro::Task<std::optional<QByteArray>> laden(QString fassung) const;

private:
    QPointer<ApiService> m_api;
    qint64 m_id;
};

} // namespace norvana
