#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace norvana {

class AppLocalizations;
class BeschrifteterKnopf;
class Zeitgeber;

// The voice-call screen: a ring view with accept, reject and a 60 s
// countdown that rejects on its own, or the active view with quality,
// duration, speaker, microphone and hang-up. It holds no call logic: it
// shows its fields and runs its opener's callbacks (never awaited). The
// opener rebuilds it with new fields when something changes.
class NativeCallScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int countdownStart = 60;
    static constexpr int pulseMs = 1500;

    struct Felder {
        QString callerName;
        bool isIncoming = false;
        bool isConnected = false;
        // Seconds since the call was accepted, as the opener last gave it; none: no line.
        std::optional<qint64> callDuration;
        bool isMuted = false;
        bool isSpeakerOn = false;
        std::function<void()> onAccept;
        std::function<void()> onReject;
        std::function<void()> onToggleMute;
        std::function<void()> onToggleSpeaker;
        std::function<void()> onHangUp;
        // "excellent", "good", "poor", "disconnected"; none counts as "good".
        std::optional<QString> networkQuality;
        bool isVideo = false;
    };

    // The chip of a quality word.
    struct Guete {
        QString symbol;
        QColor farbe;
        QString text;
    };

    explicit NativeCallScreen(Felder felder, QWidget* parent = nullptr);
    ~NativeCallScreen() override;

    const Felder& felder() const { return m_f; }
    bool klingelAnsicht() const { return m_f.isIncoming && !m_f.isConnected; }
    int secondsLeft() const { return m_secondsLeft; }
    bool countdownLaeuft() const;
    // 0..1 within the current pulse.
    double pulse() const { return m_pulse; }

    // Total minutes and seconds: 3,725 s is "62:05".
    static QString _formatDuration(qint64 sekunden);
    static Guete _guete(const std::optional<QString>& networkQuality, const AppLocalizations& l10n);

    void retranslate();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* _buildIncomingCallUI();
    QWidget* _buildActiveCallUI();
    void _tick();
    void _pulseSchritt();
    void aktualisieren();

    Felder m_f;
    QScrollArea* m_scroll;
    QWidget* m_inhalt;
    int m_secondsLeft = countdownStart;
    double m_pulse = 0;
    Zeitgeber* m_autoRejectTimer = nullptr;
    Zeitgeber* m_pulseController = nullptr;
    qint64 m_pulseStart = 0;
    // Ring view.
    QWidget* m_avatar = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_countdown = nullptr;
    BeschrifteterKnopf* m_ablehnen = nullptr;
    BeschrifteterKnopf* m_annehmen = nullptr;
    // Active view.
    QWidget* m_chip = nullptr;
    class Icon* m_chipSymbol = nullptr;
    QLabel* m_chipText = nullptr;
    QLabel* m_dauer = nullptr;
    BeschrifteterKnopf* m_lautsprecher = nullptr;
    BeschrifteterKnopf* m_mikrofon = nullptr;
    BeschrifteterKnopf* m_auflegen = nullptr;
};

} // namespace norvana
