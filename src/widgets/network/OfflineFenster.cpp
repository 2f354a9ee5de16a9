#include "widgets/network/OfflineFenster.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/OfflineWaechter.h"
#include "toolkit/Animationen.h"
#include "widgets/network/OfflineLeiste.h"
#include "widgets/network/OfflineSchirm.h"

#include <QEvent>
#include <QLayout>

namespace norvana {

OfflineFenster::OfflineFenster(QWidget* kind, QWidget* parent) : Huelle(parent), m_leiste(new OfflineLeiste(this))
{
    setObjectName(QStringLiteral("OfflineFenster"));
    setKind(kind);
    // Both lie above the child, outside the layout that places it; the notice is built at the first
    // outage (a hidden one was measured anew at every style change before the first frame).
    m_leiste->hide();
    connect(m_leiste, &QAbstractButton::clicked, this, [this] { setAusgeblendet(false); });
    connect(&Dienste::hole<OfflineWaechter>(), &OfflineWaechter::geaendert, this, &OfflineFenster::waechterGeaendert);
    aktualisieren();
}

void OfflineFenster::setAusgeblendet(bool ausgeblendet)
{
    if (m_ausgeblendet == ausgeblendet)
        return;
    m_ausgeblendet = ausgeblendet;
    aktualisieren();
}

void OfflineFenster::waechterGeaendert()
{
    // The next outage shows the full notice again.
    if (Dienste::hole<OfflineWaechter>().zustand() == OfflineZustand::online)
        m_ausgeblendet = false;
    aktualisieren();
}

void OfflineFenster::aktualisieren()
{
    const OfflineWaechter& waechter = Dienste::hole<OfflineWaechter>();
    const AppLocalizations* texte = AppLocalizations::of(this);
    const bool hinweis = texte && waechter.zustand() != OfflineZustand::online;
    const bool schirm = hinweis && !m_ausgeblendet;
    const bool leiste = hinweis && m_ausgeblendet;

    if (schirm) {
        schirmBauen();
        m_schirm->aktualisieren(waechter, *texte);
    }
    if (leiste)
        m_leiste->aktualisieren(waechter, *texte);

    // The app moves down below the bar.
    const QMargins raender(0, leiste ? OfflineLeiste::hoehe : 0, 0, 0);
    if (layout()->contentsMargins() != raender) {
        layout()->setContentsMargins(raender);
        layout()->activate();
    }
    // Under the notice the app is out of reach: no clicks, no keyboard focus,
    // nothing for screen readers. It keeps its state.
    if (kind() && schirm != m_kindVerdeckt) {
        m_kindVerdeckt = schirm;
        kind()->setVisible(!schirm);
    }
    const bool weg = waechter.zustand() == OfflineZustand::online;
    for (QWidget* teil : {static_cast<QWidget*>(m_schirm), static_cast<QWidget*>(m_leiste)}) {
        if (!teil)
            continue;
        const bool zeigen = teil == m_schirm ? schirm : leiste;
        if (zeigen && teil->isHidden()) {
            anordnen();
            teil->show();
            teil->raise();
        } else if (!zeigen && !teil->isHidden()) {
            // Reconnected: the green notice fades out over the app.
            if (weg)
                Animationen::ausblenden(teil);
            else
                teil->hide();
        }
    }
}

void OfflineFenster::schirmBauen()
{
    if (m_schirm)
        return;
    m_schirm = new OfflineSchirm(this);
    m_schirm->hide();
    connect(m_schirm, &OfflineSchirm::ausblendenGewuenscht, this, [this] { setAusgeblendet(true); });
}

void OfflineFenster::anordnen()
{
    if (m_schirm)
        m_schirm->setGeometry(rect());
    m_leiste->setGeometry(0, 0, width(), OfflineLeiste::hoehe);
}

void OfflineFenster::resizeEvent(QResizeEvent* e)
{
    Huelle::resizeEvent(e);
    anordnen();
}

void OfflineFenster::changeEvent(QEvent* e)
{
    Huelle::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

} // namespace norvana
