#pragma once

#include "services/chat/ChatSteuerung.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace norvana {

// The member's support chat as a plain widget: it owns the chat's controller,
// shows what it asks for (snack bars, announcements, the reaction picker, the
// file viewer) and hands the member's input to it. ChatFenster is its full view.
class LiveChatDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 tippenMs = ChatSteuerung::tippenMs;
    static constexpr qint64 lesenMs = ChatSteuerung::lesenMs;
    static constexpr qint64 klingelFristMs = ChatSteuerung::klingelFristMs;
    static constexpr int maxDateien = ChatSteuerung::maxDateien;
    static constexpr qint64 maxGesamtBytes = ChatSteuerung::maxGesamtBytes;

    // The member and the conversation are the session's.
    explicit LiveChatDialog(MitgliedSitzung* sitzung, QWidget* parent = nullptr);
    ~LiveChatDialog() override;

    ChatSteuerung& steuerung() const { return *m_s; }
    QString mitgliedernummer() const { return m_s->mitgliedernummer(); }
    QString mitgliedName() const { return m_s->mitgliedName(); }
    const QList<ChatZeile>& messages() const { return m_s->rows(); }
    std::optional<qint64> conversationId() const { return m_s->conversationId(); }
    bool isLoading() const { return m_s->isLoading(); }
    bool isConnected() const { return m_s->isConnected(); }
    bool isSending() const { return m_s->isSending(); }
    const std::optional<QString>& typingUser() const { return m_s->typingUser(); }
    const QStringList& pendingFiles() const { return m_s->pendingFiles(); }
    QList<WartendeNachricht> wartende() const { return m_s->wartende(); }
    QString eingabe() const { return m_s->eingabe(); }
    void setzeEingabe(const QString& text) { m_s->setzeEingabe(text); }
    int cursorPosition() const;
    void setzePendingFiles(QStringList dateien) { m_s->setzePendingFiles(std::move(dateien)); }
    const QString& letzterFehler() const { return m_s->letzterFehler(); }
    const QString& letzteAnsage() const { return m_s->letzteAnsage(); }
    const QString& letzterHinweis() const { return m_s->letzterHinweis(); }

    QCoro::Task<> sendMessage() { return m_s->sendMessage(); }
    void wartendeAbbrechen(const WartendeNachricht& nachricht) { m_s->wartendeAbbrechen(nachricht); }
    std::optional<QString> rolleAusNachrichten() const { return m_s->rolleAusNachrichten(); }
    static ChatZeile chatLiveZeile(const ChatMessage& nachricht) { return ChatSteuerung::chatLiveZeile(nachricht); }

    QCoro::Task<> pickFiles() { return m_s->pickFiles(); }
    QCoro::Task<> pasteFromClipboard() { return m_s->pasteFromClipboard(); }
    QCoro::Task<> onKeyboardContentInserted(QByteArray bytes, QString mimeTyp)
    {
        return m_s->onKeyboardContentInserted(std::move(bytes), std::move(mimeTyp));
    }
    QCoro::Task<> stageAttachments(QStringList dateien) { return m_s->stageAttachments(std::move(dateien)); }
    QCoro::Task<> saveAttachment(ChatAnhangDaten anhang) { return m_s->saveAttachment(std::move(anhang)); }
    QCoro::Task<> openAttachment(ChatAnhangDaten anhang) { return m_s->openAttachment(std::move(anhang)); }
    static bool oeffnenErlaubt(const QString& dateiname) { return ChatSteuerung::oeffnenErlaubt(dateiname); }
    bool isUploading() const { return m_s->isUploading(); }
    const std::optional<QString>& savingAttachmentId() const { return m_s->savingAttachmentId(); }
    const QMap<QString, QString>& savedPaths() const { return m_s->savedPaths(); }
    QString privaterOrdner() { return m_s->privaterOrdner(); }

    void onTyping() { m_s->onTyping(); }
    void onInputChanged(const QString& text) { m_s->onInputChanged(text); }
    // zeile: the row's place in messages(). Opens the picker at the anchor.
    QCoro::Task<> openReactionPicker(int zeile, std::optional<MessageEmotion> aktuell);
    void setzeReactionAnchor(QPoint punkt) { m_reactionAnchor = punkt; }
    bool countdownLaeuft() const { return m_s->countdownLaeuft(); }
    bool supportOnline() const { return m_s->supportOnline(); }
    std::optional<qint64> secondsSinceActive() const { return m_s->secondsSinceActive(); }
    const QString& supportName() const { return m_s->supportName(); }
    const std::optional<QString>& supportRole() const { return m_s->supportRole(); }
    bool imTermin() const { return m_s->imTermin(); }
    const std::optional<QDateTime>& terminBis() const { return m_s->terminBis(); }
    const QString& connectionType() const { return m_s->connectionType(); }
    const QString& networkQuality() const { return m_s->networkQuality(); }

    QCoro::Task<> startCall() { return m_s->startCall(); }
    QCoro::Task<> startVideoCall() { return m_s->startVideoCall(); }
    void endCall() { m_s->endCall(); }
    void toggleMute() { m_s->toggleMute(); }
    void toggleSpeaker() { m_s->toggleSpeaker(); }
    CallState callState() const { return m_s->callState(); }
    qint64 callDurationSekunden() const { return m_s->callDurationSekunden(); }
    const QString& answererName() const { return m_s->answererName(); }
    bool ringTimeoutLaeuft() const { return m_s->ringTimeoutLaeuft(); }
    void schliessen() { m_s->schliessen(); }
    static QString anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
                                   bool nachStart)
    {
        return ChatSteuerung::anrufFehlerText(l10n, fehler, nachStart);
    }

signals:
    void geaendert();
    void gestartet();
    void videoAnrufZeigen(const QString& name);

private:
    void _showError(const QString& text);
    void _hinweis(const QString& text, int dauerMs, bool info);
    void _speichernAnbieten(const ChatAnhangDaten& anhang, const QString& dateiname);
    void _ansage(const QString& text);
    void _eingabeGesetzt(const QString& text);
    void aktualisieren();

    ChatSteuerung* m_s;
    QPoint m_reactionAnchor;
    bool m_eingabeSetzen = false;

    QLabel* m_status;
    QListWidget* m_liste;
    QListWidget* m_warteListe;
    QPlainTextEdit* m_eingabe;
    QPushButton* m_senden;
};

} // namespace norvana
