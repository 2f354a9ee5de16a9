#pragma once

#include "services/HttpAnfrage.h"
#include "services/HttpAntwort.h"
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

class ApiChat;
class CircuitBreaker;
class DeviceKeyService;
class HttpClient;
class ResilientHttpClient;
class Zeitgeber;

// The one REST client of the association's server. Every request runs through
// one ResilientHttpClient (counted, inside the circuit breaker; while the
// breaker is open a request throws CircuitBreakerOpenException at once).
//
// Method kinds:
// - wrapped: never throws; a failure is logged and answered with a fixed
//   failure map {"success": false, "message": ...};
// - plain: transport errors, time-outs, CircuitBreakerOpenException,
//   FormatFehler (reply is no JSON) and TypFehler (reply is no JSON object)
//   reach the caller; screens turn them into a sentence with
//   getUserFriendlyError (utils/ErrorHelpers.h).
// The HTTP status is not looked at unless a method says so. Nothing here
// repeats a request or reacts to 401 by itself.
class ApiService : public QObject
{
    Q_OBJECT
public:
    static ApiService& instance();
    // Tests make their own. inner: default a pinned client with default
    // time-outs; breaker: default the process's one breaker; devices: default
    // DeviceKeyService::instance(). Secure storage is Plattform's.
    explicit ApiService(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr,
                        DeviceKeyService* devices = nullptr, QObject* parent = nullptr);
    ~ApiService() override;

    // ---- tokens -------------------------------------------------------------

    // The access token for "Authorization: Bearer ..."; services that build
    // their own requests read it directly.
    const std::optional<QString>& token() const { return m_token; }
    // Never the empty text: an empty refresh token counts as none.
    const std::optional<QString>& refreshToken() const { return m_refreshToken; }

    // Start-up step "ApiService.initialize": device check, stored tokens, one
    // refresh, the refresh timer. false only when the device check failed.
    QCoro::Task<bool> initialize();
    // Reads "access_token" and "refresh_token" from secure storage.
    QCoro::Task<> loadTokens();
    // After sign-in; an empty refreshToken stores none. Restarts the timer.
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken, QString mitgliedernummer);
    // Deletes both stored tokens and stops the refresh timer.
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

    // Raw calls with the standard headers: any status is an answer.
    // pfad is the endpoint path ("/api/auth/x.php", may carry a query).
    QCoro::Task<HttpAntwort> _get(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<HttpAntwort> _post(QString pfad, Json body,
                                   std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // Plain JSON calls: the reply must be a JSON object.
    QCoro::Task<Json> _getJson(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<Json> _postJson(QString pfad, Json body,
                                std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // Wrapped JSON calls: any failure is logged at level error under "API" and
    // answered with {"success": false, "message": fehlerMeldung}.
    QCoro::Task<Json> _getJsonGewickelt(QString pfad, QString fehlerMeldung,
                                        std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    QCoro::Task<Json> _postJsonGewickelt(QString pfad, Json body, QString fehlerMeldung,
                                         std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);

    // One file part of a multipart upload: field name and local path.
    struct DateiTeil
    {
        QString feld;
        QString pfad;
    };
    // multipart/form-data POST: text fields first, in the given order, then
    // the files (file name = last path segment, application/octet-stream).
    // zeitLimit covers sending and the reply's head; the body is read without
    // a limit. Exceptions rise; a file that cannot be read is a Fehler.
    QCoro::Task<HttpAntwort> _multipartPost(QString pfad, QList<QPair<QString, QString>> felder,
                                            QList<DateiTeil> dateien, std::chrono::milliseconds zeitLimit);
    // GET with the standard headers, 60 s; the body when it is a PDF (status
    // 200, at least 5 bytes, starting "%PDF"), else nothing. Exceptions rise.
    QCoro::Task<std::optional<QByteArray>> _pdfLaden(QString pfad);
    static bool _istPdf(int status, const QByteArray& body);
    static constexpr std::chrono::seconds pdfZeitLimit{60};

    // ---- sign-in, account and sessions -------------------------------------

    // Wrapped: {"success": false, "message": "Request failed"} on failure.
    QCoro::Task<Json> requestLoginApproval(QString mitgliedernummer);
    // Wrapped: {"success": false, "message": "Check failed"} on failure.
    QCoro::Task<Json> checkApprovalStatus(QString requestToken);
    // The rest are plain calls.
    QCoro::Task<Json> getAccountStatus(QString mitgliedernummer);
    QCoro::Task<Json> getProfile(QString mitgliedernummer);

    struct ProfilAenderung
    {
        QString mitgliedernummer;
        QString vorname;
        QString nachname;
        QString strasse;
        QString hausnummer;
        QString plz;
        QString ort;
        QString telefonMobil;
        QString telefonFix;
    };
    QCoro::Task<Json> updateProfile(ProfilAenderung profil);
    QCoro::Task<Json> changeEmail(QString mitgliedernummer, QString newEmail, QString password);
    QCoro::Task<Json> getMyDevices();
    QCoro::Task<Json> getMySessions();
    QCoro::Task<Json> revokeMySession(qint64 sessionId);
    QCoro::Task<Json> getMyDokumente();
    QCoro::Task<Json> downloadMyDokument(qint64 dokumentId);
    QCoro::Task<Json> getMyVerwarnungen();
    QCoro::Task<Json> acceptDocument(int stufe);
    // Optional values are left out of the body when not given.
    QCoro::Task<Json> sendHeartbeat(QString mitgliedernummer, std::optional<QString> connectionType = std::nullopt,
                                    std::optional<int> latencyMs = std::nullopt,
                                    std::optional<QString> networkQuality = std::nullopt);

    // ---- reports ------------------------------------------------------------

    // Wrapped: {"success": false, "message": "Push logs failed"} on failure.
    QCoro::Task<Json> pushLogs(QString deviceId, Json logs, QString machineName, QString mitgliedernummer,
                               QString platform);

    ApiChat& chat() { return *m_chat; }

private:
    friend class ApiChat;
    std::unique_ptr<ApiChat> m_chat;
    QCoro::Task<bool> refreshLaufenLassen();

    std::optional<QString> m_token;
    std::optional<QString> m_refreshToken;
    std::unique_ptr<ResilientHttpClient> _client;
    DeviceKeyService* m_devices = nullptr;
    Zeitgeber* m_refreshTimer = nullptr;
    struct LaufenderRefresh;
    std::shared_ptr<LaufenderRefresh> m_laufenderRefresh;

    // ======== membership record and verification (ApiServiceMitglied.cpp) ========
public:
    // The texts of the personal-data stage; the three optional ones may be absent.
    struct PersoenlicheDaten
    {
        QString vorname;
        QString nachname;
        QString strasse;
        QString hausnummer;
        QString plz;
        QString ort;
        QString vorname2;
        QString vorname3;
        QString land;
        QString telefonMobil;
        QString telefonFix;
        QString geburtsname;
        QString email;
        QString geburtsdatum;
        QString geburtsort;
        std::optional<QString> geschlecht;
        std::optional<QString> familienstand;
        QString staatsangehoerigkeit;
        std::optional<QString> aufenthaltsstatus;
        QString muttersprache;
    };
    // Always the first eleven; the others only when not empty.
    static Json personalDataBody(const PersoenlicheDaten& daten);
    static Json mitgliedsartBody(const QString& mitgliedsart);

    // Plain calls.
    QCoro::Task<Json> getMyVerifizierung();
    QCoro::Task<Json> updatePersonalData(PersoenlicheDaten daten);
    QCoro::Task<Json> updateMitgliedsart(QString mitgliedsart);
    QCoro::Task<Json> updateFinanzielleSituation(QString situation);
    QCoro::Task<Json> updateZahlungsdaten(QString zahlungsmethode, std::optional<int> zahlungstag = std::nullopt);
    QCoro::Task<Json> updateMitgliedschaftsbeginn(std::optional<QString> datum, QString option);
    QCoro::Task<Json> kontaktStatus();
    // neu is sent trimmed, and only when something is left.
    QCoro::Task<Json> kontaktCodeAnfordern(QString kanal, std::optional<QString> neu = std::nullopt);
    QCoro::Task<Json> kontaktCodePruefen(QString code, QString kanal);
    // Never fails: the list when the reply is sound, else an empty list.
    QCoro::Task<QList<Json>> getStaatsangehoerigkeiten();
    // 30 s; {"success": false} for a status other than 200 or a reply that is
    // no object; {"success": false, "message": "Mitgliedschaft stand failed"} on errors.
    QCoro::Task<Json> getMitgliedschaftStand();
    // Exit calls, 30 s: the reply object with "http_status" added, or
    // {"success": false, "http_status": status}; failure maps on errors.
    QCoro::Task<Json> getAustrittStatus();
    QCoro::Task<Json> austrittErklaeren(QString art);
    QCoro::Task<Json> austrittZuruecknehmen();
    // Fee, 30 s, wrapped: {"success": false, "message": "Beitrag failed"}.
    QCoro::Task<Json> getBeitrag();
    QCoro::Task<Json> setZahlungstag(int tag);

private:
    QCoro::Task<Json> _postAustritt(QString datei, Json body);
    static Json _austrittAntwort(const HttpAntwort& antwort);
    QCoro::Task<Json> _postBeitrag(Json body);

    // ======== tasks and staff requests (ApiServiceAufgaben.cpp) ========
public:
    // The exemption application's PDF, or the server's error word.
    struct BefreiungPdf
    {
        std::optional<QByteArray> bytes;
        std::optional<QString> fehler;
    };

    // Every call here is wrapped: a reply that is no object answers
    // {"success": false, "message": "Unerwartete Antwort"}, a failure the
    // endpoint's failure map (logged as a warning naming only the error's type).
    QCoro::Task<Json> aufgabenListe();
    QCoro::Task<Json> aufgabeLaden(qint64 id);
    QCoro::Task<Json> aufgabeAntwort(qint64 id, QString antwort);
    QCoro::Task<Json> aufgabeArbeitgeberSuche(QString q);
    QCoro::Task<Json> aufgabeFilialen();
    QCoro::Task<Json> aufgabePorto();
    QCoro::Task<Json> aufgabeFrageAntwort(qint64 id, bool krank);
    QCoro::Task<Json> aufgabeFrageArt(qint64 id, QString art);
    // felder first; action, id and schritt overwrite same-named fields in place.
    QCoro::Task<Json> aufgabeSchritt(qint64 id, QString schritt, Json felder,
                                     std::optional<int> distanzM = std::nullopt);
    QCoro::Task<Json> aufgabeWegWechseln(qint64 id);
    QCoro::Task<Json> befreiungSchritt(qint64 id, QString schritt, Json daten);
    QCoro::Task<Json> befreiungAntwort(qint64 id, QString antwort, std::optional<QString> monat = std::nullopt);
    QCoro::Task<Json> befreiungWeg(qint64 id, QString weg);
    QCoro::Task<Json> befreiungSelbstGedruckt(qint64 id);
    QCoro::Task<Json> befreiungTerminZeiten(qint64 id);
    QCoro::Task<Json> befreiungTermin(qint64 id, QString datum, QString zeit);
    QCoro::Task<Json> befreiungTerminNein(qint64 id);
    QCoro::Task<Json> befreiungDruck(qint64 id, QString wahl);
    QCoro::Task<Json> befreiungUnterschreiben(qint64 id, QString code, QString unterschrift);
    QCoro::Task<Json> befreiungCodeAnfordern(qint64 id);
    QCoro::Task<Json> befreiungIbanPruefen(QString iban);

    QCoro::Task<Json> ergoListe();
    QCoro::Task<Json> ergoLaden(qint64 id);
    QCoro::Task<Json> ergoAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> ergoVoKopieWiderrufen(qint64 id);
    QCoro::Task<Json> radListe();
    QCoro::Task<Json> radLaden(qint64 id);
    QCoro::Task<Json> radAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> hmListe();
    QCoro::Task<Json> hmLaden(qint64 id);
    QCoro::Task<Json> hmAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> kkVollmachtOffen();
    QCoro::Task<Json> kkVollmachtSpeichern(qint64 id, int schritt, Json felder);
    QCoro::Task<Json> kkVollmachtGelesen(qint64 id, int seiten);
    QCoro::Task<Json> kkVollmachtAbschliessen(qint64 id);
    // gruende only when not empty; grund trimmed, only when something is left.
    QCoro::Task<Json> kkVollmachtAblehnen(qint64 id, QStringList gruende, QString grund);

    // Task photo (90 s): true only for a reply object whose "success" is true.
    QCoro::Task<bool> aufgabeFoto(qint64 id, QString schritt, QString pfad);
    // Follow-up prescription (120 s): the reply object, or "fehler"
    // "datei_zu_gross" (413) / "serverfehler" when the reply is no object.
    QCoro::Task<Json> hmRezept(qint64 id, QString pfad);
    // 60 s; never fail.
    QCoro::Task<BefreiungPdf> befreiungPdfAbruf(qint64 id, QString fassung);
    QCoro::Task<std::optional<QByteArray>> befreiungPdf(qint64 id, QString fassung);
    QCoro::Task<std::optional<QByteArray>> kkVollmachtPdfLaden(qint64 id, QString fassung);

private:
    struct AktionsZiel;
    QCoro::Task<Json> _postAktion(const AktionsZiel& ziel, Json body);
    QCoro::Task<Json> _postAufgabe(Json body);
    QCoro::Task<Json> _postErgo(Json body);
    QCoro::Task<Json> _postRad(Json body);
    QCoro::Task<Json> _postHm(Json body);
    QCoro::Task<Json> _postKkVollmacht(Json body);

    // ======== member tools, preferences and reports (ApiServiceWerkzeuge.cpp) ========
public:
    // The signed PDF, or the server's message.
    struct PdfWerkzeugErgebnis
    {
        std::optional<QString> fehler;
        std::optional<QByteArray> pdf;
    };
    struct WetterHinweise
    {
        bool amtlich = false;
        bool chat = false;
        bool hitze = false;
        bool ja = false;
        bool mail = false;
        bool regen = false;
        bool schnee = false;
        bool sms = false;
        QString sprache;
        bool sturm = false;
    };

    // Signature requests: {"success": false, "message": "Signatur failed"} on
    // failure, "Unerwartete Antwort" for a reply that is no object.
    QCoro::Task<Json> getSignaturen();
    QCoro::Task<Json> signaturTanAnfordern(qint64 signaturId);
    QCoro::Task<Json> signaturSignieren(std::optional<QString> deviceHostname, qint64 signaturId, QString signatureSvg,
                                        QString signedAtLocal, QString tan);
    QCoro::Task<Json> signaturAblehnen(qint64 signaturId, QString grund);
    // 60 s; the bytes for a 200 reply that is not JSON, else nothing. Never fails.
    QCoro::Task<std::optional<QByteArray>> signaturPdfLaden(qint64 signaturId, QString which);
    // 120 s; never fails.
    QCoro::Task<PdfWerkzeugErgebnis> pdfWerkzeugUnterschreiben(bool mitDatum, QString pdfPfad, int seite,
                                                               QString signaturSvg, double breite, double hoehe,
                                                               double x, double y);

    // Notification preferences: {"success": false, "message": "Benachrichtigung failed"}.
    QCoro::Task<Json> getBenachrichtigung();
    QCoro::Task<Json> saveBenachrichtigung(std::optional<bool> medikamente, std::optional<bool> termine,
                                           std::optional<bool> wetter);
    QCoro::Task<Json> benachrichtigungSpaeter();
    QCoro::Task<Json> saveWetterHinweise(WetterHinweise hinweise);
    QCoro::Task<Json> wetterHinweiseSpaeter();

    // 20 s; never fails ("Ungültige Serverantwort", "Server nicht erreichbar").
    QCoro::Task<Json> rechnerVerlaufAktion(QString action, Json weitere = Json::object());
    // The ten codes; throws VisitenkarteCodesFehler for a refused or malformed
    // answer, and lets transport errors rise.
    QCoro::Task<QStringList> visitenkarteCodes(QString saison, QString sprache);
    // 30 s, wrapped: {"success": false, "message": "Wetter failed"}.
    QCoro::Task<Json> getWetter();
    // 15 s, wrapped: {"success": false, "message": "Could not send report"}.
    // Carries neither token nor device key.
    QCoro::Task<Json> submitBugReport(QString description);
    // {"success": false, "error": ...} on failure.
    QCoro::Task<Json> getChangelog();

private:
    QCoro::Task<Json> _postSignatur(Json body);
    QCoro::Task<Json> _postBenachrichtigung(Json body);
};

} // namespace norvana
