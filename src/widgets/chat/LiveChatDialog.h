#pragma once

#include "services/background/HintergrundPause.h"
#include "utils/Json.h"
#include "utils/chat/ChatAnhangLaden.h"
#include "utils/chat/MessageEmotion.h"
#include "widgets/chat/VerzoegertesSenden.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace norvana {

class AppLocalizations;
struct CallAnswerEvent;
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

// The member's support chat: asks the server for the conversation, shows its
// history, follows it over the live channel and sends the member's messages
// through the delayed-sending queue. The view here is plain: it lists the
// rows, the waiting messages and the input, so the state can be seen and driven.
class LiveChatDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 tippenMs = 3000;
    static constexpr qint64 lesenMs = 500;
    static constexpr qint64 klingelFristMs = 45000;
    static constexpr int maxDateien = 10;
    static constexpr qint64 maxGesamtBytes = 52428800;

    LiveChatDialog(QString mitgliedernummer, QString mitgliedName, QWidget* parent = nullptr);
    ~LiveChatDialog() override;

    const QString& mitgliedernummer() const { return m_mitgliedernummer; }
    const QString& mitgliedName() const { return m_mitgliedName; }
    const QList<Json>& messages() const { return m_messages; }
    std::optional<qint64> conversationId() const { return m_conversationId; }
    bool isLoading() const { return m_isLoading; }
    bool isConnected() const { return m_isConnected; }
    bool isSending() const { return m_isSending; }
    const std::optional<QString>& typingUser() const { return m_typingUser; }
    const QStringList& pendingFiles() const { return m_pendingFiles; }
    // The waiting messages of this conversation (none while it is unknown).
    QList<WartendeNachricht> wartende() const;
    QString eingabe() const;
    void setzeEingabe(const QString& text);
    int cursorPosition() const;
    // Files staged for the next message.
    void setzePendingFiles(QStringList dateien);
    // The last error snack bar's text and the last screen-reader announcement.
    const QString& letzterFehler() const { return m_letzterFehler; }
    const QString& letzteAnsage() const { return m_letzteAnsage; }
    const QString& letzterHinweis() const { return m_letzterHinweis; }

    // The send control.
    QCoro::Task<> sendMessage();
    // The cancel control of a waiting bubble.
    void wartendeAbbrechen(const WartendeNachricht& nachricht);
    // The counterpart's role from the rows, newest first, skipping own rows.
    std::optional<QString> rolleAusNachrichten() const;

    // A live message as a row.
    static Json chatLiveZeile(const ChatMessage& nachricht);

    // Attachments. The file button, the paste action and the keyboard's pictures.
    QCoro::Task<> pickFiles();
    QCoro::Task<> pasteFromClipboard();
    QCoro::Task<> onKeyboardContentInserted(QByteArray bytes, QString mimeTyp);
    QCoro::Task<> stageAttachments(QStringList dateien);
    QCoro::Task<std::optional<ChatAnhang>> loadAttachment(Json anhang);
    QCoro::Task<> saveAttachment(Json anhang);
    // Only documents and pictures are opened; anything else is offered for saving.
    QCoro::Task<> openAttachment(Json anhang);
    static bool oeffnenErlaubt(const QString& dateiname);
    bool isUploading() const { return m_isUploading; }
    const std::optional<Json>& savingAttachmentId() const { return m_savingAttachmentId; }
    // Attachment id as text to the path it was saved under.
    const QMap<QString, QString>& savedPaths() const { return m_savedPaths; }
    // The window's own folder for pasted pictures and opened attachments
    // (owner only; removed with the window and its last upload).
    QString privaterOrdner();

    // Read marks, reactions, status.
    void onTyping();
    void onInputChanged(const QString& text);
    // zeile: the row's place in messages().
    QCoro::Task<> openReactionPicker(int zeile, std::optional<MessageEmotion> aktuell);
    void setzeReactionAnchor(QPoint punkt) { m_reactionAnchor = punkt; }
    bool countdownLaeuft() const;
    bool supportOnline() const { return m_supportOnline; }
    std::optional<qint64> secondsSinceActive() const { return m_secondsSinceActive; }
    const QString& supportName() const { return m_supportName; }
    const std::optional<QString>& supportRole() const { return m_supportRole; }
    bool imTermin() const { return m_imTermin; }
    const std::optional<QDateTime>& terminBis() const { return m_terminBis; }
    const QString& connectionType() const { return m_connectionType; }
    const QString& networkQuality() const { return m_networkQuality; }

    // Calls from the header.
    QCoro::Task<> startCall();
    QCoro::Task<> startVideoCall();
    void endCall();
    void toggleMute();
    void toggleSpeaker();
    CallState callState() const;
    qint64 callDurationSekunden() const { return m_callDuration; }
    const QString& answererName() const { return m_answererName; }
    bool ringTimeoutLaeuft() const;
    // The header's close control: a running call ends first.
    void schliessen();

    // The catalogue's text for a failed start (nachStart false) or a failure
    // from the call service's failure stream (nachStart true).
    static QString anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
                                   bool nachStart);

signals:
    // After every change of the state.
    void geaendert();
    // The start chain (start, history, live channel) has ended.
    void gestartet();
    // A video call has started: the full-screen call screen shows with this name.
    void videoAnrufZeigen(const QString& name);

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
    void _callAnswer(const CallAnswerEvent& ereignis);
    QCoro::Task<> _handleCallAnswer(QString sdp, QString sdpType, QString name);
    void _callRejected(const CallRejectedEvent& ereignis);
    void _handleCallRejected(const QString& reason);
    void _callEnded(const CallEndedEvent& ereignis);
    void _handleCallEnded();
    void _callBusy(qint64 gespraechId);
    void _hinweis(const QString& text, int dauerMs);
    void _textZurueck(const QString& text, qint64 gespraechId);
    void _neueNachricht(const ChatMessage& nachricht);
    void _tippen(const TypingEvent& ereignis);
    void _showError(const QString& text);
    void _scrollToBottom();
    SendeWarteschlange& _warteschlange();
    bool _istEigene(const ChatMessage& nachricht) const;
    void _eigeneZeile(Json zeile);
    void aktualisieren();

    QString m_mitgliedernummer;
    QString m_mitgliedName;
    std::shared_ptr<Kontext> m_kontext;

    QList<Json> m_messages;
    std::optional<qint64> m_conversationId;
    bool m_isLoading = true;
    bool m_isConnected = false;
    bool m_isSending = false;
    std::optional<QString> m_typingUser;
    QString m_supportName = QStringLiteral("Support");
    QStringList m_pendingFiles;
    std::unique_ptr<SendeWarteschlange> m_warteschlange;
    std::unique_ptr<Zeitgeber> m_typingTimer;
    std::unique_ptr<Zeitgeber> m_markReadTimer;
    std::unique_ptr<Zeitgeber> m_countdownTimer;
    std::unique_ptr<Zeitgeber> m_ringTimeoutTimer;
    std::unique_ptr<Zeitgeber> m_callDurationTimer;
    qint64 m_callDuration = 0;
    // The call service hears the peer's end before this window does; set from
    // its change to idle until the current event is handled.
    bool m_anrufGeradeBeendet = false;
    QString m_answererName = QStringLiteral("Support");
    QList<QMetaObject::Connection> m_abos;
    QList<QMetaObject::Connection> m_anrufAbos;
    bool m_isUploading = false;
    std::optional<Json> m_savingAttachmentId;
    QMap<QString, QString> m_savedPaths;
    QPoint m_reactionAnchor;
    bool m_supportOnline = false;
    std::optional<qint64> m_secondsSinceActive;
    std::optional<QString> m_supportRole;
    bool m_imTermin = false;
    std::optional<QDateTime> m_terminBis;
    QString m_connectionType = QStringLiteral("unknown");
    QString m_networkQuality = QStringLiteral("offline");
    bool m_eingabeSetzen = false;
    HintergrundPause m_pause;
    QString m_letzterFehler;
    QString m_letzteAnsage;
    QString m_letzterHinweis;

    QLabel* m_status;
    QListWidget* m_liste;
    QListWidget* m_warteListe;
    QPlainTextEdit* m_eingabe;
    QPushButton* m_senden;
};

} // namespace norvana
