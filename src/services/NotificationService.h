#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

class Toasts;

// A process-wide counter that listeners watch: raising adds 1, listeners
// react to the change, not to the value.
class Signalzaehler : public QObject
{
    Q_OBJECT
public:
    int wert() const { return m_wert; }
    void ausloesen()
    {
        ++m_wert;
        emit geaendert(m_wert);
    }

signals:
    void geaendert(int wert);

private:
    int m_wert = 0;
};

// The one place that raises desktop toasts (title and body, nothing else),
// and the in-app signals other features' screens listen to.
class NotificationService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<NotificationService> standard();
    // toasts: the facility to hand toasts to; null takes the platform's.
    explicit NotificationService(Toasts* toasts = nullptr, QObject* parent = nullptr);

    // Once per process; later calls do nothing. Never fails.
    QCoro::Task<> initialize();
    bool isInitialized() const { return m_initialized; }

    // Every show completes once the toast is handed off; failures are caught.
    QCoro::Task<> show(QString body, QString title);
    QCoro::Task<> showChatMessage(int conversationId, QString message, QString senderName);
    QCoro::Task<> showUrgentMessage(int conversationId, QString message, QString senderName, QString vollbildText);
    QCoro::Task<> showIncomingCall(QString callerName, int conversationId);
    // Takes the incoming call's notice off the desktop (the call no longer rings).
    void anrufMeldungEntfernen();
    QCoro::Task<> showTicketUpdate(QString message, int ticketId, QString title);
    QCoro::Task<> showTerminFrage(QString body, QString title);
    QCoro::Task<> showAnreise(QString body, QString title, bool wegweiser);
    QCoro::Task<> showDatenPruefung(QString body, QString title);

    // The member dashboard's localised texts, by role; only five are kept.
    void updateTexts(QString callingYou, QString connected, QString connectedBody, QString disconnected,
                     QString disconnectedBody, QString error, QString incomingCall, QString newLoginDetected,
                     QString newMessageFrom, QString updateAvailable, QString urgentMessage, QString urgentPrefix,
                     QString versionAvailable);

    // A shown toast stays in the desktop's notification centre; these only
    // complete.
    QCoro::Task<> datenPruefungEntfernen();
    QCoro::Task<> terminFrageEntfernen();
    QCoro::Task<> anreiseMeldungEntfernen();

    const QString& newLoginTitle() const { return m_neueAnmeldung; }

    // In-app signals.
    Signalzaehler& alleinFrageSignal() { return m_alleinFrage; }
    Signalzaehler& anreiseSignal() { return m_anreise; }
    Signalzaehler& datenPruefungSignal() { return m_datenPruefung; }
    Signalzaehler& ergoAnfrageSignal() { return m_ergoAnfrage; }
    Signalzaehler& radAnfrageSignal() { return m_radAnfrage; }
    Signalzaehler& hmFolgeSignal() { return m_hmFolge; }
    // Desktop toasts carry no tap action, so nothing raises these here.
    Signalzaehler& ergoAnfrageGetippt() { return m_ergoGetippt; }
    Signalzaehler& radAnfrageGetippt() { return m_radGetippt; }
    Signalzaehler& hmFolgeGetippt() { return m_hmGetippt; }

    // "norvana_" + epoch milliseconds; a second toast in the same
    // millisecond gets "_1", "_2", ... after the time so tags stay unique.
    QString naechsterTag();
    // The application id toasts appear under, from the association's domain.
    static QString appId();

private:
    // gruppe: toasts of one group replace each other (one per conversation).
    QCoro::Task<> _zeigen(QString titel, QString text, QString gruppe = {});
    Toasts& toasts();

    bool m_initialized = false;
    Toasts* m_toasts = nullptr;
    qint64 m_tagMs = -1;
    int m_tagFolge = 0;

    QString m_neueNachricht = QStringLiteral("Neue Nachricht von");
    QString m_dringend = QStringLiteral("DRINGEND");
    QString m_anruf = QStringLiteral("Eingehender Anruf");
    QString m_ruftAn = QStringLiteral("ruft an...");
    QString m_neueAnmeldung = QStringLiteral("Neue Anmeldung erkannt");

    Signalzaehler m_alleinFrage;
    Signalzaehler m_anreise;
    Signalzaehler m_datenPruefung;
    Signalzaehler m_ergoAnfrage;
    Signalzaehler m_radAnfrage;
    Signalzaehler m_hmFolge;
    Signalzaehler m_ergoGetippt;
    Signalzaehler m_radGetippt;
    Signalzaehler m_hmGetippt;
};

// A toast's body: at most maxZeichen characters, a longer text cut and
// ended with " …" (as the server cuts messages).
QString hinweisText(const QString& text, qsizetype maxZeichen = 300);

// The text a chat notice shows: the server's trimmed "vorschau" when there
// is one, else the fallback.
QString benachrichtigungText(const Json& data, const QString& fallback);

} // namespace norvana
