#pragma once

#include "utils/Json.h"
#include "widgets/chat/LiveChatDialog.h"
#include "services/chat/VerzoegertesSenden.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class ChatEingabe;
class LiveChatDialog;

// What the chat window view shows; filled from the window's state on every change.
struct ChatFensterZustand
{
    QString mitgliedernummer;
    QList<Json> messages;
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
    std::optional<qint64> savingAttachmentId;
    QHash<qint64, QString> savedPaths;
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
    // The list grows older rows in steps of this many as it is scrolled up.
    static constexpr int schritt = 60;

    // Takes the window core as its child (its own plain view stays hidden).
    explicit ChatFenster(LiveChatDialog* kern, QWidget* parent = nullptr);
    // A view of a given state only (tests, benchmark, screenshots).
    explicit ChatFenster(ChatFensterZustand zustand, QWidget* parent = nullptr);

    void setzeZustand(ChatFensterZustand zustand);
    const ChatFensterZustand& zustand() const { return m_z; }
    LiveChatDialog* kern() const { return m_kern; }
    bool kompakt() const;
    QWidget* karte() const { return m_karte; }
    QScrollArea* liste() const { return m_liste; }
    ChatEingabe* eingabe() const { return m_eingabe; }
    int gebauteZeilen() const { return m_gebaut; }
    // The calling or in-call bar below the header; none without a call.
    QWidget* anrufLeiste() const { return m_anrufLeiste; }

    static QString _formatTime(const QString& text, const QDateTime& jetzt);
    static Lesemarke lesemarke(const Json& zeile);
    static QString _formatLastSeen(const std::optional<qint64>& sekunden, const class AppLocalizations& l10n);
    // The id of the own row that gets the stays-until-read line, if any.
    static std::optional<QString> bleibtHinweisId(const QList<Json>& zeilen);
    static bool wahr(const Json& zeile, const char* key);

    // Called by the window's close control.
    std::function<void()> onSchliessen;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void aufbauen();
    void kopfBauen();
    void anrufLeisteBauen();
    void listeBauen();
    void aeltereNachladen();
    QWidget* blase(int index, const std::optional<QString>& hinweisId, const QDateTime& jetzt);
    QWidget* wartendeBlase(const WartendeNachricht& n, const QDateTime& jetzt);
    std::optional<QString> _tagestitel(int index, const QDateTime& jetzt) const;
    void rahmenSetzen();
    ChatFensterZustand vomKern() const;
    quint64 fingerabdruck() const;

    QPointer<LiveChatDialog> m_kern;
    ChatFensterZustand m_z;
    QWidget* m_karte;
    QVBoxLayout* m_spalte;
    QWidget* m_kopf = nullptr;
    QWidget* m_anrufPlatz = nullptr;
    QWidget* m_anrufLeiste = nullptr;
    QScrollArea* m_liste = nullptr;
    QWidget* m_listenInhalt = nullptr;
    QVBoxLayout* m_listenSpalte = nullptr;
    QWidget* m_laden = nullptr;
    QLabel* m_tippen = nullptr;
    ChatEingabe* m_eingabe = nullptr;
    int m_gebaut = 0;
    quint64 m_abdruck = 0;
    bool m_kompaktGebaut = false;
};

} // namespace norvana
