#include "widgets/dashboard/TrialWarningBanner.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

namespace {
QLabel* weiss(int punkte, int gewicht, double deckung, const QString& name)
{
    return Typo::festeZeile(nullptr,
                            {.gewicht = QFont::Weight(gewicht),
                             .farbe = QColor(255, 255, 255, int(255 * deckung)),
                             .punkte = double(punkte)},
                            {.name = name, .umbruch = false, .durchlassen = false});
}
} // namespace

TrialWarningBanner::TrialWarningBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trial-warnung"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 12, 16, 12);
    zeile->setSpacing(12);
    m_icon = new Icon(QStringLiteral("info_outline"), 24, QColor(Qt::white));
    zeile->addWidget(m_icon);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_titel = weiss(14, QFont::Bold, 1.0, QStringLiteral("trial-titel"));
    m_beschreibung = weiss(12, QFont::Normal, 0.9, QStringLiteral("trial-beschreibung"));
    m_beschreibung->setWordWrap(true);
    m_datum = weiss(12, QFont::DemiBold, 0.9, QStringLiteral("trial-frist"));
    spalte->addWidget(m_titel);
    spalte->addWidget(m_beschreibung);
    spalte->addWidget(m_datum);
    zeile->addLayout(spalte, 1);
    m_pille = weiss(13, QFont::Bold, 1.0, QStringLiteral("trial-tage"));
    m_pille->setContentsMargins(12, 6, 12, 6);
    Unterlage::setzen(m_pille, {.grund = QColor(255, 255, 255, 51), .radius = 12});
    zeile->addWidget(m_pille);
    erneuern();
}

void TrialWarningBanner::setzen(int tageUebrig, std::optional<QDateTime> frist)
{
    m_tage = tageUebrig;
    m_frist = std::move(frist);
    erneuern();
    update();
}

void TrialWarningBanner::erneuern()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    m_icon->setName(dringend() ? QStringLiteral("warning") : QStringLiteral("info_outline"));
    if (l) {
        m_titel->setText(dringend() ? l->trialWarningUrgentTitle(m_tage) : l->trialWarningTitle());
        m_beschreibung->setText(l->trialWarningDescription());
        m_pille->setText(l->trialDaysRemaining(m_tage));
    }
    m_datum->setVisible(m_frist.has_value());
    if (m_frist)
        m_datum->setText(m_frist->toLocalTime().toString(QStringLiteral("dd.MM.yyyy")));
}

void TrialWarningBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient verlauf(rect().topLeft(), rect().topRight());
    verlauf.setColorAt(0, dringend() ? QColor(0xFFD32F2F) : QColor(0xFFFB8C00));
    verlauf.setColorAt(1, dringend() ? QColor(0xFFF57C00) : QColor(0xFFFFB300));
    p.fillRect(rect(), verlauf);
}

void TrialWarningBanner::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        erneuern();
    QWidget::changeEvent(e);
}

} // namespace norvana
