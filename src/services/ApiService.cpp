#include "services/ApiService.h"

#include "services/DeviceKeyService.h"
#include "services/HttpClient.h"
#include "services/ResilientHttpClient.h"
#include "utils/Zeitgeber.h"

namespace norvana {

// Stand-in bodies: the declarations are final, the behaviour follows.

struct ApiService::LaufenderRefresh
{
};

namespace {
Json fehlschlag(const char* meldung)
{
    return Json{{"success", false}, {"message", meldung}};
}
} // namespace

ApiService& ApiService::instance()
{
    static ApiService* dienst = new ApiService;
    return *dienst;
}

ApiService::ApiService(std::unique_ptr<HttpClient>, CircuitBreaker*, DeviceKeyService* devices, QObject* parent)
    : QObject(parent), m_devices(devices)
{
}

ApiService::~ApiService() = default;

QCoro::Task<bool> ApiService::initialize() { co_return false; }
QCoro::Task<> ApiService::loadTokens() { co_return; }
QCoro::Task<> ApiService::saveTokens(QString, QString, QString) { co_return; }
QCoro::Task<> ApiService::clearTokens() { co_return; }
QCoro::Task<bool> ApiService::refreshAccessToken() { co_return false; }
QCoro::Task<bool> ApiService::_performRefresh() { co_return false; }
QCoro::Task<bool> ApiService::refreshLaufenLassen() { co_return false; }
void ApiService::_startTokenRefreshTimer() {}
bool ApiService::refreshTimerLaeuft() const { return false; }

HttpKopfzeilen ApiService::_headers() const { return {}; }
HttpKopfzeilen ApiService::_multipartHeaders() const { return {}; }
std::optional<Json> ApiService::_jsonObjekt(const QString&) { return std::nullopt; }
QString ApiService::_antwortText(const HttpAntwort&) { return {}; }
Json ApiService::_objektAusAntwort(const HttpAntwort&) { return Json::object(); }

QCoro::Task<HttpAntwort> ApiService::_get(QString, std::optional<std::chrono::milliseconds>) { co_return HttpAntwort{}; }
QCoro::Task<HttpAntwort> ApiService::_post(QString, Json, std::optional<std::chrono::milliseconds>)
{
    co_return HttpAntwort{};
}
QCoro::Task<Json> ApiService::_getJson(QString, std::optional<std::chrono::milliseconds>) { co_return Json::object(); }
QCoro::Task<Json> ApiService::_postJson(QString, Json, std::optional<std::chrono::milliseconds>)
{
    co_return Json::object();
}
QCoro::Task<Json> ApiService::_getJsonGewickelt(QString, QString meldung, std::optional<std::chrono::milliseconds>)
{
    co_return Json{{"success", false}, {"message", meldung.toStdString()}};
}
QCoro::Task<Json> ApiService::_postJsonGewickelt(QString, Json, QString meldung,
                                                 std::optional<std::chrono::milliseconds>)
{
    co_return Json{{"success", false}, {"message", meldung.toStdString()}};
}
QCoro::Task<HttpAntwort> ApiService::_multipartPost(QString, QList<QPair<QString, QString>>, QList<DateiTeil>,
                                                    std::chrono::milliseconds)
{
    co_return HttpAntwort{};
}
QCoro::Task<std::optional<QByteArray>> ApiService::_pdfLaden(QString) { co_return std::nullopt; }
bool ApiService::_istPdf(int, const QByteArray&) { return false; }

QCoro::Task<Json> ApiService::requestLoginApproval(QString) { co_return fehlschlag("Request failed"); }
QCoro::Task<Json> ApiService::checkApprovalStatus(QString) { co_return fehlschlag("Check failed"); }
QCoro::Task<Json> ApiService::getAccountStatus(QString) { co_return Json::object(); }
QCoro::Task<Json> ApiService::getProfile(QString) { co_return Json::object(); }
QCoro::Task<Json> ApiService::updateProfile(ProfilAenderung) { co_return Json::object(); }
QCoro::Task<Json> ApiService::changeEmail(QString, QString, QString) { co_return Json::object(); }
QCoro::Task<Json> ApiService::getMyDevices() { co_return Json::object(); }
QCoro::Task<Json> ApiService::getMySessions() { co_return Json::object(); }
QCoro::Task<Json> ApiService::revokeMySession(qint64) { co_return Json::object(); }
QCoro::Task<Json> ApiService::getMyDokumente() { co_return Json::object(); }
QCoro::Task<Json> ApiService::downloadMyDokument(qint64) { co_return Json::object(); }
QCoro::Task<Json> ApiService::getMyVerwarnungen() { co_return Json::object(); }
QCoro::Task<Json> ApiService::acceptDocument(int) { co_return Json::object(); }
QCoro::Task<Json> ApiService::sendHeartbeat(QString, std::optional<QString>, std::optional<int>, std::optional<QString>)
{
    co_return Json::object();
}

QCoro::Task<Json> ApiService::pushLogs(QString, Json, QString, QString, QString)
{
    co_return fehlschlag("Push logs failed");
}

} // namespace norvana
