#pragma once

#include "services/platform/BenachrichtigungsKanal.h"
#include "utils/Json.h"
#include "utils/Zeitgeber.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

class QWebSocket;

namespace norvana {

class Benachrichtigungen;

// The background engine of the mobile builds: holds its own web socket to the
// live-event channel while the app is closed and turns chat messages, call
// offers, remote-support requests and ticket notices into system
// notifications, or hands a call offer to the native ring screen. The desktop
// build never starts it (BackgroundService stays inert there); the platform
// calls onStart() and delivers the app's commands as method calls.
//
// Debug lines begin with "[BackgroundService]". All work runs on one thread.
class BackgroundEngine
{
public:
    static constexpr qint64 bereitZeitMs = 15'000;
    static constexpr qint64 pingMs = 240'000;
    static constexpr qint64 laengstesWartenS = 30;
    // Fixed ids: one ringing call and one remote-support request at a time.
    // Negative, so they never meet an id taken from a conversation or ticket.
    static constexpr int anrufMeldungsId = -1;
    static constexpr int fernzugriffMeldungsId = -2;

    // The texts of the service's own notification (mobile only).
    struct StatusTexte {
        QString verbunden;
        QString wiederverbinden;
        QString warteAufAnmeldung;
    };

    BackgroundEngine();
    ~BackgroundEngine();
    BackgroundEngine(const BackgroundEngine&) = delete;
    BackgroundEngine& operator=(const BackgroundEngine&) = delete;

    // Entry point when the platform starts the service; dienstBeenden is the
    // platform's way to end it ("stopService").
    QCoro::Task<> onStart(std::function<void()> dienstBeenden = {});
    static bool onIosBackground();

    // The app's commands; ignored unless the service runs.
    // daten: a map {"token", "mitgliedernummer"}; anything else is ignored.
    void setCredentials(const QVariant& daten);
    void clearCredentials();
    void stopService();

    void connect();
    void disconnect();
    void scheduleReconnect();
    // Cancels the socket's subscription and closes it normally; never fails.
    static void closeConnection(QWebSocket* socket);

    static QCoro::Task<> _handleWebSocketMessage(Json frame, Benachrichtigungen& meldungen,
                                                 std::optional<QString> eigeneNummer);
    static QCoro::Task<> _showChatNotification(Json frame, Benachrichtigungen& meldungen);
    static QCoro::Task<> _showCallNotification(Json frame, Benachrichtigungen& meldungen);
    static QCoro::Task<> _schlichteAnrufmeldung(Json frame, Benachrichtigungen& meldungen);
    static QCoro::Task<> _showRemoteNotification(Json frame, Benachrichtigungen& meldungen);

    // The live channel: the build's address, or the same host and port as a
    // replaced API base address (development and tests).
    static QUrl adresse();
    static const QList<BenachrichtigungsKanal>& kanaele();
    // Seconds before the next attempt after versuche attempts.
    static qint64 wartezeitSekunden(int versuche);
    // Notification id from a conversation or ticket id: numbers as they are,
    // other texts hashed; missing: the seconds of the current minute.
    static int meldungsId(const Json& frame, const char* key);

    bool laeuft() const { return m_laeuft; }
    bool verbunden() const { return m_verbunden; }
    bool verbindet() const { return m_verbindet; }
    int versuche() const { return m_versuche; }
    bool wiederverbindenGeplant() const { return m_wiederverbinden.isActive(); }
    bool pingLaeuft() const { return m_ping.isActive(); }
    const StatusTexte& statusTexte() const { return m_status; }

private:
    void bereit();
    void verbindungFehlgeschlagen(const QString& fehler);
    void socketFehler(const QString& fehler);
    void geschlossen();
    void pingen();
    void nachrichtErhalten(const QString& text);
    void socketLoslassen();
    static QCoro::Task<> nachrichtVerarbeiten(QString text, Benachrichtigungen* meldungen,
                                              std::optional<QString> eigeneNummer);
    QCoro::Task<> entscheidungVerarbeiten();

    // First member: outlives the timers and owns the sockets.
    QObject m_kontext;
    Zeitgeber m_wiederverbinden;
    Zeitgeber m_ping;
    Zeitgeber m_bereitFrist;
    QWebSocket* m_socket = nullptr;
    bool m_socketBereit = false;

    Benachrichtigungen* m_meldungen = nullptr;
    std::function<void()> m_dienstBeenden;
    std::optional<QString> m_token;
    std::optional<QString> m_nummer;
    bool m_laeuft = false;
    bool m_verbunden = false;
    bool m_verbindet = false;
    int m_versuche = 0;
    StatusTexte m_status;
};

} // namespace norvana
