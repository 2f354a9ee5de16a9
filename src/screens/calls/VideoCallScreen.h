#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;

namespace norvana {

class BeschrifteterKnopf;
class MedienStrom;
class VideoDarsteller;
class VideoFlaeche;
class VoiceCallService;
class Zeitgeber;
enum class CallState;

// The video-call screen: the remote picture over the whole window, the own
// mirrored preview in a corner, microphone, camera, camera switch and
// hang-up. It reads the call service itself and closes itself (once) when
// the call is back to idle or after its own hang-up. Opened while the call
// already runs, it counts from the call's start.
class VideoCallScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int vorschauBreite = 108;
    static constexpr int vorschauHoehe = 156;

    explicit VideoCallScreen(QString callerName, QWidget* parent = nullptr);
    ~VideoCallScreen() override;

    const QString& callerName() const { return m_callerName; }
    bool renderersReady() const { return m_renderersReady; }
    qint64 dauerSekunden() const { return m_duration; }
    bool popped() const { return m_popped; }
    QWidget* vorschau() const;

    // hh:mm:ss from one hour on, else mm:ss: 3,725 s is "01:02:05".
    static QString _fmt(qint64 sekunden);

    void retranslate();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QCoro::Task<> _initRenderers();
    void _callState(CallState state);
    void _dauerStarten(qint64 abSekunden);
    QCoro::Task<> _wechseln();
    void _hangUp();
    void _popIfNeeded();
    bool _hasLocalVideo() const;
    bool _hasRemoteVideo() const;
    void aktualisieren();
    void anordnen();

    QString m_callerName;
    VoiceCallService& m_dienst;
    std::unique_ptr<VideoDarsteller> m_localRenderer;
    std::unique_ptr<VideoDarsteller> m_remoteRenderer;
    bool m_renderersReady = false;
    QMetaObject::Connection m_remoteStreamSubscription;
    QMetaObject::Connection m_callStateSubscription;
    Zeitgeber* m_durationTimer = nullptr;
    qint64 m_duration = 0;
    bool m_popped = false;

    VideoFlaeche* m_fern;
    QWidget* m_platzhalter;
    QLabel* m_platzhalterName;
    QWidget* m_vorschauRahmen;
    VideoFlaeche* m_eigen;
    QWidget* m_kameraAus;
    QLabel* m_name;
    QLabel* m_dauer;
    QWidget* m_leiste;
    BeschrifteterKnopf* m_mikrofon;
    BeschrifteterKnopf* m_kamera;
    BeschrifteterKnopf* m_wechseln;
    BeschrifteterKnopf* m_auflegen;
};

} // namespace norvana
