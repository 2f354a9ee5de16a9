#include "widgets/network/OfflineSchirm.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/OfflineWaechter.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"
#include "utils/AppColorsX.h"
#include "widgets/network/OfflineTakt.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kSchirmRand = 24;

QColor mischen(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

OfflineSchirm::OfflineSchirm(QWidget* parent)
    : QWidget(parent), m_rolle(new QScrollArea(this)), m_spalte(new QWidget), m_kreis(new QWidget),
      m_symbol(new Icon(QStringLiteral("wifi_off"), 56)), m_titel(new QLabel), m_text(new QLabel),
      m_takt(new OfflineTakt), m_jetzt(new Knopf({}, Knopf::Art::gefuellt)), m_ausblenden(new Knopf({}, Knopf::Art::text))
{
    setObjectName(QStringLiteral("offline-schirm"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_rolle->setObjectName(QStringLiteral("offline-rolle"));
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setWidgetResizable(true);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->viewport()->setAutoFillBackground(false);
    aussen->addWidget(m_rolle);

    auto* flaeche = new QWidget;
    auto* mitte = new QVBoxLayout(flaeche);
    mitte->setContentsMargins(kSchirmRand, kSchirmRand, kSchirmRand, kSchirmRand);
    mitte->addStretch();
    mitte->addWidget(m_spalte, 0, Qt::AlignHCenter);
    mitte->addStretch();
    m_rolle->setWidget(flaeche);
    // setWidget fills the content's background; the notice paints its own.
    flaeche->setAutoFillBackground(false);

    m_spalte->setObjectName(QStringLiteral("offline-fenster"));
    auto* spalte = new QVBoxLayout(m_spalte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_kreis->setObjectName(QStringLiteral("offline-kreis"));
    m_kreis->setFixedSize(120, 120);
    auto* kreis = new QGridLayout(m_kreis);
    kreis->setContentsMargins(0, 0, 0, 0);
    kreis->addWidget(m_symbol, 0, 0, Qt::AlignCenter);
    spalte->addWidget(m_kreis, 0, Qt::AlignHCenter);
    spalte->addSpacing(28);

    m_titel->setObjectName(QStringLiteral("offline-titel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setWordWrap(true);
    spalte->addWidget(m_titel);
    spalte->addSpacing(12);

    m_text->setObjectName(QStringLiteral("offline-text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    spalte->addWidget(m_text);
    spalte->addSpacing(24);

    m_takt->setObjectName(QStringLiteral("offline-takt-zeile"));
    spalte->addWidget(m_takt);
    spalte->addSpacing(28);

    m_jetzt->setObjectName(QStringLiteral("offline-jetzt"));
    m_jetzt->setIconName(QStringLiteral("refresh"));
    m_jetzt->setMinimumHeight(48);
    spalte->addWidget(m_jetzt);
    spalte->addSpacing(8);

    m_ausblenden->setObjectName(QStringLiteral("offline-ausblenden"));
    m_ausblenden->setMinimumHeight(40);
    spalte->addWidget(m_ausblenden);

    connect(m_jetzt, &QPushButton::clicked, this, [] { Dienste::hole<OfflineWaechter>().jetztVersuchen(); });
    connect(m_ausblenden, &QPushButton::clicked, this, &OfflineSchirm::ausblendenGewuenscht);
    connect(&Thema::instanz(), &Thema::geaendert, this, &OfflineSchirm::farbenAnwenden);
    farbenAnwenden();
}

void OfflineSchirm::aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte)
{
    const bool wieder = waechter.zustand() == OfflineZustand::wiederVerbunden;
    m_titel->setText(wieder ? texte.offlineWieder() : texte.offlineTitel());
    m_symbol->setName(wieder ? QStringLiteral("wifi") : QStringLiteral("wifi_off"));
    m_text->setVisible(!wieder);
    m_takt->setVisible(!wieder);
    m_jetzt->setVisible(!wieder);
    m_ausblenden->setVisible(!wieder);
    if (!wieder) {
        m_text->setText(texte.offlineText());
        m_takt->aktualisieren(waechter, texte);
        m_jetzt->setText(texte.offlineJetztVersuchen());
        m_jetzt->setEnabled(!waechter.versuchtGerade());
        m_ausblenden->setText(texte.offlineAusblenden());
    }
    if (wieder == m_wieder)
        return;
    m_wieder = wieder;
    if (m_wechsel) {
        m_wechsel->stop();
        m_wechsel->deleteLater();
    }
    const double von = m_gruen;
    const double bis = wieder ? 1.0 : 0.0;
    QPointer<OfflineSchirm> self(this);
    m_wechsel = Animation::starten(this, farbWechselMs, QEasingCurve::Linear, [self, von, bis](double t) {
        if (!self)
            return;
        self->m_gruen = von + (bis - von) * t;
        self->farbenAnwenden();
    });
}

QColor OfflineSchirm::hintergrund() const
{
    return mischen(AppColorsX::scheme(this).surface, QColor::fromRgba(gruen), m_gruen);
}

void OfflineSchirm::farbenAnwenden()
{
    const FarbSchema& schema = AppColorsX::scheme(this);
    const AppColors& farben = AppColorsX::colors(this);
    const QColor weiss(Qt::white);
    const QColor titel = mischen(farben.textPrimary, weiss, m_gruen);
    Typo::anwenden(m_titel, {24, QFont::Bold, titel});
    Typo::anwenden(m_text, TextStil::bodyLarge().mitFarbe(farben.textSecondary));
    m_symbol->setFarbe(mischen(schema.onErrorContainer, weiss, m_gruen));
    Unterlage::setzen(m_kreis,
                      {.grund = mischen(schema.errorContainer, QColor(255, 255, 255, 0x38), m_gruen), .radius = 60});
    update();
}

void OfflineSchirm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // As wide as allowed, 24 pixels from the edges.
    m_spalte->setFixedWidth(std::max(0, std::min(maxBreite, width() - 2 * kSchirmRand)));
}

void OfflineSchirm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), hintergrund());
}

// Nothing below the notice can be reached.
void OfflineSchirm::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void OfflineSchirm::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

void OfflineSchirm::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
}

void OfflineSchirm::wheelEvent(QWheelEvent* e)
{
    e->accept();
}

} // namespace norvana
