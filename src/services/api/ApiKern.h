#pragma once

#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAnfrage.h"
#include "services/network/HttpAntwort.h"
#include "utils/Fehler.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class AnfrageBeobachter;
class CircuitBreaker;
class DeviceKeyService;
class HttpClient;
class ResilientHttpClient;
class VerbindungsBeobachter;
class Zeitgeber;

// A file chosen for upload is larger than its endpoint takes; nothing was sent.
class DateiZuGross : public Fehler
{
public:
    DateiZuGross(qint64 groesse, qint64 grenze);
    qint64 groesse() const { return m_groesse; }
    qint64 grenze() const { return m_grenze; }

private:
    qint64 m_groesse;
    qint64 m_grenze;
};

// A reply the JSON helpers below read as an object. Only the endpoint
// families look into it, through the typed readers (_lesen, _lesenGanz),
// which take it as Json.
struct JsonObjekt
{
    Json objekt;

    operator Json() const& { return objekt; }
    operator Json() && { return std::move(objekt); }
};

// The shared core of the one REST client of the association's server: tokens,
// headers, reply handling. Every request runs through one ResilientHttpClient
// (counted, inside the circuit breaker; while the breaker is open a request
// throws CircuitBreakerOpenException at once).
//
// Method kinds:
// - wrapped: never throws; a failure is logged and answered with a fixed
//   failure map {"success": false, "message": ...};
// - plain: transport errors, time-outs, CircuitBreakerOpenException,
//   FormatFehler (reply is no JSON) and TypFehler (reply is no JSON object)
//   reach the caller; screens turn them into a sentence with
//   getUserFriendlyError (services/network/ErrorHelpers.h).
// The HTTP status is not looked at unless a method says so. Nothing here
// repeats a request or reacts to 401 by itself.
class ApiKern : public QObject
{
    Q_OBJECT
public:
    // inner: default a pinned client with default time-outs; breaker: default
    // the process's one breaker; devices: default Dienste::hole<DeviceKeyService>();
    // zaehler and netz hear of the requests (see ResilientHttpClient).
    // Secure storage is Plattform's.
    explicit ApiKern(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr,
                     DeviceKeyService* devices = nullptr, AnfrageBeobachter* zaehler = nullptr,
                     VerbindungsBeobachter* netz = nullptr, QObject* parent = nullptr);
    ~ApiKern() override;

    // ---- tokens -------------------------------------------------------------

    // The access token for "Authorization: Bearer ..."; services that build
    // their own requests read it directly.
    const std::optional<QString>& token() const { return m_token; }
    // Never the empty text: an empty refresh token counts as none.
    const std::optional<QString>& refreshToken() const { return m_refreshToken; }

    // Start-up step "ApiService.initialize": device check, stored tokens, one
    // refresh, the refresh timer. false only when the device check failed.
    QCoro::Task<bool> initialize();
    // Reads schluessel::accessToken and refreshToken from secure storage.
    QCoro::Task<> loadTokens();
    // After sign-in; an empty refreshToken stores none. Restarts the timer.
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken, QString mitgliedernummer);
    // Deletes both stored tokens and stops the refresh timer; tells
    // tokensGeloescht() (the member is signed out).
    QCoro::Task<> clearTokens();
    // Single flight: callers during a running refresh share its answer.
    // true only when a new access token was stored. Never throws, never logs.
    QCoro::Task<bool> refreshAccessToken();
    // One request to "/api/auth/refresh.php"; 401/403 clear the tokens.
    QCoro::Task<bool> _performRefresh();
    // (Re)starts the periodic refresh every 3000 s.
    void _startTokenRefreshTimer();
    bool refreshTimerLaeuft() const;

    static constexpr std::chrono::seconds refreshPeriode{3000};

    // ---- shared request helpers -------------------------------------------

    // "Content-Type", "User-Agent", then "X-Device-Key" and "Authorization"
    // while known; built anew for each request.
    HttpKopfzeilen _headers() const;
    // The headers of multipart uploads: "User-Agent", "Authorization",
    // "X-Device-Key" (the last two while known); no content type.
    HttpKopfzeilen _multipartHeaders() const;

    // A JSON object, or nothing for any other JSON value or a text that is no
    // JSON.
    static std::optional<Json> _jsonObjekt(const QString& text);
    // The reply body decoded with the charset its Content-Type names; UTF-8 for
    // application/json without one, ISO-8859-1 for other types without one.
    static QString _antwortText(const HttpAntwort& antwort);
    // The reply text as a JSON object; FormatFehler when it is no JSON,
    // TypFehler when it is another JSON value.
    static Json _objektAusAntwort(const HttpAntwort& antwort);

    // ---- typed replies ------------------------------------------------------

    // The reply envelope, read in this one place: "success" must be JSON
    // true, else abgelehnt with the reply's "message"; the record sits under
    // datenFeld ("data" unless the endpoint names another key; nullptr: the
    // reply itself), missing or null gives ohneDaten. A reply that is no object is falscherTyp.
    struct Umschlag
    {
        std::optional<ApiFehlerArt> fehler;
        QString meldung;
        const Json* daten = nullptr;
    };
    static Umschlag _umschlag(const Json& antwort, const char* datenFeld);

    // The record T::ausJson reads from the envelope's data; a record it
    // refuses is falscherTyp.
    template <typename T>
    static ApiErgebnis<T> _lesen(const Json& antwort, const char* datenFeld = "data")
    {
        const Umschlag u = _umschlag(antwort, datenFeld);
        if (u.fehler)
            return ApiErgebnis<T>::fehlschlag(*u.fehler, u.meldung);
        return _gelesen<T>(T::ausJson(*u.daten), u.meldung);
    }
    // For records that read the whole reply themselves, "success" included
    // (a "no" with its message is then a record, not a failure): only a reply
    // that is no object, or one the record refuses, is falscherTyp.
    template <typename T>
    static ApiErgebnis<T> _lesenGanz(const Json& antwort)
    {
        if (!antwort.is_object())
            return ApiErgebnis<T>::fehlschlag(ApiFehlerArt::falscherTyp);
        return _gelesen<T>(T::ausJson(antwort), json::alsText(antwort, "message").value_or(QString()));
    }

    // Raw calls with the standard headers: any status is an answer.
    // pfad is the endpoint path ("/api/auth/x.php", may carry a query).
    QCoro::Task<HttpAntwort> _get(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<HttpAntwort> _post(QString pfad, Json body,
                                   std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // Plain JSON calls: the reply must be a JSON object.
    QCoro::Task<JsonObjekt> _getJson(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<JsonObjekt> _postJson(QString pfad, Json body,
                                      std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // Wrapped JSON calls: any failure is logged at level error under "API" and
    // answered with {"success": false, "message": fehlerMeldung}.
    QCoro::Task<JsonObjekt> _getJsonGewickelt(QString pfad, QString fehlerMeldung,
                                              std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<JsonObjekt> _postJsonGewickelt(QString pfad, Json body, QString fehlerMeldung,
                                               std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);

    // One file part of a multipart upload: field name, local path and the
    // largest size the endpoint takes (0: any).
    struct DateiTeil
    {
        QString feld;
        QString pfad;
        qint64 hoechstens = 0;
    };
    // multipart/form-data POST: text fields first, in the given order, then
    // the files (file name = last path segment, application/octet-stream),
    // streamed from disk as the request goes out. zeitLimit covers sending and
    // the reply's head; its body keeps a JSON reply's limits. Exceptions rise; a
    // file above its limit is a DateiZuGross before anything is read or sent,
    // a file that cannot be read is a Fehler.
    QCoro::Task<HttpAntwort> _multipartPost(QString pfad, QList<QPair<QString, QString>> felder,
                                            QList<DateiTeil> dateien, std::chrono::milliseconds zeitLimit);
    // A document: GET with the standard headers, 60 s for the reply's head,
    // then the body at the download's minimum rate (HttpAnfrage::mindestBytes),
    // up to HttpAnfrage::grenzePdf; any status is an answer. Exceptions rise.
    QCoro::Task<HttpAntwort> _herunterladen(QString pfad);
    // The body of _herunterladen when it is a PDF (status 200, at least 5
    // bytes, starting "%PDF"), else nothing.
    QCoro::Task<std::optional<QByteArray>> _pdfLaden(QString pfad);
    static bool _istPdf(int status, const QByteArray& body);
    static constexpr std::chrono::seconds pdfZeitLimit{60};

signals:
    // Both tokens were forgotten: signed out, or the server refused them.
    void tokensGeloescht();

private:
    template <typename T, typename W>
    static ApiErgebnis<T> _gelesen(W wert, const QString& meldung)
    {
        if constexpr (requires { wert.has_value(); }) {
            if (!wert)
                return ApiErgebnis<T>::fehlschlag(ApiFehlerArt::falscherTyp, meldung);
            return ApiErgebnis<T>::gut(std::move(*wert), meldung);
        } else {
            return ApiErgebnis<T>::gut(std::move(wert), meldung);
        }
    }

    // The families reach the transport and the device key directly.
    friend class ApiAufgaben;
    friend class ApiBerichte;
    friend class ApiChat;
    friend class ApiKonto;
    friend class ApiMitglied;
    friend class ApiWerkzeuge;

    QCoro::Task<bool> refreshLaufenLassen();

    std::optional<QString> m_token;
    std::optional<QString> m_refreshToken;
    std::unique_ptr<ResilientHttpClient> m_client;
    DeviceKeyService* m_devices = nullptr;
    Zeitgeber* m_refreshTimer = nullptr;
    struct LaufenderRefresh;
    std::shared_ptr<LaufenderRefresh> m_laufenderRefresh;
};

} // namespace norvana
