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
struct RechnerVerlaufAntwort;
struct Rueckmeldung;
struct SignaturListe;
struct SignaturRueckmeldung;
struct Versionsverlauf;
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

    // A download (ApiKern::_herunterladen); the bytes for a 200 reply that is not JSON, else nothing. Never fails.
    QCoro::Task<std::optional<QByteArray>> signaturPdfLaden(qint64 signaturId, QString which);
    // 120 s; never fails.
    QCoro::Task<PdfWerkzeugErgebnis> pdfWerkzeugUnterschreiben(bool mitDatum, QString pdfPfad, int seite,
                                                               QString signaturSvg, double breite, double hoehe,
                                                               double x, double y);

    // The server's history of the calculator: the whole reply as a record;
    // a failed call is abgelehnt with "Server nicht erreichbar", "Ungültige
    // Serverantwort" or "Unerwartete Antwort". 20 s.
    QCoro::Task<ApiErgebnis<RechnerVerlaufAntwort>> rechnerVerlaufAktion(QString action, Json weitere = Json::object());
    // The ten codes; throws VisitenkarteCodesFehler for a refused or malformed
    // answer, and lets transport errors rise.
    QCoro::Task<QStringList> visitenkarteCodes(QString saison, QString sprache);
    // The version history; a failed call is a record whose fehler says why
    // ("Failed to load changelog", with the status for one that is not 200);
    // a reply of the wrong shape is falscherTyp naming the field.
    QCoro::Task<ApiErgebnis<Versionsverlauf>> versionsverlauf();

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

    // Failed calls are abgelehnt with the failure map's message: "Wetter
    // failed" (30 s), "Benachrichtigung failed".
    QCoro::Task<ApiErgebnis<WetterAntwort>> wetter();
    QCoro::Task<ApiErgebnis<BenachrichtigungStand>> benachrichtigung();
    QCoro::Task<ApiErgebnis<Erledigt>> benachrichtigungSpeichern(std::optional<bool> medikamente,
                                                                 std::optional<bool> termine,
                                                                 std::optional<bool> wetter);
    QCoro::Task<ApiErgebnis<Erledigt>> wetterHinweiseSpeichern(WetterHinweise hinweise);
    QCoro::Task<ApiErgebnis<Erledigt>> benachrichtigungSpaeter();
    QCoro::Task<ApiErgebnis<Erledigt>> wetterHinweiseSpaeter();
    // The record reads the whole reply ("success" false with a message is a
    // record); a failed call is abgelehnt with "Could not send report". 15 s;
    // carries neither token nor device key.
    QCoro::Task<ApiErgebnis<Rueckmeldung>> fehlerBerichtSenden(QString description);

private:
    // The reply object, or what failed ("Signatur failed", "Unerwartete Antwort").
    struct SignaturAntwort
    {
        std::optional<Json> objekt;
        QString fehler;
    };
    QCoro::Task<SignaturAntwort> _signaturAntwort(Json body);
    template <typename T>
    QCoro::Task<ApiErgebnis<T>> _benachrichtigung(Json body);

    ApiKern& m_kern;
};

} // namespace norvana
