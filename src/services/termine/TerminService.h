#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;

// Stands in for the appointment client until appointments are built: only the
// member's appointment list, which the dashboard counts.
class TerminService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 zeitLimitMs = 15000;

    static std::unique_ptr<TerminService> standard();
    explicit TerminService(ApiKern* api, QObject* parent = nullptr);

    // GET with the filter (and the dates when given), 15 s; on 401 one token
    // refresh and one more try. A body that is no JSON object gives
    // {"success": false, "message": "Invalid server response"}; transport
    // errors reach the caller.
    QCoro::Task<Json> getMyTermine(QString filter = QStringLiteral("upcoming"), std::optional<QDate> from = std::nullopt,
                                   std::optional<QDate> to = std::nullopt);

private:
    QPointer<ApiKern> m_api;
};

} // namespace norvana
