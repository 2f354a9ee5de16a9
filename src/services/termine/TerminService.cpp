#include "services/termine/TerminService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "utils/Fehler.h"

#include <QUrlQuery>
#include <chrono>

namespace norvana {

std::unique_ptr<TerminService> TerminService::standard()
{
    return std::make_unique<TerminService>(&Dienste::hole<ApiService>());
}

TerminService::TerminService(ApiKern* api, QObject* parent) : QObject(parent), m_api(api) {}

QCoro::Task<Json> TerminService::getMyTermine(QString filter, std::optional<QDate> from, std::optional<QDate> to)
{
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("filter"), filter);
    if (from)
        abfrage.addQueryItem(QStringLiteral("from"), from->toString(Qt::ISODate));
    if (to)
        abfrage.addQueryItem(QStringLiteral("to"), to->toString(Qt::ISODate));
    const QString pfad =
        QStringLiteral("/api/termine/my_termine.php?") + abfrage.toString(QUrl::FullyEncoded);

    QPointer<ApiKern> api = m_api;
    if (!api)
        throw Fehler(QStringLiteral("TerminService: no client"));
    auto erst = api->_get(pfad, std::chrono::milliseconds(zeitLimitMs));
    HttpAntwort antwort = co_await erst;
    if (antwort.status == 401 && api) {
        auto erneuern = api->refreshAccessToken();
        const bool neu = co_await erneuern;
        if (neu && api) {
            auto nochmal = api->_get(pfad, std::chrono::milliseconds(zeitLimitMs));
            antwort = co_await nochmal;
        }
    }
    if (std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort)))
        co_return *objekt;
    co_return Json{{"success", false}, {"message", "Invalid server response"}};
}

} // namespace norvana
