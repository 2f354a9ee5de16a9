#pragma once

#include "models/chat/LiveEreignisse.h"
#include "services/chat/AnonymousChatService.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class ChatKastenFlaeche;
class ChatService;
class Chip;
class Fortschrittsring;
class IconKnopf;
class Knopf;
class Zeitgeber;

// The full-window chat for a visitor who is not signed in. Opens a session of
// the public chat, polls its messages every 3 s and also joins the session's
// conversation on the live channel (with the session's own token), so that
// staff messages and typing arrive at once. Messages go out over REST.
// Closing leaves the conversation and shuts the live channel down.
class AnonymousChatScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 pollAbstandMs = 3000;
    static constexpr qint64 tippAnzeigeMs = 3000;

    explicit AnonymousChatScreen(QWidget* parent = nullptr);
    ~AnonymousChatScreen() override;

    // What the tests look at.
    const QList<ChatMessage>& nachrichten() const { return m_nachrichten; }
    const std::optional<AnonymousChatSession>& sitzung() const { return m_sitzung; }
    qint64 letzteId() const { return m_lastMessageId; }
    bool laedt() const { return m_loading; }
    bool fehlgeschlagen() const { return m_failed; }
    bool verbunden() const { return m_connected; }
    bool staffTippt() const { return m_staffTyping; }
    bool sendet() const { return m_sending; }
    bool pollLaeuft() const;
    QString eingabe() const;

    QCoro::Task<> _bootstrap();
    QCoro::Task<> _send();
    QCoro::Task<> _sendQuickReply(QString text);

    // "HH:mm" of the value as it was read.
    static QString _formatTime(const QDateTime& zeit);

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCoro::Task<> _pollOnce();
    void _mergeMessage(const ChatMessage& nachricht);
    void _scrollToBottom();
    void _tippen(const TypingEvent& ereignis);
    void _eingabeGeaendert();
    void _eingabeSetzen(const QString& text);
    QWidget* _header();
    QWidget* _loadingView();
    QWidget* _errorView();
    QWidget* _chatView();
    QWidget* _inputBar();
    QWidget* _messageBubble(const ChatMessage& nachricht);
    void aktualisieren();
    void chipFarbenSetzen();

    QPointer<ChatService> m_chat;
    std::optional<AnonymousChatSession> m_sitzung;
    QList<ChatMessage> m_nachrichten;
    qint64 m_lastMessageId = 0;
    bool m_loading = true;
    bool m_failed = false;
    bool m_connected = false;
    bool m_staffTyping = false;
    bool m_sending = false;
    bool m_stillSetzen = false;
    QList<QMetaObject::Connection> m_abos;
    std::unique_ptr<Zeitgeber> m_typingTimer;
    std::unique_ptr<Zeitgeber> m_pollTimer;

    IconKnopf* m_zurueck;
    QLabel* m_titel;
    ChatKastenFlaeche* m_punkt;
    QLabel* m_status;
    QLabel* m_name;
    QStackedWidget* m_koerper;
    QLabel* m_ladenText;
    QLabel* m_fehlerText;
    Knopf* m_nochmal;
    QScrollArea* m_rollen;
    QLabel* m_gruss;
    QLabel* m_willkommen;
    QWidget* m_vorsitzer;
    QLabel* m_vorsitzerTitel;
    QLabel* m_vorsitzerText;
    QLabel* m_vorsitzerAbsender;
    QWidget* m_chips;
    QList<Chip*> m_chipKnoepfe;
    QVBoxLayout* m_liste;
    QWidget* m_tippt;
    QLabel* m_tipptText;
    QWidget* m_leiste;
    QPlainTextEdit* m_eingabe;
    IconKnopf* m_senden;
    Fortschrittsring* m_sendeRing;
};

} // namespace norvana
