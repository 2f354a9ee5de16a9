#include "services/termine/TerminService.h"
#include "models/termine/TerminWerte.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/tickets/Sendung.h"
#include "utils/Fehler.h"

#include <QUrlQuery>

namespace norvana {

namespace tw = terminwert;

namespace {

const QString terminCheckinPfad = QStringLiteral("/api/termin_checkin/mitglied.php");
const QString terminFragePfad = QStringLiteral("/api/termin_anreise/frage.php");
const QString terminWahlPfad = QStringLiteral("/api/termin_anreise/wahl.php");
const QString terminUnterwegsPfad = QStringLiteral("/api/termin_anreise/unterwegs.php");

// Exactly the JSON value true or false; anything else is neither.
std::optional<bool> terminErfolg(const Json& antwort)
{
    return json::wahrheit(antwort, "success");
}

TerminService::Aufruf terminPost(const QString& pfad, Json body)
{
    return {QByteArrayLiteral("POST"), pfad, std::move(body)};
}

} // namespace

std::unique_ptr<TerminService> TerminService::standard()
{
    return std::make_unique<TerminService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>());
}

TerminService::TerminService(ApiKern* api, DeviceKeyService* geraete, std::unique_ptr<HttpClient> client,
                             QObject* parent)
    : QObject(parent), m_api(api), m_geraete(geraete), m_client(std::move(client))
{
    // Refuses every request when the trusted roots cannot be loaded; never the system store.
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

TerminService::~TerminService()
{
    *m_lebt = false;
    m_client->close();
}

HttpKopfzeilen TerminService::_headers() const
{
    eigenerAbruf::Kopf kopf;
    kopf.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0");
    kopf.token = m_api ? m_api->token() : std::nullopt;
    std::optional<QString> schluessel = m_geraete ? m_geraete->deviceKey() : std::nullopt;
    if (schluessel && schluessel->isEmpty())
        schluessel.reset();
    kopf.geraeteSchluessel = schluessel;
    return eigenerAbruf::kopfzeilen(kopf);
}

QCoro::Task<HttpAntwort> TerminService::einmal(Aufruf aufruf, std::chrono::milliseconds zeit)
{
    HttpAnfrage anfrage;
    anfrage.methode = aufruf.methode;
    anfrage.url = ServerAdresse::endpunkt(aufruf.pfad);
    anfrage.headers = _headers();
    if (aufruf.body)
        anfrage.body = json::schreiben(*aufruf.body);
    anfrage.maxKoerper = HttpAnfrage::grenzeJson;
    auto senden = sendeGehalten(m_client, std::move(anfrage), zeit);
    co_return co_await senden;
}

QCoro::Task<HttpAntwort> TerminService::mitErneuerung(Aufruf aufruf, std::chrono::milliseconds zeit)
{
    const std::shared_ptr<bool> lebt = m_lebt;
    auto erst = einmal(aufruf, zeit);
    HttpAntwort antwort = co_await erst;
    if (!*lebt)
        throw Fehler(QStringLiteral("TerminService: closed"));
    if (antwort.status == 401 && m_api && m_api->refreshToken()) {
        QPointer<ApiKern> api = m_api;
        auto erneuern = api->refreshAccessToken();
        const bool neu = co_await erneuern;
        if (!*lebt)
            throw Fehler(QStringLiteral("TerminService: closed"));
        if (neu) {
            auto nochmal = einmal(aufruf, zeit);
            antwort = co_await nochmal;
        }
    }
    co_return antwort;
}

QCoro::Task<Json> TerminService::_withAuthRetry(Aufruf aufruf)
{
    auto senden = mitErneuerung(std::move(aufruf), zeitLimit);
    const HttpAntwort antwort = co_await senden;
    if (std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort)))
        co_return *objekt;
    co_return Json{{"success", false}, {"message", "Invalid server response"}};
}

QCoro::Task<TerminStatusPaar> TerminService::_mitStatus(Aufruf aufruf, std::chrono::milliseconds zeit)
{
    auto senden = mitErneuerung(std::move(aufruf), zeit);
    const HttpAntwort antwort = co_await senden;
    std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    co_return TerminStatusPaar{objekt ? std::move(*objekt) : Json{{"success", false}}, antwort.status};
}

QCoro::Task<TerminStatusPaar> TerminService::_checkin(QString action, qint64 terminId, std::optional<qint64> fuerUserId,
                                                      Json extra)
{
    Json body{{"action", json::s(action)}, {"termin_id", terminId}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        body[it.key()] = it.value();
    if (fuerUserId)
        body["fuer_user_id"] = *fuerUserId;
    auto senden = _mitStatus(terminPost(terminCheckinPfad, std::move(body)));
    co_return co_await senden;
}

QCoro::Task<TerminStatusPaar> TerminService::_unterwegsIch(QString action, qint64 terminId,
                                                           std::optional<qint64> teilnehmer, Json extra)
{
    Json body{{"action", json::s(action)}, {"termin_id", terminId}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        body[it.key()] = it.value();
    if (teilnehmer) {
        body["fuer_user_id"] = *teilnehmer;
        body["participant_user_id"] = *teilnehmer;
    }
    auto senden = _mitStatus(terminPost(terminUnterwegsPfad, std::move(body)));
    co_return co_await senden;
}

// ---- operations ---------------------------------------------------------------

QCoro::Task<ApiErgebnis<MeineTermine>> TerminService::termineLaden(QString filter, std::optional<QDate> from,
                                                                   std::optional<QDate> to)
{
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("filter"), filter);
    if (from) {
        abfrage.addQueryItem(QStringLiteral("from"), from->toString(Qt::ISODate).left(10));
        abfrage.addQueryItem(QStringLiteral("to"), to.value_or(*from).toString(Qt::ISODate).left(10));
    }
    auto senden = _withAuthRetry({QByteArrayLiteral("GET"),
                                  QStringLiteral("/api/termine/my_termine.php?") + abfrage.toString(QUrl::FullyEncoded),
                                  std::nullopt});
    const Json antwort = co_await senden;
    co_return ApiKern::_lesen<MeineTermine>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<Erledigt>> TerminService::respondToTermin(qint64 terminId, QString response,
                                                                  std::optional<QString> reason,
                                                                  std::optional<qint64> participantUserId)
{
    Json body{{"termin_id", terminId}, {"response", json::s(response)}};
    if (reason)
        body["reason"] = json::s(*reason);
    if (participantUserId)
        body["participant_user_id"] = *participantUserId;
    auto senden = _withAuthRetry(terminPost(QStringLiteral("/api/termine/respond.php"), std::move(body)));
    const Json antwort = co_await senden;
    co_return ApiKern::_lesen<Erledigt>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<Erledigt>> TerminService::treffpunktAntworten(qint64 terminId, int nummer, QString text,
                                                                      std::optional<qint64> participantUserId)
{
    Json body{{"action", "antworten"}, {"termin_id", terminId}, {"nummer", nummer}};
    const QString getrimmt = text.trimmed();
    if (!getrimmt.isEmpty())
        body["text"] = json::s(getrimmt);
    if (participantUserId)
        body["participant_user_id"] = *participantUserId;
    auto senden = _withAuthRetry(terminPost(QStringLiteral("/api/termin_treffpunkt/mitglied.php"), std::move(body)));
    const Json antwort = co_await senden;
    co_return ApiKern::_lesen<Erledigt>(antwort, nullptr);
}

QCoro::Task<AlleinAntwort> TerminService::alleinAntworten(qint64 terminId, int antwort, std::optional<QString> grund,
                                                          std::optional<QString> grundText)
{
    Json body{{"action", "antworten"}, {"termin_id", terminId}, {"antwort", antwort}};
    if (antwort == 2) {
        body["grund"] = grund ? Json(json::s(*grund)) : Json(nullptr);
        body["grund_text"] = grundText ? Json(json::s(*grundText)) : Json(nullptr);
    }
    try {
        auto senden = _mitStatus(terminPost(QStringLiteral("/api/termin_allein/mitglied.php"), std::move(body)));
        const TerminStatusPaar paar = co_await senden;
        co_return AlleinAntwort::ausAntwort(paar.status, paar.daten);
    } catch (const Fehler&) {
        co_return AlleinAntwort{};
    }
}

QCoro::Task<CheckinLesung> TerminService::checkinLesen(qint64 terminId, std::optional<qint64> fuerUserId)
{
    try {
        auto senden = _checkin(QStringLiteral("lesen"), terminId, fuerUserId, Json::object());
        const TerminStatusPaar paar = co_await senden;
        if (paar.status == 200 && terminErfolg(paar.daten) != false) {
            const Json* checkin = json::feld(paar.daten, "checkin");
            co_return CheckinLesung{true, checkin ? CheckinStand::ausJson(*checkin) : std::nullopt, 200};
        }
        if (paar.status >= 400 && paar.status <= 499)
            co_return CheckinLesung{true, std::nullopt, paar.status};
        co_return CheckinLesung{false, std::nullopt, paar.status};
    } catch (const Fehler&) {
        co_return CheckinLesung{};
    }
}

QCoro::Task<CheckinCodeErgebnis> TerminService::checkinCode(qint64 terminId, QString art, QDateTime jetzt,
                                                            std::optional<qint64> fuerUserId)
{
    try {
        auto senden = _checkin(QStringLiteral("code"), terminId, fuerUserId, Json{{"art", json::s(art)}});
        const TerminStatusPaar paar = co_await senden;
        if (paar.status == 200 && terminErfolg(paar.daten) != false) {
            std::optional<CheckinCode> code = CheckinCode::ausJson(paar.daten, art, jetzt);
            co_return code ? CheckinCodeErgebnis{std::move(code), 200} : CheckinCodeErgebnis{};
        }
        co_return CheckinCodeErgebnis{std::nullopt, paar.status};
    } catch (const Fehler&) {
        co_return CheckinCodeErgebnis{};
    }
}

QCoro::Task<std::optional<AnreiseOffen>> TerminService::anreiseOffen()
{
    try {
        auto senden = _mitStatus(terminPost(terminFragePfad, Json{{"action", "offen"}}));
        const TerminStatusPaar paar = co_await senden;
        if (paar.status == 200 && terminErfolg(paar.daten) == true)
            co_return AnreiseOffen::ausJson(paar.daten);
        co_return std::nullopt;
    } catch (const Fehler&) {
        co_return std::nullopt;
    }
}

namespace {

std::optional<QString> anreiseFehlerWort(const Json& antwort)
{
    return json::text(antwort, "fehler");
}

} // namespace

QCoro::Task<AnreiseLinkErgebnis<AnreiseLinkFrage>>
TerminService::anreiseLinkAntworten(qint64 terminId, std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    Json body{{"action", "antworten"}, {"termin_id", terminId}};
    if (treffpunkt)
        body["treffpunkt"] = json::s(*treffpunkt);
    if (wie)
        body["wie"] = json::s(*wie);
    try {
        auto senden = _mitStatus(terminPost(terminFragePfad, std::move(body)));
        const TerminStatusPaar paar = co_await senden;
        AnreiseLinkErgebnis<AnreiseLinkFrage> e;
        e.status = paar.status;
        e.fehler = anreiseFehlerWort(paar.daten);
        if (paar.status == 200 && terminErfolg(paar.daten) == true) {
            const Json* frage = json::feld(paar.daten, "frage");
            e.wert = frage ? AnreiseLinkFrage::ausJson(*frage) : std::nullopt;
        }
        co_return e;
    } catch (const Fehler&) {
        co_return AnreiseLinkErgebnis<AnreiseLinkFrage>{};
    }
}

QCoro::Task<AnreiseLinkErgebnis<AnreiseLinkWeg>> TerminService::anreiseLinkWeg(qint64 terminId,
                                                                               std::optional<QString> wie)
{
    Json body{{"action", "weg"}, {"termin_id", terminId}};
    if (wie)
        body["wie"] = json::s(*wie);
    try {
        auto senden = _mitStatus(terminPost(terminFragePfad, std::move(body)), wegZeitLimit);
        const TerminStatusPaar paar = co_await senden;
        AnreiseLinkErgebnis<AnreiseLinkWeg> e;
        e.status = paar.status;
        e.fehler = anreiseFehlerWort(paar.daten);
        if (paar.status == 200 && terminErfolg(paar.daten) == true)
            e.wert = AnreiseLinkWeg::ausJson(paar.daten);
        co_return e;
    } catch (const Fehler&) {
        co_return AnreiseLinkErgebnis<AnreiseLinkWeg>{};
    }
}

QCoro::Task<QMap<qint64, AnreiseFrage>> TerminService::anreiseLesen(QList<qint64> terminIds)
{
    QMap<qint64, AnreiseFrage> fragen;
    if (terminIds.isEmpty())
        co_return fragen;
    Json ids = Json::array();
    for (const qint64 id : terminIds)
        ids.push_back(id);
    auto senden = _withAuthRetry(terminPost(terminWahlPfad, Json{{"action", "lesen"}, {"termin_ids", ids}}));
    const Json antwort = co_await senden;
    const Json* anreise = json::feld(antwort, "anreise");
    if (terminErfolg(antwort) != true || !anreise || !anreise->is_object())
        co_return fragen;
    for (auto it = anreise->begin(); it != anreise->end(); ++it) {
        bool ok = false;
        const qint64 id = QString::fromStdString(it.key()).toLongLong(&ok);
        if (!ok || !it.value().is_object())
            continue;
        const Json* wie = json::feld(it.value(), "wie");
        if (std::optional<AnreiseFrage> frage = wie ? AnreiseFrage::ausJson(*wie) : std::nullopt)
            fragen.insert(id, *frage);
    }
    co_return fragen;
}

QCoro::Task<bool> TerminService::anreiseWaehlen(qint64 terminId, AnreiseArt art, bool offen,
                                                std::optional<qint64> participantUserId)
{
    Json body{
        {"action", offen ? "antworten" : "waehlen"}, {"termin_id", terminId}, {"art", "wie"}, {"nummer", art.nummer()}};
    if (participantUserId)
        body["participant_user_id"] = *participantUserId;
    auto senden = _withAuthRetry(terminPost(terminWahlPfad, std::move(body)));
    const Json antwort = co_await senden;
    co_return terminErfolg(antwort) == true;
}

QCoro::Task<AnreiseWegErgebnis> TerminService::anreiseWeg(qint64 terminId, AnreiseArt art,
                                                          std::optional<GeoPunkt> position,
                                                          std::optional<qint64> participantUserId)
{
    Json body{{"termin_id", terminId}, {"art", json::s(art.art())}};
    if (position) {
        body["lat"] = position->lat;
        body["lon"] = position->lon;
    }
    if (participantUserId)
        body["participant_user_id"] = *participantUserId;
    auto senden = _withAuthRetry(terminPost(QStringLiteral("/api/termin_anreise/weg.php"), std::move(body)));
    const Json antwort = co_await senden;
    if (terminErfolg(antwort) == true) {
        const Json* weg = json::feld(antwort, "weg");
        std::optional<AnreiseWeg> gelesen = weg ? AnreiseWeg::ausJson(*weg) : std::nullopt;
        if (gelesen)
            co_return AnreiseWegErgebnis{std::nullopt, std::move(gelesen)};
        co_return AnreiseWegErgebnis{AnreiseFehler::sonst, std::nullopt};
    }
    if (const Json* grund = json::feld(antwort, "grund"))
        co_return AnreiseWegErgebnis{anreiseFehler(grund), std::nullopt};
    const QString meldung = tw::textForm(tw::gegeben(antwort, "message"));
    if (meldung.startsWith(QLatin1String("Termin")) || meldung.startsWith(QLatin1String("You are not")))
        co_return AnreiseWegErgebnis{};
    co_return AnreiseWegErgebnis{AnreiseFehler::sonst, std::nullopt};
}

QCoro::Task<bool> TerminService::unterwegsIchAntworten(qint64 terminId, int nummer,
                                                       std::optional<qint64> participantUserId)
{
    auto senden = _unterwegsIch(QStringLiteral("antworten"), terminId, participantUserId, Json{{"nummer", nummer}});
    const TerminStatusPaar paar = co_await senden;
    co_return paar.status == 200 && terminErfolg(paar.daten) != false;
}

QCoro::Task<bool> TerminService::unterwegsIchStarten(qint64 terminId, bool freigabe,
                                                     std::optional<qint64> participantUserId)
{
    auto senden = _unterwegsIch(QStringLiteral("start"), terminId, participantUserId, Json{{"freigabe", freigabe}});
    const TerminStatusPaar paar = co_await senden;
    co_return paar.status == 200 && terminErfolg(paar.daten) != false;
}

QCoro::Task<> TerminService::unterwegsIchStop(qint64 terminId, std::optional<qint64> participantUserId)
{
    auto senden = _unterwegsIch(QStringLiteral("stop"), terminId, participantUserId, Json::object());
    co_await senden;
}

} // namespace norvana
