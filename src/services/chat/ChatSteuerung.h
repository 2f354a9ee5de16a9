#pragma once

#include "models/chat/ChatZeile.h"
#include "services/background/HintergrundPause.h"
#include "services/chat/VerzoegertesSenden.h"
#include "utils/chat/ChatAnhangLaden.h"
#include "utils/chat/MessageEmotion.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class AppLocalizations;
class Dateiwahl;
class MitgliedSitzung;
struct CallEndedEvent;
struct CallRejectedEvent;
struct ChatMessage;
struct MessageExpiredEvent;
struct ReactionUpdateEvent;
struct ReadReceiptEvent;
struct TypingEvent;
enum class CallState;
enum class CallStartFailure;
class Zeitgeber;

// The member's support chat without its view: the conversation, its rows
// (history merged with live events), the delayed sending, attachments, read
// marks, expiry, reactions, the counterpart's status and calls started here.
// The view shows rows() and says what the member did; everything the view
// has to show or ask comes back as a signal.
// Its functions live by concern: ChatSteuerung.cpp (life, input, counterpart's
// status), ChatVerlauf.cpp (history, live events, read marks, reactions),
// ChatSenden.cpp (the sending queue), ChatAnhaenge.cpp (attachments both ways)
// and ChatAnruf.cpp (calls).
class ChatSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 tippenMs = 3000;
    static constexpr qint64 lesenMs = 500;
    static constexpr qint64 klingelFristMs = 45000;
    static constexpr int maxDateien = 10;
    static constexpr qint64 maxGesamtBytes = 52428800;

    // The member, the member number and the conversation are the session's; without
    // one (previews, benchmarks) the controller only shows what vorschau() gives it.
    explicit ChatSteuerung(MitgliedSitzung* sitzung, QObject* parent = nullptr);
    ~ChatSteuerung() override;

    // Runs the start chain (conversation, history, live channel) and the status timers.
    void starten();
    // Shows these rows and waiting messages without a conversation (previews, benchmarks).
    void vorschau(QList<ChatZeile> zeilen, QList<WartendeNachricht> wartende);

    QString mitgliedernummer() const;
    QString mitgliedName() const;
    const QList<ChatZeile>& rows() const { return m_messages; }
    // The row's place by its local key; -1 when it is gone.
    int zeileVon(quint64 schluessel) const;
    // The conversation the chat start gave this window (kept by the session).
    std::optional<qint64> conversationId() const;
    bool isLoading() const { return m_isLoading; }
    bool isConnected() const { return m_isConnected; }
    bool isSending() const { return m_isSending; }
    bool isUploading() const { return m_isUploading; }
    const std::optional<QString>& typingUser() const { return m_typingUser; }
    const QStringList& pendingFiles() const { return m_pendingFiles; }
    QList<WartendeNachricht> wartende() const;
    const std::optional<QString>& savingAttachmentId() const { return m_savingAttachmentId; }
    // Attachment id as text to the path it was saved under.
    const QMap<QString, QString>& savedPaths() const { return m_savedPaths; }
    bool supportOnline() const { return m_supportOnline; }
    std::optional<qint64> secondsSinceActive() const { return m_secondsSinceActive; }
    const QString& supportName() const { return m_supportName; }
    const std::optional<QString>& supportRole() const { return m_supportRole; }
    bool imTermin() const { return m_imTermin; }
    const std::optional<QDateTime>& terminBis() const { return m_terminBis; }
    const QString& connectionType() const { return m_connectionType; }
    const QString& networkQuality() const { return m_networkQuality; }
    const QString& letzterFehler() const { return m_letzterFehler; }
    const QString& letzteAnsage() const { return m_letzteAnsage; }
    const QString& letzterHinweis() const { return m_letzterHinweis; }
    std::optional<QString> rolleAusNachrichten() const;

    // The input text; the view reports every change the member makes.
    const QString& eingabe() const { return m_eingabe; }
    void eingabeGeaendert(const QString& text);
    // Text put in by the window (given back, restored): not the member typing.
    void setzeEingabe(const QString& text);

    QCoro::Task<> sendMessage();
    void wartendeAbbrechen(const WartendeNachricht& nachricht);
    void setzePendingFiles(QStringList dateien);

    // Attachments.
    QCoro::Task<> pickFiles();
    QCoro::Task<> pasteFromClipboard();
    QCoro::Task<> onKeyboardContentInserted(QByteArray bytes, QString mimeTyp);
    QCoro::Task<> stageAttachments(QStringList dateien);
    QCoro::Task<std::optional<ChatAnhang>> loadAttachment(ChatAnhangDaten anhang);
    QCoro::Task<> saveAttachment(ChatAnhangDaten anhang);
    QCoro::Task<> openAttachment(ChatAnhangDaten anhang);
    static bool oeffnenErlaubt(const QString& dateiname);
    // The window's own folder for pasted pictures and opened attachments.
    QString privaterOrdner();
    // The platform's file picker (its implementation lives with the widgets).
    std::function<Dateiwahl&()> dateiwahl;
    // Opens a written file (the view's file viewer).
    std::function<QCoro::Task<>(QString pfad, QString name)> dateiOeffnen;

    // Read marks and reactions.
    void onTyping();
    void onInputChanged(const QString& text);
    // The pick for the row with that key: an emotion sets it, none removes it.
    QCoro::Task<> reaktionSetzen(quint64 schluessel, std::optional<MessageEmotion> neu);
    bool countdownLaeuft() const;

    // Calls.
    QCoro::Task<> startCall();
    QCoro::Task<> startVideoCall();
    void endCall();
    void toggleMute();
    void toggleSpeaker();
    CallState callState() const;
    qint64 callDurationSekunden() const { return m_callDuration; }
    const QString& answererName() const { return m_answererName; }
    bool ringTimeoutLaeuft() const;
    // The header's close: a ringing or running call ends first.
    void schliessen();
    static QString anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
                                   bool nachStart);

    // A live message as a row.
    static ChatZeile chatLiveZeile(const ChatMessage& nachricht);

signals:
    // After every change of the state.
    void geaendert();
    // The rows: all of them new, one appended at the end, one changed in place.
    void zeilenNeu();
    void zeileAngehaengt(int zeile);
    void zeileGeaendert(int zeile);
    void gestartet();
    void videoAnrufZeigen(const QString& name);
    // An error snack bar; a microphone problem stays until dismissed.
    void fehler(const QString& text);
    // A short notice: info true in the information colour.
    void hinweis(const QString& text, int dauerMs, bool info);
    // A file the window does not open; the member may save it.
    void speichernAnbieten(const ChatAnhangDaten& anhang, const QString& dateiname);
    void ansage(const QString& text);
    // The window put text into the input.
    void eingabeGesetzt(const QString& text);
    void scrollenZumEnde();
    void schliessenAngefragt();

private:
    struct Kontext;
    class UploadReihe;

    QCoro::Task<> _initChat();
    QCoro::Task<> _loadMessages();
    QCoro::Task<> _connectWebSocket();
    void _abonnieren();
    QCoro::Task<> _gemerktenTextHolen(qint64 gespraechId);
    static QCoro::Task<> _wirklichSenden(std::shared_ptr<Kontext> kontext, WartendeNachricht nachricht);
    static QCoro::Task<> _uploadFiles(std::shared_ptr<Kontext> kontext, qint64 gespraechId, QStringList dateien,
                                      QString text);
    QCoro::Task<> _markMessagesAsRead();
    void _ensureCountdownTimer();
    void _countdownTick();
    QCoro::Task<> _loadSupportStatus();
    QCoro::Task<> _updateNetworkStatus();
    void _lesebestaetigung(const ReadReceiptEvent& ereignis);
    void _abgelaufen(const MessageExpiredEvent& ereignis);
    void _reaktion(const ReactionUpdateEvent& ereignis);
    void _callStateChanged(CallState state);
    void _callFailure(CallStartFailure fehler);
    void _armRingTimeout();
    void _startCallDurationTimer();
    void _endCallCleanup();
    void _callRejected(const CallRejectedEvent& ereignis);
    void _callEnded(const CallEndedEvent& ereignis);
    void _callBusy(qint64 gespraechId);
    void _handleCallRejected(const QString& reason);
    void _handleCallEnded();
    void _textZurueck(const QString& text, qint64 gespraechId);
    static void _ohneSitzung(const std::shared_ptr<Kontext>& k, qint64 gespraechId, const QString& text);
    void _neueNachricht(const ChatMessage& nachricht);
    void _tippen(const TypingEvent& ereignis);
    void _showError(const QString& text);
    void _hinweis(const QString& text, int dauerMs, bool info);
    SendeWarteschlange& _warteschlange();
    bool _istEigene(const ChatMessage& nachricht) const;
    void _eigeneZeile(ChatZeile zeile);
    void _neuerSchluessel(ChatZeile& zeile);
    const AppLocalizations* _l10n() const;
    void aktualisieren();

    QPointer<MitgliedSitzung> m_sitzung;
    // This window told the session its conversation (and takes it back when it goes).
    bool m_gespraechGesetzt = false;
    std::shared_ptr<Kontext> m_kontext;

    QList<ChatZeile> m_messages;
    std::optional<QList<WartendeNachricht>> m_vorschauWartende;
    quint64 m_naechsterSchluessel = 1;
    bool m_isLoading = true;
    bool m_isConnected = false;
    bool m_isSending = false;
    std::optional<QString> m_typingUser;
    QString m_supportName = QStringLiteral("Support");
    QString m_eingabe;
    QStringList m_pendingFiles;
    std::unique_ptr<SendeWarteschlange> m_warteschlange;
    std::unique_ptr<Zeitgeber> m_typingTimer;
    std::unique_ptr<Zeitgeber> m_markReadTimer;
    std::unique_ptr<Zeitgeber> m_countdownTimer;
    std::unique_ptr<Zeitgeber> m_callDurationTimer;
    // Owned by the call service: an unanswered call ends even after the window has gone.
    QPointer<Zeitgeber> m_ringTimeout;
    qint64 m_callDuration = 0;
    // The call service hears the peer's end before this window does; set from
    // its change to idle until the current event is handled.
    bool m_anrufGeradeBeendet = false;
    QString m_answererName = QStringLiteral("Support");
    QList<QMetaObject::Connection> m_abos;
    QList<QMetaObject::Connection> m_anrufAbos;
    bool m_isUploading = false;
    std::optional<QString> m_savingAttachmentId;
    QMap<QString, QString> m_savedPaths;
    bool m_supportOnline = false;
    std::optional<qint64> m_secondsSinceActive;
    std::optional<QString> m_supportRole;
    bool m_imTermin = false;
    std::optional<QDateTime> m_terminBis;
    QString m_connectionType = QStringLiteral("unknown");
    QString m_networkQuality = QStringLiteral("offline");
    HintergrundPause m_pause;
    QString m_letzterFehler;
    QString m_letzteAnsage;
    QString m_letzterHinweis;
};

} // namespace norvana
