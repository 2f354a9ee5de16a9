#pragma once

#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace norvana {

class ApiKern;
struct BenachrichtigungStand;
struct Erledigt;
struct Rueckmeldung;
struct SignaturListe;
struct SignaturRueckmeldung;
struct WetterAntwort;

// One family of the REST client's endpoints, over the client's shared core.
class ApiWerkzeuge
{
public:
    explicit ApiWerkzeuge(ApiKern& kern);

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

    // ---- typed results for the features ------------------------------------

    // Signature requests read into records; a failed call is erfolg false;
    // one whose reply never came or was no object carries no meldung, so
    // that the screen says it in the member's language
    // with the failure map's message.
    QCoro::Task<SignaturListe> signaturListe();
    QCoro::Task<SignaturRueckmeldung> signaturTanAnfrage(qint64 signaturId);
    QCoro::Task<SignaturRueckmeldung> signaturSignierung(std::optional<QString> deviceHostname, qint64 signaturId,
                                                         QString signatureSvg, QString signedAtLocal, QString tan);
    QCoro::Task<SignaturRueckmeldung> signaturAblehnung(qint64 signaturId, QString grund);

    // Failed calls are abgelehnt with the failure map's message.
    QCoro::Task<ApiErgebnis<WetterAntwort>> wetter();
    QCoro::Task<ApiErgebnis<BenachrichtigungStand>> benachrichtigung();
    QCoro::Task<ApiErgebnis<Erledigt>> benachrichtigungSpeichern(std::optional<bool> medikamente,
                                                                 std::optional<bool> termine,
                                                                 std::optional<bool> wetter);
    QCoro::Task<ApiErgebnis<Erledigt>> wetterHinweiseSpeichern(WetterHinweise hinweise);
    // The record reads the whole reply ("success" false with a message is a record).
    QCoro::Task<ApiErgebnis<Rueckmeldung>> fehlerBerichtSenden(QString description);

private:
    // The reply object, or what failed ("Signatur failed", "Unerwartete Antwort").
    struct SignaturAntwort
    {
        std::optional<Json> objekt;
        QString fehler;
    };
    QCoro::Task<SignaturAntwort> _signaturAntwort(Json body);
    QCoro::Task<Json> _postSignatur(Json body);
    QCoro::Task<Json> _postBenachrichtigung(Json body);

    ApiKern& m_kern;
};

} // namespace norvana
