#pragma once

#include "utils/Json.h"
#include "widgets/chat/VerzoegertesSenden.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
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
struct ChatMessage;
struct TypingEvent;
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

signals:
    // After every change of the state.
    void geaendert();
    // The start chain (start, history, live channel) has ended.
    void gestartet();

private:
    struct Kontext;

    QCoro::Task<> _initChat();
    QCoro::Task<> _loadMessages();
    QCoro::Task<> _connectWebSocket();
    void _abonnieren();
    QCoro::Task<> _gemerktenTextHolen(qint64 gespraechId);
    static QCoro::Task<> _wirklichSenden(std::shared_ptr<Kontext> kontext, WartendeNachricht nachricht);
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
    QList<QMetaObject::Connection> m_abos;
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
