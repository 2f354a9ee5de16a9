#pragma once

#include "models/chat/ChatZeile.h"
#include "widgets/chat/LiveChatDialog.h"
#include "services/chat/VerzoegertesSenden.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <functional>
#include <optional>

class QLabel;
class QListView;
class QVBoxLayout;

namespace norvana {

class ChatBlasenDelegate;
class ChatEingabe;
class ChatNachrichtenModell;
class ChatSteuerung;
class LiveChatDialog;
class SeasonalBackground;

// What the chat window view shows; filled from the window's state on every change.
struct ChatFensterZustand
{
    QList<ChatZeile> messages;
    QList<WartendeNachricht> wartende;
    bool isLoading = true;
    bool isConnected = false;
    bool isSending = false;
    bool isUploading = false;
    std::optional<QString> typingUser;
    QString supportName = QStringLiteral("Support");
    std::optional<QString> supportRole;
    bool supportOnline = false;
    bool imTermin = false;
    std::optional<QDateTime> terminBis;
    std::optional<qint64> secondsSinceActive;
    QString connectionType = QStringLiteral("unknown");
    QString networkQuality = QStringLiteral("offline");
    QStringList pendingFiles;
    bool anrufAktiv = false;
    // The call bar: none while no call runs.
    std::optional<CallState> anrufZustand;
    QString anrufName;
    qint64 anrufDauer = 0;
    bool anrufStumm = false;
    bool anrufLautsprecher = false;
};

// The member's chat window as it is seen: header, messages with day titles,
// waiting messages, typing row and the input area. It shows the state of a
// LiveChatDialog and hands every control to it; it keeps nothing itself but
// the input text.
class ChatFenster : public QWidget
{
    Q_OBJECT
public:
    enum class Lesemarke { einfach, zugestellt, gelesen };
    static constexpr int kompaktUnter = 600;

    // Takes the window core as its child (its own plain view stays hidden).
    explicit ChatFenster(LiveChatDialog* kern, QWidget* parent = nullptr);
    // A view of a given state only (tests, benchmark, screenshots).
    explicit ChatFenster(ChatFensterZustand zustand, QWidget* parent = nullptr);

    void setzeZustand(ChatFensterZustand zustand);
    const ChatFensterZustand& zustand() const { return m_z; }
    LiveChatDialog* kern() const { return m_kern; }
    bool kompakt() const;
    QWidget* karte() const { return m_karte; }
    QListView* liste() const { return m_liste; }
    ChatNachrichtenModell* modell() const { return m_modell; }
    ChatBlasenDelegate* delegate() const { return m_delegate; }
    ChatSteuerung& steuerung() const { return *m_steuerung; }
    ChatEingabe* eingabe() const { return m_eingabe; }
    // Where the screen-reader announcements go.
    QLabel* ansage() const { return m_ansage; }
    // The calling or in-call bar below the header; none without a call.
    QWidget* anrufLeiste() const { return m_anrufLeiste; }

    static QString _formatTime(const QString& text, const QDateTime& jetzt);
    static Lesemarke lesemarke(const ChatZeile& zeile);
    static QString _formatLastSeen(const std::optional<qint64>& sekunden, const class AppLocalizations& l10n);
    // The id of the own row that gets the stays-until-read line, if any.
    static std::optional<QString> bleibtHinweisId(const QList<ChatZeile>& zeilen);

    // Called by the window's close control.
    std::function<void()> onSchliessen;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    void aktualisieren();
    void kopfBauen();
    void anrufLeisteBauen();
    void listeBauen();
    void listeVerbinden();
    void _ansagen(const QString& text);
    void _bildZeigen(quint64 schluessel, int anhang);
    void _reaktionWaehlen(quint64 schluessel, QPoint global);
    void rahmenSetzen();
    ChatFensterZustand vomKern() const;

    QPointer<LiveChatDialog> m_kern;
    // The kern's controller, or one of the view's own that only shows a given state.
    QPointer<ChatSteuerung> m_steuerung;
    ChatFensterZustand m_z;
    QWidget* m_karte;
    QVBoxLayout* m_spalte;
    QWidget* m_kopf = nullptr;
    // What the header was built from: it is built again only when that changes, so that a
    // message arriving while the member presses one of its buttons does not swallow the click.
    struct KopfStand;
    std::shared_ptr<const KopfStand> m_kopfStand;
    QWidget* m_anrufPlatz = nullptr;
    QWidget* m_anrufLeiste = nullptr;
    QListView* m_liste = nullptr;
    SeasonalBackground* m_saison = nullptr;
    ChatNachrichtenModell* m_modell = nullptr;
    ChatBlasenDelegate* m_delegate = nullptr;
    QWidget* m_leer = nullptr;
    QLabel* m_ansage = nullptr;
    bool m_amEnde = true;
    QWidget* m_laden = nullptr;
    QLabel* m_tippen = nullptr;
    ChatEingabe* m_eingabe = nullptr;
    bool m_kompaktGebaut = false;
};

} // namespace norvana
