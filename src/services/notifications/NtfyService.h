#pragma once

#include "services/NotificationService.h"
#include "utils/Json.h"
#include "utils/MitgliedQuelle.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class BatteryUsageService;
class HttpClient;
class LoggerService;
class Zeitgeber;

// One long-lived streaming subscription to the association's push server:
// every message becomes a toast, tagged ones raise their in-app signal.
// Failures are absorbed and end in a reconnect with back-off.
class NtfyService : public QObject
{
    Q_OBJECT
public:
    using ClientFabrik = std::function<std::unique_ptr<HttpClient>()>;

    static std::unique_ptr<NtfyService> standard();
    // clients: makes each connection's client (default: the pinned client).
    NtfyService(ApiKern* api, NotificationService* meldungen, BatteryUsageService* akku, LoggerService* log,
                ClientFabrik clients = {}, QObject* parent = nullptr);
    ~NtfyService() override;

    // Returns at once; the same member while running keeps the connection. wer
    // names the member each time the stream connects.
    void start(MitgliedQuelle wer);
    void stop();

    bool laeuft() const { return m_laeuft; }
    const std::optional<QString>& pushToken() const { return m_pushToken; }
    int reconnectAttempts() const { return m_versuche; }
    bool reconnectPending() const { return m_wiederTimer != nullptr; }

    // The push server's keep-alive period; a stream silent for twice as long is dead.
    static constexpr qint64 keepAliveMs = 45000;
    static constexpr qint64 stilleGrenzeMs = 2 * keepAliveMs;
    // One event per line; a longer line is a broken stream.
    static constexpr qsizetype maxZeileBytes = 64 * 1024;

    // "norvana_" + the member number in lower case.
    static QString topic(const QString& mitgliedernummer);
    // min(5 * 2^n, 300) s for n = attempts clamped to 0..6.
    static qint64 _reconnectDelay(int versuche);

    static bool hatAlleinFrageTag(const Json& ereignis);
    static bool hatDatenPruefungTag(const Json& ereignis);
    static bool hatErgoAnfrageTag(const Json& ereignis);
    static bool hatRadAnfrageTag(const Json& ereignis);
    static bool hatHmFolgeTag(const Json& ereignis);
    static bool hatWebChatTag(const Json& ereignis);
    // true for "anreise_weg", false for "anreise_frage", else nullopt.
    static std::optional<bool> anreiseTag(const Json& ereignis);

    // One line of the stream.
    void _handleMessage(const QString& zeile);
    // Drops the open connection and, while running, arms the one reconnect timer.
    void _scheduleReconnect();

    Signalzaehler webChatSignal;

private:
    QCoro::Task<> _fetchTokenAndConnect();
    QCoro::Task<> _connect();
    void verbindungSchliessen();
    void konsole(const QString& zeile) const;

    ApiKern* m_api;
    NotificationService* m_meldungen;
    BatteryUsageService* m_akku;
    LoggerService* m_log;
    ClientFabrik m_clients;

    MitgliedQuelle m_wer;
    bool m_laeuft = false;
    std::optional<QString> m_pushToken;
    // The open stream's client; the reading coroutine holds it too, so
    // closing it here ends the read before the client goes.
    std::shared_ptr<HttpClient> m_client;
    // Which connection is current; a reader of an older one only ends.
    quint64 m_verbindung = 0;
    int m_versuche = 0;
    std::unique_ptr<Zeitgeber> m_wiederTimer;
    // Resets m_versuche once a stream has stayed open (rueckzug::stabilNachMs).
    std::unique_ptr<Zeitgeber> m_stabilTimer;
};

} // namespace norvana
