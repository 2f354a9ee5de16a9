#pragma once

#include "models/account/Erledigt.h"
#include "models/termine/AlleinAntwort.h"
#include "models/termine/AnreiseArt.h"
#include "models/termine/AnreiseLink.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/CheckinCode.h"
#include "models/termine/CheckinStand.h"
#include "models/termine/MeineTermine.h"
#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAntwort.h"
#include "utils/Geodaesie.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class DeviceKeyService;
class HttpClient;

// The decoded reply object and the HTTP status.
struct TerminStatusPaar
{
    Json daten;
    int status = 0;
};

// erreicht: the server gave a definite answer; status 0 when none arrived.
struct CheckinLesung
{
    bool erreicht = false;
    std::optional<CheckinStand> stand;
    int status = 0;
};

// status 0 when no answer arrived or the code was refused.
struct CheckinCodeErgebnis
{
    std::optional<CheckinCode> code;
    int status = 0;
};

// Neither set: the server had nothing to say about this appointment.
struct AnreiseWegErgebnis
{
    std::optional<AnreiseFehler> fehler;
    std::optional<AnreiseWeg> weg;
};

// The client of every appointment, check-in, attendance, meeting-point,
// travel and on-my-way request. Its own pinned client (no breaker, no request
// counting, no log); tokens, refresh and device key are read from ApiService
// and DeviceKeyService at every request. The program's one instance:
// Dienste::hole<TerminService>().
//
// Calls on _withAuthRetry and the bool/void calls let time-outs and transport
// errors reach the caller; the check-in, attendance and travel-link calls
// catch them and answer with their "no answer" result.
class TerminService : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds zeitLimit{15000};
    static constexpr std::chrono::milliseconds wegZeitLimit{45000};

    static std::unique_ptr<TerminService> standard();
    // geraete: none sends no device key; client: default a pinned client with
    // its default time-outs.
    explicit TerminService(ApiKern* api, DeviceKeyService* geraete = nullptr,
                           std::unique_ptr<HttpClient> client = nullptr, QObject* parent = nullptr);
    ~TerminService() override;

    // "Content-Type", "User-Agent", then "Authorization" with a token and
    // "X-Device-Key" with a key; built anew for each request.
    HttpKopfzeilen _headers() const;

    // One request as _withAuthRetry and _mitStatus send it (again).
    struct Aufruf
    {
        QByteArray methode;
        QString pfad; // may carry a query
        std::optional<Json> body;
    };
    // 401 with a refresh token: one refresh, and after a new token one more
    // try. A body that is no JSON object gives
    // {"success": false, "message": "Invalid server response"}.
    QCoro::Task<Json> _withAuthRetry(Aufruf aufruf);
    // The same retry; a body that is no JSON object gives {"success": false}
    // with the real status.
    QCoro::Task<TerminStatusPaar> _mitStatus(Aufruf aufruf, std::chrono::milliseconds zeit = zeitLimit);
    QCoro::Task<TerminStatusPaar> _checkin(QString action, qint64 terminId, std::optional<qint64> fuerUserId,
                                           Json extra);
    QCoro::Task<TerminStatusPaar> _unterwegsIch(QString action, qint64 terminId, std::optional<qint64> teilnehmer,
                                                Json extra);

    // The member's appointments: refused unless "success" is true, falscherTyp when "termine" is
    // no list. from and to go together; to defaults to from.
    QCoro::Task<ApiErgebnis<MeineTermine>> termineLaden(QString filter = QStringLiteral("upcoming"),
                                                        std::optional<QDate> from = std::nullopt,
                                                        std::optional<QDate> to = std::nullopt);
    // Taken when "success" is true; the server's "message" either way.
    QCoro::Task<ApiErgebnis<Erledigt>> respondToTermin(qint64 terminId, QString response,
                                                       std::optional<QString> reason = std::nullopt,
                                                       std::optional<qint64> participantUserId = std::nullopt);
    // The text trimmed; left out when nothing is left.
    // Taken when "success" is true; the server's "message" either way.
    QCoro::Task<ApiErgebnis<Erledigt>> treffpunktAntworten(qint64 terminId, int nummer, QString text,
                                                           std::optional<qint64> participantUserId = std::nullopt);
    // antwort 1 attended, 2 not attended (only then grund and grund_text, null when absent).
    QCoro::Task<AlleinAntwort> alleinAntworten(qint64 terminId, int antwort,
                                               std::optional<QString> grund = std::nullopt,
                                               std::optional<QString> grundText = std::nullopt);
    QCoro::Task<CheckinLesung> checkinLesen(qint64 terminId, std::optional<qint64> fuerUserId = std::nullopt);
    // art "checkin" or "checkout"; jetzt dates the code's expiry.
    QCoro::Task<CheckinCodeErgebnis> checkinCode(qint64 terminId, QString art, QDateTime jetzt,
                                                 std::optional<qint64> fuerUserId = std::nullopt);
    QCoro::Task<std::optional<AnreiseOffen>> anreiseOffen();
    QCoro::Task<AnreiseLinkErgebnis<AnreiseLinkFrage>>
    anreiseLinkAntworten(qint64 terminId, std::optional<QString> treffpunkt = std::nullopt,
                         std::optional<QString> wie = std::nullopt);
    QCoro::Task<AnreiseLinkErgebnis<AnreiseLinkWeg>> anreiseLinkWeg(qint64 terminId,
                                                                    std::optional<QString> wie = std::nullopt);
    // No request for an empty list.
    QCoro::Task<QMap<qint64, AnreiseFrage>> anreiseLesen(QList<qint64> terminIds);
    QCoro::Task<bool> anreiseWaehlen(qint64 terminId, AnreiseArt art, bool offen,
                                     std::optional<qint64> participantUserId = std::nullopt);
    QCoro::Task<AnreiseWegErgebnis> anreiseWeg(qint64 terminId, AnreiseArt art,
                                               std::optional<GeoPunkt> position = std::nullopt,
                                               std::optional<qint64> participantUserId = std::nullopt);
    // nummer 1 on the way, 2 later, 3 not coming.
    QCoro::Task<bool> unterwegsIchAntworten(qint64 terminId, int nummer,
                                            std::optional<qint64> participantUserId = std::nullopt);
    QCoro::Task<bool> unterwegsIchStarten(qint64 terminId, bool freigabe,
                                          std::optional<qint64> participantUserId = std::nullopt);
    QCoro::Task<> unterwegsIchStop(qint64 terminId, std::optional<qint64> participantUserId = std::nullopt);

private:
    QCoro::Task<HttpAntwort> mitErneuerung(Aufruf aufruf, std::chrono::milliseconds zeit);
    QCoro::Task<HttpAntwort> einmal(Aufruf aufruf, std::chrono::milliseconds zeit);

    QPointer<ApiKern> m_api;
    QPointer<DeviceKeyService> m_geraete;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
};

} // namespace norvana
