#include "widgets/welcome/FortsetzenBanner.h"
#include "l10n/AppLocalizations.h"
#include "models/AntragZiel.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "toolkit/TextLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace norvana {

FortsetzenBanner::FortsetzenBanner(WizardStatusProbe probe, QWidget* parent)
    : Karte(Art::start, parent), m_probe(std::move(probe))
{
    setObjectName(QStringLiteral("willkommen-fortsetzen"));
    setRadius(18);
    setInnenabstand(16);
    QVBoxLayout* in = inhalt();
    in->setContentsMargins(16, 14, 16, 14);
    in->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new Icon(zurStatusseite() ? QStringLiteral("hourglass_top") : QStringLiteral("edit_note"), 20,
                             &StartFarben::accent, this));
    m_titel = new TextLabel(this);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setWordWrap(true);
    Typo::anwenden(m_titel, {15, QFont::Bold, &StartFarben::titleStrong});
    kopf->addWidget(m_titel, 1);
    in->addLayout(kopf);
    in->addSpacing(6);

    m_text = new TextLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    Typo::anwenden(m_text, {13, QFont::Normal, &StartFarben::textMuted});
    in->addWidget(m_text);

    if (m_probe.mitgliedernummer && !m_probe.mitgliedernummer->isEmpty()) {
        in->addSpacing(8);
        auto* nummer = new TextLabel(*m_probe.mitgliedernummer, this);
        nummer->setObjectName(QStringLiteral("willkommen-fortsetzen-nummer"));
        nummer->setTextFormat(Qt::PlainText);
        nummer->setLayoutDirection(Qt::LeftToRight);
        Typo::anwenden(nummer, {13, QFont::ExtraBold, &StartFarben::text, false, 0.9, false, true});
        in->addWidget(nummer);
    }
    in->addSpacing(10);
    m_knopf = new Knopf({}, Knopf::Art::gefuellt);
    m_knopf->setObjectName(QStringLiteral("willkommen-fortsetzen-knopf"));
    m_knopf->setIconName(QStringLiteral("arrow_forward"));
    m_knopf->setMinimumHeight(46);
    connect(m_knopf, &Knopf::clicked, this, &FortsetzenBanner::fortsetzen);
    in->addWidget(m_knopf);
    aktualisieren();
}

bool FortsetzenBanner::zurStatusseite() const
{
    return antragZiel(m_probe.anyReviewed, m_probe.status, m_probe.userId) == AntragZiel::statusseite;
}

void FortsetzenBanner::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    const bool status = zurStatusseite();
    m_titel->setText(status ? t->wizardResumeBannerPendingTitle() : t->wizardResumeBannerTitle());
    m_text->setText(status ? t->wizardResumeBannerPendingBody() : t->wizardResumeBannerBody());
    m_knopf->setText(status ? t->wizardResumeBannerPendingAction() : t->wizardResumeBannerAction());
}

void FortsetzenBanner::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    Karte::changeEvent(e);
}

} // namespace norvana
