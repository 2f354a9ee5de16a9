#include "screens/calls/NativeCallScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/calls/AnrufTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace norvana {

namespace {

const QColor navy(0xFF1A1A2E);
const QColor rot(0xFFE53935);
const QColor gruen(0xFF43A047);
const QColor aktivBlau(0xFF4A90D9);
const QColor weissDurch(255, 255, 255, 46);

// A round gradient avatar with a person symbol, scaled about its centre.
class Avatar final : public QWidget
{
public:
    Avatar(double durchmesser, QWidget* parent) : QWidget(parent), m_d(durchmesser)
    {
        // Room for the pulse's 10 % growth.
        const int seite = int(std::ceil(durchmesser * 1.1));
        setFixedSize(seite, seite);
    }
    void setSkala(double s)
    {
        m_skala = s;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double d = m_d * m_skala;
        const QRectF r((width() - d) / 2, (height() - d) / 2, d, d);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xFF4A90D9));
        g.setColorAt(1, QColor(0xFF1565C0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r);
        const double s = d * 0.5;
        MaterialIcons::malen(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                             QStringLiteral("person"), Qt::white);
    }

private:
    double m_d;
    double m_skala = 1;
};

} // namespace

NativeCallScreen::NativeCallScreen(Felder felder, QWidget* parent) : QWidget(parent), m_f(std::move(felder))
{
    setObjectName(QStringLiteral("native-call-screen"));
    setAutoFillBackground(false);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("anruf-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->installEventFilter(this);
    aussen->addWidget(m_scroll);
    m_inhalt = klingelAnsicht() ? _buildIncomingCallUI() : _buildActiveCallUI();
    m_inhalt->setObjectName(QStringLiteral("anruf-inhalt"));
    m_scroll->setWidget(m_inhalt);
    // The call's night blue under the content, the viewport and the scroll bar.
    for (QWidget* w : {static_cast<QWidget*>(m_scroll), m_scroll->viewport(), m_inhalt})
        Unterlage::setzen(w, {.grund = QColor(0x1a, 0x1a, 0x2e)});

    if (klingelAnsicht()) {
        m_autoRejectTimer = new Zeitgeber(this);
        connect(m_autoRejectTimer, &Zeitgeber::timeout, this, &NativeCallScreen::_tick);
        m_autoRejectTimer->start(1000);
        if (Animation::aktiv()) {
            m_pulseController = new Zeitgeber(this);
            m_pulseStart = Uhr::monoton();
            connect(m_pulseController, &Zeitgeber::timeout, this, &NativeCallScreen::_pulseSchritt);
            m_pulseController->start(33);
        }
    }
    retranslate();
}

NativeCallScreen::~NativeCallScreen()
{
    if (m_autoRejectTimer)
        m_autoRejectTimer->stop();
    if (m_pulseController)
        m_pulseController->stop();
}

bool NativeCallScreen::countdownLaeuft() const
{
    return m_autoRejectTimer && m_autoRejectTimer->isActive();
}

QString NativeCallScreen::_formatDuration(qint64 sekunden)
{
    if (sekunden < 0)
        sekunden = 0;
    auto zwei = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return zwei(sekunden / 60) + QLatin1Char(':') + zwei(sekunden % 60);
}

NativeCallScreen::Guete NativeCallScreen::_guete(const std::optional<QString>& q, const AppLocalizations& l)
{
    const QString wort = q.value_or(QStringLiteral("good"));
    if (wort == u"excellent")
        return {QStringLiteral("signal_cellular_alt"), QColor(0xFF4CAF50), l.connectionExcellent()};
    if (wort == u"good")
        return {QStringLiteral("network_cell"), QColor(0xFF2196F3), l.connectionGood()};
    if (wort == u"poor")
        return {QStringLiteral("signal_cellular_alt_1_bar"), QColor(0xFFFF9800), l.connectionWeak()};
    if (wort == u"disconnected")
        return {QStringLiteral("signal_cellular_connected_no_internet_0_bar"), QColor(0xFFF44336),
                l.connectionLost()};
    return {QStringLiteral("network_cell"), QColor(0xFF9E9E9E), l.unknownValue()};
}

QWidget* NativeCallScreen::_buildIncomingCallUI()
{
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(24, 48, 24, 48);
    spalte->setSpacing(0);
    spalte->addStretch(1);
    auto* avatar = new Avatar(120, w);
    avatar->setObjectName(QStringLiteral("anruf-avatar"));
    m_avatar = avatar;
    spalte->addWidget(avatar, 0, Qt::AlignHCenter);
    spalte->addSpacing(28);
    QLabel* name = Typo::textZeile(w, {28, QFont::Bold, Qt::white},
                                   {.name = QStringLiteral("anruf-name"), .ausrichtung = Qt::AlignHCenter});
    name->setText(m_f.callerName);
    spalte->addWidget(name);
    spalte->addSpacing(10);
    auto* titelZeile = new QHBoxLayout;
    titelZeile->setSpacing(6);
    titelZeile->addStretch(1);
    if (m_f.isVideo) {
        auto* kamera = new Icon(QStringLiteral("videocam"), 18, QColor(255, 255, 255, 200), w);
        kamera->setObjectName(QStringLiteral("anruf-video-symbol"));
        titelZeile->addWidget(kamera);
    }
    m_titel = Typo::textZeile(w, {16, QFont::Normal, QColor(255, 255, 255, 200)}, "anruf-titel");
    titelZeile->addWidget(m_titel);
    titelZeile->addStretch(1);
    spalte->addLayout(titelZeile);
    spalte->addSpacing(18);
    auto* kasten = new QWidget(w);
    kasten->setObjectName(QStringLiteral("anruf-countdown-kasten"));
    Unterlage::setzen(kasten, {.grund = QColor(255, 255, 255, 30), .radius = 14});
    auto* kastenLage = new QHBoxLayout(kasten);
    kastenLage->setContentsMargins(14, 6, 14, 6);
    m_countdown = Typo::textZeile(kasten, {13, QFont::Normal, QColor(255, 255, 255, 220)}, "anruf-countdown");
    m_countdown->setWordWrap(false);
    kastenLage->addWidget(m_countdown);
    spalte->addWidget(kasten, 0, Qt::AlignHCenter);
    spalte->addStretch(2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(72);
    knoepfe->addStretch(1);
    m_ablehnen = new BeschrifteterKnopf(QStringLiteral("anruf-ablehnen"), QStringLiteral("call_end"), 70, 32, rot,
                                        14, w);
    connect(m_ablehnen->knopf(), &QAbstractButton::clicked, this, [this] {
        if (m_f.onReject)
            m_f.onReject();
    });
    knoepfe->addWidget(m_ablehnen);
    m_annehmen = new BeschrifteterKnopf(QStringLiteral("anruf-annehmen"), QStringLiteral("call"), 70, 32, gruen,
                                        14, w);
    connect(m_annehmen->knopf(), &QAbstractButton::clicked, this, [this] {
        if (m_f.onAccept)
            m_f.onAccept();
    });
    knoepfe->addWidget(m_annehmen);
    knoepfe->addStretch(1);
    spalte->addLayout(knoepfe);
    return w;
}

QWidget* NativeCallScreen::_buildActiveCallUI()
{
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(24, 32, 24, 40);
    spalte->setSpacing(0);
    m_chip = new QWidget(w);
    m_chip->setObjectName(QStringLiteral("anruf-guete"));
    auto* chipZeile = new QHBoxLayout(m_chip);
    chipZeile->setContentsMargins(12, 6, 14, 6);
    chipZeile->setSpacing(6);
    m_chipSymbol = new Icon(QStringLiteral("network_cell"), 16, QColor(Qt::white), m_chip);
    m_chipSymbol->setObjectName(QStringLiteral("anruf-guete-symbol"));
    chipZeile->addWidget(m_chipSymbol);
    m_chipText = Typo::textZeile(m_chip, {13, QFont::Medium, QColor(Qt::white)}, "anruf-guete-text");
    chipZeile->addWidget(m_chipText);
    spalte->addWidget(m_chip, 0, Qt::AlignHCenter);
    spalte->addStretch(1);
    auto* avatar = new Avatar(100, w);
    avatar->setObjectName(QStringLiteral("anruf-avatar"));
    m_avatar = avatar;
    spalte->addWidget(avatar, 0, Qt::AlignHCenter);
    spalte->addSpacing(24);
    QLabel* name = Typo::textZeile(w, {26, QFont::Bold, Qt::white},
                                   {.name = QStringLiteral("anruf-name"), .ausrichtung = Qt::AlignHCenter});
    name->setText(m_f.callerName);
    spalte->addWidget(name);
    if (m_f.callDuration) {
        spalte->addSpacing(8);
        m_dauer = Typo::textZeile(w, {18, QFont::Normal, QColor(255, 255, 255, 200)},
                                  {.name = QStringLiteral("anruf-dauer"), .ausrichtung = Qt::AlignHCenter});
        m_dauer->setText(_formatDuration(*m_f.callDuration));
        spalte->addWidget(m_dauer);
    }
    spalte->addStretch(2);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(40);
    reihe->addStretch(1);
    m_lautsprecher = new BeschrifteterKnopf(QStringLiteral("anruf-lautsprecher"),
                                            m_f.isSpeakerOn ? QStringLiteral("volume_up")
                                                            : QStringLiteral("volume_down"),
                                            65, 28, m_f.isSpeakerOn ? aktivBlau : weissDurch, 13, w);
    connect(m_lautsprecher->knopf(), &QAbstractButton::clicked, this, [this] {
        if (m_f.onToggleSpeaker)
            m_f.onToggleSpeaker();
    });
    reihe->addWidget(m_lautsprecher);
    m_mikrofon = new BeschrifteterKnopf(QStringLiteral("anruf-mikrofon"),
                                        m_f.isMuted ? QStringLiteral("mic_off") : QStringLiteral("mic"), 65, 28,
                                        m_f.isMuted ? weissDurch : aktivBlau, 13, w);
    connect(m_mikrofon->knopf(), &QAbstractButton::clicked, this, [this] {
        if (m_f.onToggleMute)
            m_f.onToggleMute();
    });
    reihe->addWidget(m_mikrofon);
    reihe->addStretch(1);
    spalte->addLayout(reihe);
    spalte->addSpacing(36);
    m_auflegen = new BeschrifteterKnopf(QStringLiteral("anruf-auflegen"), QStringLiteral("call_end"), 70, 32, rot,
                                        13, w);
    connect(m_auflegen->knopf(), &QAbstractButton::clicked, this, [this] {
        if (m_f.onHangUp)
            m_f.onHangUp();
    });
    spalte->addWidget(m_auflegen, 0, Qt::AlignHCenter);
    return w;
}

void NativeCallScreen::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    if (klingelAnsicht()) {
        m_titel->setText(l->incomingCallTitle());
        m_ablehnen->setText(l->rejectCall());
        m_annehmen->setText(l->acceptCall());
    } else {
        const Guete g = _guete(m_f.networkQuality, *l);
        m_chipSymbol->setName(g.symbol);
        m_chipSymbol->setFarbe(g.farbe);
        m_chipText->setText(g.text);
        Typo::anwenden(m_chipText, {13, QFont::Medium, QColor(g.farbe.rgb())});
        QColor fuellung = g.farbe;
        fuellung.setAlphaF(0.2);
        Unterlage::setzen(m_chip, {.grund = fuellung, .radius = 14, .rand = QColor(g.farbe.rgb()), .randBreite = 1});
        m_lautsprecher->setText(m_f.isSpeakerOn ? l->speakerOn() : l->speakerOff());
        m_mikrofon->setText(m_f.isMuted ? l->micMuted() : l->micOn());
        m_auflegen->setText(l->hangUp());
    }
    aktualisieren();
}

void NativeCallScreen::aktualisieren()
{
    if (!m_countdown)
        return;
    if (const AppLocalizations* l = AppLocalizations::of(this))
        m_countdown->setText(l->autoRejectIn(m_secondsLeft));
}

void NativeCallScreen::_tick()
{
    --m_secondsLeft;
    aktualisieren();
    if (m_secondsLeft > 0)
        return;
    m_autoRejectTimer->stop();
    if (m_f.onReject)
        m_f.onReject();
}

void NativeCallScreen::_pulseSchritt()
{
    const qint64 lauf = (Uhr::monoton() - m_pulseStart) % pulseMs;
    m_pulse = double(lauf) / pulseMs;
    static_cast<Avatar*>(m_avatar)->setSkala(1 + 0.1 * m_pulse);
}

void NativeCallScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), navy);
}

void NativeCallScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_inhalt->setMinimumHeight(m_scroll->viewport()->height());
}

bool NativeCallScreen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The content is at least as high as the window: a low window scrolls.
    if (objekt == m_scroll->viewport() && ereignis->type() == QEvent::Resize)
        m_inhalt->setMinimumHeight(m_scroll->viewport()->height());
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace norvana
