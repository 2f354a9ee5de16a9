#include "widgets/calls/CallingOverlay.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/calls/AnrufTeile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace norvana {

CallingOverlay::CallingOverlay(QString targetName, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), m_targetName(std::move(targetName)), m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("calling-overlay"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(16, 10, 10, 10);
    reihe->setSpacing(12);
    auto* ring = new Fortschrittsring(20, this);
    ring->setUnbestimmt();
    ring->setStrich(2);
    ring->setFarbe(QColor(Qt::white));
    reihe->addWidget(ring);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(1);
    m_calling = Typo::textZeile(this, {12, QFont::Normal, QColor(255, 255, 255, 220)}, "calling-overlay-text");
    texte->addWidget(m_calling);
    m_name = Typo::textZeile(this, {15, QFont::Bold, QColor(Qt::white)}, "calling-overlay-name");
    m_name->setText(m_targetName);
    texte->addWidget(m_name);
    reihe->addLayout(texte, 1);
    m_abbrechen = new Rundknopf(QStringLiteral("call_end"), 40, 22, QColor(0xFFC62828), this);
    m_abbrechen->setObjectName(QStringLiteral("calling-overlay-abbrechen"));
    connect(m_abbrechen, &QAbstractButton::clicked, this, [this] {
        if (m_onCancel)
            m_onCancel();
    });
    reihe->addWidget(m_abbrechen);
    retranslate();
}

void CallingOverlay::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_calling->setText(l->calling());
    m_abbrechen->setToolTip(l->cancel());
    m_abbrechen->setAccessibleName(l->cancel());
}

void CallingOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(pfad, AppColorsX::colors(this).infoSolid);
}

} // namespace norvana
