#include "widgets/calls/InCallOverlay.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Zeitgeber.h"
#include "widgets/calls/AnrufTeile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace norvana {

namespace {

constexpr double balkenBreite = 3;
constexpr double balkenRand = 1.5;
constexpr double balkenMax = 20;
constexpr double stummHoehe = 4;

// Five bottom-aligned bars whose heights the bar gives.
class Balken final : public QWidget
{
public:
    explicit Balken(InCallOverlay* leiste) : QWidget(leiste), m_leiste(leiste)
    {
        setObjectName(QStringLiteral("in-call-balken"));
        setFixedSize(int(5 * (balkenBreite + 2 * balkenRand)), int(balkenMax));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_leiste->felder().isMuted ? AppColorsX::colors(this).errorBorder : QColor(Qt::white));
        const QList<double> hoehen = m_leiste->balkenHoehen();
        for (int i = 0; i < hoehen.size(); ++i) {
            const double x = i * (balkenBreite + 2 * balkenRand) + balkenRand;
            p.drawRoundedRect(QRectF(x, height() - hoehen[i], balkenBreite, hoehen[i]), 2, 2);
        }
    }

private:
    InCallOverlay* m_leiste;
};

} // namespace

InCallOverlay::InCallOverlay(Felder felder, QWidget* parent) : QWidget(parent), m_f(std::move(felder))
{
    setObjectName(QStringLiteral("in-call-overlay"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(14, 8, 8, 8);
    reihe->setSpacing(10);
    m_balken = new Balken(this);
    reihe->addWidget(m_balken);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(1);
    m_name = Typo::textZeile(this, {15, QFont::Bold, QColor(Qt::white)}, "in-call-name");
    m_name->setMinimumWidth(40);
    texte->addWidget(m_name);
    m_dauer = Typo::textZeile(this, {12, QFont::Normal, QColor(255, 255, 255, 220)}, "in-call-dauer");
    m_dauer->setProperty("festbreite", true);
    texte->addWidget(m_dauer);
    reihe->addLayout(texte, 1);
    m_lautsprecher = new Rundknopf(QStringLiteral("volume_up"), 36, 22, Qt::transparent, this);
    m_lautsprecher->setObjectName(QStringLiteral("in-call-lautsprecher"));
    connect(m_lautsprecher, &QAbstractButton::clicked, this, [this] {
        if (m_f.onToggleSpeaker)
            m_f.onToggleSpeaker();
    });
    reihe->addWidget(m_lautsprecher);
    m_mikrofon = new Rundknopf(QStringLiteral("mic"), 36, 22, Qt::transparent, this);
    m_mikrofon->setObjectName(QStringLiteral("in-call-mikrofon"));
    connect(m_mikrofon, &QAbstractButton::clicked, this, [this] {
        if (m_f.onToggleMute)
            m_f.onToggleMute();
    });
    reihe->addWidget(m_mikrofon);
    m_auflegen = new Rundknopf(QStringLiteral("call_end"), 36, 20, QColor(0xFFC62828), this);
    m_auflegen->setObjectName(QStringLiteral("in-call-auflegen"));
    connect(m_auflegen, &QAbstractButton::clicked, this, [this] {
        if (m_f.onEndCall)
            m_f.onEndCall();
    });
    reihe->addWidget(m_auflegen);
    retranslate();
    _startAudioMonitoring();
}

InCallOverlay::~InCallOverlay()
{
    _stopAudioMonitoring();
}

void InCallOverlay::setzen(Felder felder)
{
    m_f = std::move(felder);
    retranslate();
}

QList<double> InCallOverlay::balkenHoehen() const
{
    QList<double> h;
    for (double level : m_levels)
        h << (m_f.isMuted ? stummHoehe : level * balkenMax);
    return h;
}

void InCallOverlay::_startAudioMonitoring()
{
    _startFallbackAnimation();
}

void InCallOverlay::_startFallbackAnimation()
{
    _stopAudioMonitoring();
    m_fallbackTimer = new Zeitgeber(this);
    QPointer<InCallOverlay> self(this);
    connect(m_fallbackTimer, &Zeitgeber::timeout, this, [this, self] {
        if (!self) {
            m_fallbackTimer->stop();
            return;
        }
        if (m_f.isMuted)
            return;
        for (int i = 0; i < 5; ++i)
            m_levels[i] = (i % 2 == 0 ? 0.3 : 0.6) * (0.5 + 0.15 * i) + 0.2;
        m_balken->update();
    });
    m_fallbackTimer->start(fallbackMs);
}

void InCallOverlay::_stopAudioMonitoring()
{
    if (!m_fallbackTimer)
        return;
    m_fallbackTimer->stop();
    m_fallbackTimer->deleteLater();
    m_fallbackTimer = nullptr;
}

void InCallOverlay::retranslate()
{
    m_name->setText(m_f.name);
    m_dauer->setText(anrufDauerText(m_f.duration));
    m_lautsprecher->setSymbol(m_f.isSpeakerOn ? QStringLiteral("volume_up") : QStringLiteral("volume_down"));
    m_lautsprecher->setSymbolFarbe(m_f.isSpeakerOn ? QColor(Qt::white) : QColor(255, 255, 255, 150));
    m_mikrofon->setSymbol(m_f.isMuted ? QStringLiteral("mic_off") : QStringLiteral("mic"));
    m_mikrofon->setSymbolFarbe(m_f.isMuted ? AppColorsX::colors(this).errorSoft : QColor(Qt::white));
    m_balken->update();
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    const QString laut = m_f.isSpeakerOn ? l->speakerOn() : l->speakerOff();
    m_lautsprecher->setToolTip(laut);
    m_lautsprecher->setAccessibleName(laut);
    const QString mik = m_f.isMuted ? l->unmute() : l->mute();
    m_mikrofon->setToolTip(mik);
    m_mikrofon->setAccessibleName(mik);
    m_auflegen->setToolTip(l->hangUp());
    m_auflegen->setAccessibleName(l->hangUp());
}

void InCallOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(pfad, AppColorsX::colors(this).successSolid);
}

} // namespace norvana
