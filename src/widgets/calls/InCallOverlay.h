#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;

namespace norvana {

class Rundknopf;
class Zeitgeber;

// The chat's bar while its call runs: green, voice-activity bars, the
// counterpart's name above the call time, speaker, microphone and hang-up.
// There is no level measurement: the bars follow a fixed 150 ms animation.
class InCallOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fallbackMs = 150;

    struct Felder {
        QString name;
        // Elapsed call time in seconds, given by the chat.
        qint64 duration = 0;
        bool isMuted = false;
        bool isSpeakerOn = false;
        std::function<void()> onToggleMute;
        std::function<void()> onToggleSpeaker;
        std::function<void()> onEndCall;
    };

    explicit InCallOverlay(Felder felder, QWidget* parent = nullptr);
    ~InCallOverlay() override;

    // New values from the chat; the animation goes on.
    void setzen(Felder felder);
    const Felder& felder() const { return m_f; }
    const QList<double>& levels() const { return m_levels; }
    // The five bars' heights in px as they are drawn.
    QList<double> balkenHoehen() const;
    QWidget* balken() const { return m_balken; }
    Rundknopf* lautsprecher() const { return m_lautsprecher; }
    Rundknopf* mikrofon() const { return m_mikrofon; }
    Rundknopf* auflegen() const { return m_auflegen; }
    void retranslate();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void _startAudioMonitoring();
    void _startFallbackAnimation();
    void _stopAudioMonitoring();

    Felder m_f;
    QList<double> m_levels{0.3, 0.5, 0.7, 0.5, 0.3};
    Zeitgeber* m_fallbackTimer = nullptr;
    QWidget* m_balken;
    QLabel* m_name;
    QLabel* m_dauer;
    Rundknopf* m_lautsprecher;
    Rundknopf* m_mikrofon;
    Rundknopf* m_auflegen;
};

} // namespace norvana
