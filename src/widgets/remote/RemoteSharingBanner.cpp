#include "widgets/remote/RemoteSharingBanner.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/remote/Fernsitzung.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace norvana {

namespace {

// The stop button: bold text in the danger colour on the card colour.
class StoppKnopf final : public QPushButton
{
public:
    StoppKnopf()
    {
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

    QSize sizeHint() const override
    {
        QFont f = font();
        f.setBold(true);
        const QFontMetrics fm(f);
        return {fm.horizontalAdvance(text()) + 32, std::max(36, fm.height() + 14)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = AppColorsX::colors(this);
        QColor grund = c.surface;
        if (isDown())
            grund = grund.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(grund);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.error);
        p.drawText(rect(), Qt::AlignCenter, text());
        // The ring stands out from the strip the button sits on and from its own fill.
        if (const auto* banner = qobject_cast<const RemoteSharingBanner*>(parentWidget()))
            Fokusring::malenWennSichtbar(p, QRectF(rect()), height() / 2.0, this, banner->hintergrund(), grund);
    }
};

} // namespace

RemoteSharingBanner::RemoteSharingBanner(QWidget* parent) : RemoteSharingBanner(Fernsitzung::agent(), parent) {}

RemoteSharingBanner::RemoteSharingBanner(std::shared_ptr<Fernsitzung> sitzung, QWidget* parent)
    : QWidget(parent), m_sitzung(std::move(sitzung)), m_symbol(new Icon(QStringLiteral("sync"), 20, Qt::white)),
      m_text(new QLabel), m_mikro(new IconKnopf(QStringLiteral("mic"))), m_stopp(new StoppKnopf)
{
    setObjectName(QStringLiteral("fernwartung-banner"));
    // Above every route: its buttons are stops of the top route's Tab cycle.
    Tastatur::alsUeberlage(this);
    m_text->setObjectName(QStringLiteral("fernwartung-banner-text"));
    m_mikro->setObjectName(QStringLiteral("fernwartung-mikro"));
    m_stopp->setObjectName(QStringLiteral("fernwartung-stopp"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    Typo::anwenden(m_text, {14, QFont::DemiBold, Qt::white});
    m_mikro->setFarbe(Qt::white);
    // On the coloured strip the ring is white, as on a bar.
    m_mikro->setAufLeiste(true);
    Typo::anwenden(m_stopp, {14, QFont::Bold, &AppColors::error});

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 8, 12, 8);
    zeile->setSpacing(10);
    zeile->addWidget(m_symbol, 0, Qt::AlignVCenter);
    zeile->addWidget(m_text, 1);
    zeile->addWidget(m_mikro, 0, Qt::AlignVCenter);
    zeile->addWidget(m_stopp, 0, Qt::AlignVCenter);

    connect(m_mikro, &QAbstractButton::clicked, this, [this] {
        m_sitzung->mikrofonStumm(!m_stumm);
        m_stumm = !m_stumm;
        aufbauen();
    });
    connect(m_stopp, &QAbstractButton::clicked, this, [this] { m_sitzung->stop(QStringLiteral("member_stop")); });

    m_letzterStand = m_sitzung->state();
    connect(m_sitzung.get(), &Fernsitzung::stateStream, this, &RemoteSharingBanner::_zustand);
    aufbauen();
}

RemoteSharingBanner::~RemoteSharingBanner() = default;

void RemoteSharingBanner::_zustand(RemoteAgentState s)
{
    m_letzterStand = s;
    // A new session starts unmuted, like the agent's new microphone.
    if (s == RemoteAgentState::idle)
        m_stumm = false;
    aufbauen();
}

void RemoteSharingBanner::aufbauen()
{
    const bool zeigen = m_letzterStand != RemoteAgentState::idle;
    setVisible(zeigen);
    // Read when the state changes: the microphone opens after "connecting" begins.
    m_mikro->setVisible(zeigen && m_sitzung->mikrofon());
    if (!zeigen)
        return;
    const bool aktiv = m_letzterStand == RemoteAgentState::active;
    m_symbol->setName(aktiv ? QStringLiteral("screen_share") : QStringLiteral("sync"));
    m_mikro->setIconName(m_stumm ? QStringLiteral("mic_off") : QStringLiteral("mic"));
    retranslate();
    update();
}

void RemoteSharingBanner::retranslate()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_text->setText(m_letzterStand == RemoteAgentState::active ? t->fernwartungAktiv() : t->fernwartungVerbindet());
    m_mikro->setToolTip(m_stumm ? t->fernwartungMikroAn() : t->fernwartungMikroAus());
    m_stopp->setText(t->fernwartungStopp());
    m_stopp->updateGeometry();
}

QColor RemoteSharingBanner::hintergrund() const
{
    switch (m_letzterStand) {
    case RemoteAgentState::connecting:
        return AppColorsX::colors(this).warning;
    case RemoteAgentState::active:
        return AppColorsX::colors(this).error;
    case RemoteAgentState::idle:
        break;
    }
    return {};
}

void RemoteSharingBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), hintergrund());
}

void RemoteSharingBanner::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace norvana
