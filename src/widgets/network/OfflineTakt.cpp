#include "widgets/network/OfflineTakt.h"
#include "l10n/AppLocalizations.h"
#include "services/network/OfflineWaechter.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Typo.h"

#include <QHBoxLayout>
#include <QLabel>

namespace norvana {

OfflineTakt::OfflineTakt(QWidget* parent) : QWidget(parent), m_ring(new Fortschrittsring(22)), m_text(new QLabel)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(10);
    m_ring->setStrich(2.5);
    m_text->setObjectName(QStringLiteral("offline-takt"));
    m_text->setTextFormat(Qt::PlainText);
    // Roboto's figures are of equal width, so the line does not jitter while it counts.
    Typo::anwenden(m_text, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    zeile->addStretch();
    zeile->addWidget(m_ring, 0, Qt::AlignVCenter);
    zeile->addWidget(m_text, 0, Qt::AlignVCenter);
    zeile->addStretch();
}

QString OfflineTakt::text() const
{
    return m_text->text();
}

void OfflineTakt::anhalten()
{
    // A stopped animation is not deleted by itself.
    if (m_lauf) {
        m_lauf->stop();
        m_lauf->deleteLater();
    }
    m_lauf = nullptr;
}

void OfflineTakt::aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte)
{
    const int sekunden = waechter.sekunden();
    const int versuch = waechter.versuch();
    if (waechter.versuchtGerade() || sekunden < 1) {
        anhalten();
        m_versuch = m_sekunden = -1;
        m_ring->setUnbestimmt();
        m_text->setText(texte.offlineVerbinde());
        return;
    }
    m_text->setText(texte.offlineNaechsterVersuch(sekunden, versuch));
    if (versuch == m_versuch && sekunden == m_sekunden)
        return;
    m_versuch = versuch;
    m_sekunden = sekunden;
    anhalten();
    // Within the second the ring runs down to the next value.
    const double von = sekunden / double(OfflineWaechter::taktSekunden);
    const double bis = (sekunden - 1) / double(OfflineWaechter::taktSekunden);
    // Hidden (the window minimised, the notice not up yet), nothing runs: the ring takes the second's
    // end at once, as without animations, and the next second sets it again.
    if (!isVisible()) {
        m_ring->setWert(bis);
        return;
    }
    m_ring->setWert(von);
    QPointer<Fortschrittsring> ring(m_ring);
    auto* lauf = new Animation(m_ring, 1000, QEasingCurve::Linear);
    lauf->setSchritt([ring, von, bis](double t) {
        if (ring)
            ring->setWert(von + (bis - von) * t);
    });
    // The ring moves a fifth of its 22 px round in the second: 20 steps are smooth enough.
    lauf->setTakt(rundeTaktMs);
    connect(lauf, &Animation::fertig, lauf, &QObject::deleteLater);
    m_lauf = lauf;
    lauf->start();
}

void OfflineTakt::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    anhalten();
    m_versuch = m_sekunden = -1;
}

} // namespace norvana
