#include "services/api/ApiKonto.h"

#include "models/account/Dokumente.h"
#include "models/FreigabeStand.h"
#include "models/account/AnmeldeAntwort.h"
#include "models/account/KontoStatus.h"
#include "models/account/KontoDaten.h"
#include "models/account/KontoProfil.h"
#include "models/account/Verwarnungen.h"
#include "utils/TypFehler.h"
#include "models/account/GeraeteAntwort.h"
#include "models/account/MitgliedProfil.h"
#include "models/account/PersoenlicheDaten.h"
#include "models/Rueckmeldung.h"
#include "services/api/ApiKern.h"

#include "services/Dienste.h"
#include "services/api/ApiServiceIntern.h"

namespace norvana {

ApiKonto::ApiKonto(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

namespace {

// The plain calls behind the typed results.
QCoro::Task<Json> checkApprovalStatus(ApiKern& kern, QString requestToken)
{
    const Json body{{"request_token", json::s(requestToken)}};
    auto t =
        kern._postJsonGewickelt(QStringLiteral("/api/auth/check_approval.php"), body, QStringLiteral("Check failed"));
    co_return co_await t;
}

QCoro::Task<Json> changeEmail(ApiKern& kern, QString mitgliedernummer, QString newEmail, QString password)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)},
                    {"password", json::s(password)},
                    {"new_email", json::s(newEmail)}};
    auto t = kern._postJson(QStringLiteral("/api/auth/change_email.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> getMyDevices(ApiKern& kern)
{
    auto t = kern._getJson(QStringLiteral("/api/auth/my_devices.php"));
    co_return co_await t;
}

QCoro::Task<Json> getMySessions(ApiKern& kern)
{
    auto t = kern._getJson(QStringLiteral("/api/auth/my_sessions.php"));
    co_return co_await t;
}

QCoro::Task<Json> revokeMySession(ApiKern& kern, qint64 sessionId)
{
    const Json body{{"session_id", sessionId}};
    auto t = kern._postJson(QStringLiteral("/api/auth/revoke_my_session.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> getMyDokumente(ApiKern& kern)
{
    auto t = kern._getJson(QStringLiteral("/api/auth/my_dokumente.php"));
    co_return co_await t;
}

QCoro::Task<Json> downloadMyDokument(ApiKern& kern, qint64 dokumentId)
{
    const Json body{{"id", dokumentId}};
    auto t = kern._postJson(QStringLiteral("/api/auth/my_dokumente_download.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> getMyVerwarnungen(ApiKern& kern)
{
    auto t = kern._getJson(QStringLiteral("/api/auth/my_verwarnungen.php"));
    co_return co_await t;
}

QCoro::Task<Json> acceptDocument(ApiKern& kern, int stufe)
{
    const Json body{{"stufe", stufe}};
    auto t = kern._postJson(QStringLiteral("/api/auth/accept_document.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> updateProfile(ApiKern& kern, ApiKonto::ProfilAenderung p)
{
    const Json body{{"mitgliedernummer", json::s(p.mitgliedernummer)},
                    {"vorname", json::s(p.vorname)},
                    {"nachname", json::s(p.nachname)},
                    {"strasse", json::s(p.strasse)},
                    {"hausnummer", json::s(p.hausnummer)},
                    {"plz", json::s(p.plz)},
                    {"ort", json::s(p.ort)},
                    {"telefon_mobil", json::s(p.telefonMobil)},
                    {"telefon_fix", json::s(p.telefonFix)}};
    auto t = kern._postJson(QStringLiteral("/api/auth/update_profile.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> requestLoginApproval(ApiKern& kern, QString mitgliedernummer,
                                       std::optional<std::chrono::milliseconds> zeitLimit)
{
    const QString deviceId = ohneLeer(Dienste::hole<LoggerService>().deviceId()).value_or(QStringLiteral("unknown"));
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}, {"device_id", json::s(deviceId)}};
    auto t = kern._postJsonGewickelt(QStringLiteral("/api/auth/login_request.php"), body,
                                     QStringLiteral("Request failed"), zeitLimit);
    co_return co_await t;
}

QCoro::Task<Json> getAccountStatus(ApiKern& kern, QString mitgliedernummer)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}};
    auto t = kern._postJson(QStringLiteral("/api/auth/account_status.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> profilHolen(ApiKern& kern, QString mitgliedernummer)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}};
    auto t = kern._postJson(QStringLiteral("/api/auth/get_profile.php"), body);
    co_return co_await t;
}

} // namespace

QCoro::Task<ApiErgebnis<KontoProfil>> ApiKonto::getProfile(QString mitgliedernummer)
{
    auto t = profilHolen(m_kern, std::move(mitgliedernummer));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<KontoProfil>(antwort, nullptr);
}

// ---- typed results ------------------------------------------------------------

QCoro::Task<ApiErgebnis<AnmeldeAntwort>>
ApiKonto::anmeldungAnfordern(QString mitgliedernummer, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto t = requestLoginApproval(m_kern, std::move(mitgliedernummer), zeitLimit);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<AnmeldeAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<KontoStatus>> ApiKonto::kontoStatus(QString mitgliedernummer)
{
    auto t = getAccountStatus(m_kern, std::move(mitgliedernummer));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<KontoStatus>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<FreigabeStand>> ApiKonto::freigabeStand(QString requestToken)
{
    auto t = checkApprovalStatus(m_kern, std::move(requestToken));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<FreigabeStand>(antwort);
}

QCoro::Task<ApiErgebnis<GeraeteAntwort>> ApiKonto::meineSitzungen()
{
    auto t = getMySessions(m_kern);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<GeraeteAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<GeraeteAntwort>> ApiKonto::meineGeraete()
{
    auto t = getMyDevices(m_kern);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<GeraeteAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<Rueckmeldung>> ApiKonto::sitzungBeenden(qint64 sessionId)
{
    auto t = revokeMySession(m_kern, sessionId);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<Rueckmeldung>(antwort);
}

QCoro::Task<ApiErgebnis<PersoenlicheDaten>> ApiKonto::persoenlicheDaten(QString mitgliedernummer)
{
    auto t = profilHolen(m_kern, std::move(mitgliedernummer));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<PersoenlicheDaten>(antwort);
}

QCoro::Task<ApiErgebnis<MitgliedProfil>> ApiKonto::mitgliedProfil(QString mitgliedernummer)
{
    auto t = profilHolen(m_kern, std::move(mitgliedernummer));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<MitgliedProfil>(antwort);
}

QCoro::Task<ApiErgebnis<Rueckmeldung>> ApiKonto::profilSpeichern(ProfilAenderung profil)
{
    auto t = updateProfile(m_kern, std::move(profil));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<Rueckmeldung>(antwort);
}

QCoro::Task<ApiErgebnis<Rueckmeldung>> ApiKonto::dokumentAnnehmen(int stufe)
{
    auto t = acceptDocument(m_kern, stufe);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<Rueckmeldung>(antwort);
}

namespace {

// The record of a reply read whole (or, with umschlag, behind a "success"
// that must be true); a reply of another JSON type than an object, or one
// the record refuses, is falscherTyp.
template <typename T>
QCoro::Task<ApiErgebnis<T>> ganzGelesen(QCoro::Task<Json> anfrage, bool umschlag = false)
{
    std::optional<Json> antwort;
    try {
        antwort = co_await anfrage;
    } catch (const TypFehler&) {
        co_return ApiErgebnis<T>::fehlschlag(ApiFehlerArt::falscherTyp);
    }
    co_return umschlag ? ApiKern::_lesen<T>(*antwort, nullptr) : ApiKern::_lesenGanz<T>(*antwort);
}

} // namespace

QCoro::Task<ApiErgebnis<KontoDaten>> ApiKonto::kontoDaten(QString mitgliedernummer)
{
    auto t = ganzGelesen<KontoDaten>(profilHolen(m_kern, std::move(mitgliedernummer)), true);
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Rueckmeldung>> ApiKonto::emailAendern(QString mitgliedernummer, QString newEmail,
                                                              QString password)
{
    auto t = ganzGelesen<Rueckmeldung>(
        changeEmail(m_kern, std::move(mitgliedernummer), std::move(newEmail), std::move(password)));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Verwarnungen>> ApiKonto::verwarnungen()
{
    auto t = ganzGelesen<Verwarnungen>(getMyVerwarnungen(m_kern));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Dokumente>> ApiKonto::dokumente()
{
    auto t = ganzGelesen<Dokumente>(getMyDokumente(m_kern));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<DokumentDatei>> ApiKonto::dokumentLaden(qint64 dokumentId)
{
    auto t = ganzGelesen<DokumentDatei>(downloadMyDokument(m_kern, dokumentId));
    co_return co_await t;
}

} // namespace norvana
