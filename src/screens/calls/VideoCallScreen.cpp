#include "screens/calls/VideoCallScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/Plattform.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "services/platform/rtc/VideoDarsteller.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/calls/AnrufTeile.h"

#include <QBoxLayout>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace norvana {

namespace {

const QColor grund(0xFF0D0D17);
const QColor videoWeissDurch(255, 255, 255, 46);
const QColor videoRot(0xFFE53935);

void schatten(QWidget* w)
{
    auto* s = new QGraphicsDropShadowEffect(w);
    s->setBlurRadius(8);
    s->setOffset(0, 1);
    s->setColor(QColor(0, 0, 0, 140));
    w->setGraphicsEffect(s);
}

// The person placeholder: a 96 px circle with a person symbol.
class Kreis final : public QWidget
{
public:
    explicit Kreis(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF2A2A44));
        p.drawEllipse(QRectF(rect()));
        MaterialIcons::malen(p, QRectF(24, 24, 48, 48), QStringLiteral("person"), QColor(255, 255, 255, 200));
    }
};

void rendererFehler(const QString& fehler)
{
    qDebug().noquote() << QStringLiteral("VideoCallScreen: Renderer-Freigabe schlug fehl: ") + fehler;
}

} // namespace

VideoCallScreen::VideoCallScreen(QString callerName, QWidget* parent)
    : QWidget(parent), m_callerName(std::move(callerName)), m_dienst(Dienste::hole<VoiceCallService>()),
      m_localRenderer(Plattform::hole<RtcSchicht>().darstellerErstellen()),
      m_remoteRenderer(Plattform::hole<RtcSchicht>().darstellerErstellen())
{
    setObjectName(QStringLiteral("video-call-screen"));

    m_fern = new VideoFlaeche(false, this);
    m_fern->setObjectName(QStringLiteral("video-fern"));
    m_platzhalter = new QWidget(this);
    m_platzhalter->setObjectName(QStringLiteral("video-platzhalter"));
    Unterlage::setzen(m_platzhalter, {.grund = QColor(0x1a, 0x1a, 0x2e)});
    auto* mitte = new QVBoxLayout(m_platzhalter);
    mitte->addStretch(1);
    mitte->addWidget(new Kreis(m_platzhalter), 0, Qt::AlignHCenter);
    mitte->addSpacing(14);
    m_platzhalterName = Typo::textZeile(m_platzhalter, {18, QFont::Medium, QColor(255, 255, 255, 220)},
                                        "video-platzhalter-name");
    m_platzhalterName->setAlignment(Qt::AlignHCenter);
    mitte->addWidget(m_platzhalterName);
    mitte->addStretch(1);

    m_vorschauRahmen = new QWidget(this);
    m_vorschauRahmen->setObjectName(QStringLiteral("video-vorschau"));
    Unterlage::setzen(m_vorschauRahmen, {.grund = QColor(Qt::black), .radius = 12});
    m_vorschauRahmen->setFixedSize(vorschauBreite, vorschauHoehe);
    auto* vorschauLage = new QGridLayout(m_vorschauRahmen);
    vorschauLage->setContentsMargins(0, 0, 0, 0);
    m_eigen = new VideoFlaeche(true, m_vorschauRahmen);
    m_eigen->setObjectName(QStringLiteral("video-eigen"));
    m_eigen->setEckenRadius(12);
    vorschauLage->addWidget(m_eigen, 0, 0);
    m_kameraAus = new Icon(QStringLiteral("videocam_off"), 32, QColor(255, 255, 255, 180), m_vorschauRahmen);
    m_kameraAus->setObjectName(QStringLiteral("video-kamera-aus"));
    vorschauLage->addWidget(m_kameraAus, 0, 0, Qt::AlignCenter);

    m_name = Typo::textZeile(this, {20, QFont::Bold, QColor(Qt::white)}, "video-name");
    m_name->setText(m_callerName);
    schatten(m_name);
    m_dauer = Typo::textZeile(this, {15, QFont::Normal, QColor(255, 255, 255, 220)}, "video-dauer");
    schatten(m_dauer);

    m_leiste = new QWidget(this);
    auto* reihe = new QHBoxLayout(m_leiste);
    reihe->setContentsMargins(16, 0, 16, 0);
    reihe->setSpacing(0);
    m_mikrofon = new BeschrifteterKnopf(QStringLiteral("video-mikrofon"), QStringLiteral("mic"), 60, 28, videoWeissDurch,
                                        11, m_leiste);
    m_kamera = new BeschrifteterKnopf(QStringLiteral("video-kamera"), QStringLiteral("videocam"), 60, 28,
                                      videoWeissDurch, 11, m_leiste);
    m_wechseln = new BeschrifteterKnopf(QStringLiteral("video-wechseln"), QStringLiteral("cameraswitch"), 60, 28,
                                        videoWeissDurch, 11, m_leiste);
    m_auflegen = new BeschrifteterKnopf(QStringLiteral("video-auflegen"), QStringLiteral("call_end"), 60, 28, videoRot, 11,
                                        m_leiste);
    for (BeschrifteterKnopf* k : {m_mikrofon, m_kamera, m_wechseln, m_auflegen})
        reihe->addWidget(k, 1, Qt::AlignHCenter);

    connect(m_mikrofon->knopf(), &QAbstractButton::clicked, this, [this] {
        m_dienst.toggleMute();
        aktualisieren();
    });
    connect(m_kamera->knopf(), &QAbstractButton::clicked, this, [this] {
        m_dienst.toggleCamera();
        aktualisieren();
    });
    connect(m_wechseln->knopf(), &QAbstractButton::clicked, this, [this] {
        auto t = _wechseln();
        Q_UNUSED(t);
    });
    connect(m_auflegen->knopf(), &QAbstractButton::clicked, this, &VideoCallScreen::_hangUp);

    m_callStateSubscription = connect(&m_dienst, &VoiceCallService::callStateStream, this, &VideoCallScreen::_callState);
    // Opened during a running call (back from the chat or the card): count from its start.
    if (m_dienst.callState() == CallState::inCall) {
        const QDateTime seit = m_dienst.connectedAt();
        _dauerStarten(seit.isValid() ? std::max<qint64>(0, seit.secsTo(Uhr::jetzt())) : 0);
    }
    retranslate();
    auto t = _initRenderers();
    Q_UNUSED(t);
}

VideoCallScreen::~VideoCallScreen()
{
    disconnect(m_remoteStreamSubscription);
    disconnect(m_callStateSubscription);
    if (m_durationTimer)
        m_durationTimer->stop();
    if (m_renderersReady) {
        m_localRenderer->quelleSetzen(nullptr);
        m_remoteRenderer->quelleSetzen(nullptr);
    }
    m_eigen->setDarsteller(nullptr);
    m_fern->setDarsteller(nullptr);
    for (auto* r : {&m_localRenderer, &m_remoteRenderer}) {
        try {
            (*r)->freigeben();
        } catch (...) {
            rendererFehler(fehlerText(std::current_exception()));
        }
    }
}

QWidget* VideoCallScreen::vorschau() const
{
    return m_vorschauRahmen;
}

QString VideoCallScreen::_fmt(qint64 sekunden)
{
    return anrufDauerText(sekunden);
}

QCoro::Task<> VideoCallScreen::_initRenderers()
{
    QPointer<VideoCallScreen> self(this);
    VideoDarsteller* lokal = m_localRenderer.get();
    VideoDarsteller* fern = m_remoteRenderer.get();
    auto a = lokal->initialisieren();
    co_await a;
    if (!self)
        co_return;
    auto b = fern->initialisieren();
    co_await b;
    if (!self)
        co_return;
    m_localRenderer->quelleSetzen(m_dienst.localStream());
    m_remoteRenderer->quelleSetzen(m_dienst.remoteStream());
    m_remoteStreamSubscription =
        connect(&m_dienst, &VoiceCallService::remoteStreamStream, this, [this](std::shared_ptr<MedienStrom> strom) {
            m_remoteRenderer->quelleSetzen(std::move(strom));
            aktualisieren();
        });
    m_eigen->setDarsteller(m_localRenderer.get());
    m_fern->setDarsteller(m_remoteRenderer.get());
    m_renderersReady = true;
    aktualisieren();
}

void VideoCallScreen::_callState(CallState state)
{
    if (state == CallState::inCall && !m_durationTimer) {
        _dauerStarten(0);
    } else if (state == CallState::idle) {
        _popIfNeeded();
        return;
    }
    aktualisieren();
}

void VideoCallScreen::_dauerStarten(qint64 abSekunden)
{
    m_duration = abSekunden;
    m_durationTimer = new Zeitgeber(this);
    connect(m_durationTimer, &Zeitgeber::timeout, this, [this] {
        ++m_duration;
        aktualisieren();
    });
    m_durationTimer->start(1000);
}

QCoro::Task<> VideoCallScreen::_wechseln()
{
    QPointer<VideoCallScreen> self(this);
    auto wechsel = m_dienst.switchCamera();
    co_await wechsel;
    if (!self)
        co_return;
    aktualisieren();
}

void VideoCallScreen::_hangUp()
{
    m_dienst.endCall();
    _popIfNeeded();
}

void VideoCallScreen::_popIfNeeded()
{
    if (m_popped)
        return;
    m_popped = true;
    Navigator* n = Navigator::von(this);
    // Closes this screen's own route, also when something lies above it.
    if (n && n->canPop())
        Navigator::schliessen(this);
}

bool VideoCallScreen::_hasLocalVideo() const
{
    return hatVideo(m_localRenderer->quelle());
}

bool VideoCallScreen::_hasRemoteVideo() const
{
    return hatVideo(m_remoteRenderer->quelle());
}

void VideoCallScreen::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_kamera->setText(l->camera());
    m_wechseln->setText(l->camera());
    m_auflegen->setText(l->hangUp());
    aktualisieren();
}

void VideoCallScreen::aktualisieren()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    const bool imGespraech = m_dienst.callState() == CallState::inCall;
    const QString calling = l ? l->calling() : QString();
    const bool fernBild = m_renderersReady && _hasRemoteVideo();
    m_fern->setVisible(fernBild);
    m_platzhalter->setVisible(!fernBild);
    m_platzhalterName->setText(imGespraech ? m_callerName : calling);
    const bool eigenesBild = m_renderersReady && !m_dienst.isCameraOff() && _hasLocalVideo();
    m_eigen->setVisible(eigenesBild);
    m_kameraAus->setVisible(!eigenesBild);
    m_dauer->setText(imGespraech ? _fmt(m_duration) : calling);
    m_dauer->adjustSize();
    const bool stumm = m_dienst.isMuted();
    m_mikrofon->knopf()->setSymbol(stumm ? QStringLiteral("mic_off") : QStringLiteral("mic"));
    if (l)
        m_mikrofon->setText(stumm ? l->micMuted() : l->micOn());
    m_kamera->knopf()->setSymbol(m_dienst.isCameraOff() ? QStringLiteral("videocam_off")
                                                        : QStringLiteral("videocam"));
    update();
}

void VideoCallScreen::anordnen()
{
    const double skala = Responsive::uiScale(this);
    for (BeschrifteterKnopf* k : {m_mikrofon, m_kamera, m_wechseln, m_auflegen})
        k->knopf()->setMasse(60 * skala, 28 * skala);
    m_fern->setGeometry(rect());
    m_platzhalter->setGeometry(rect());
    m_vorschauRahmen->move(width() - 16 - vorschauBreite, 48);
    m_name->adjustSize();
    m_name->move(16, 52);
    m_dauer->adjustSize();
    m_dauer->move(16, 52 + m_name->height() + 4);
    const int h = m_leiste->sizeHint().height();
    m_leiste->setGeometry(0, height() - 40 - h, width(), h);
    m_vorschauRahmen->raise();
    m_name->raise();
    m_dauer->raise();
    m_leiste->raise();
}

void VideoCallScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen();
}

void VideoCallScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), grund);
}

} // namespace norvana
