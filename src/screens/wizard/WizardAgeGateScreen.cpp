#include "screens/wizard/WizardAgeGateScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animationen.h"
#include "toolkit/StilBlatt.h"
#include "utils/AppColorsX.h"
#include "widgets/welcome/KelmoHilfeBlase.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/wizard/WizardStepShell.h"
#include "widgets/wizard/WizardTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>

namespace norvana {

int WizardAgeGateScreen::jahreBis16(int age)
{
    return std::clamp(16 - age, 1, 100);
}

WizardAgeGateScreen::WizardAgeGateScreen(int age, std::function<void()> onLeave, QWidget* parent)
    : VerlaufsFlaeche(heldenVerlauf(), parent), m_age(age), m_onLeave(std::move(onLeave))
{
    setObjectName(QStringLiteral("WizardAgeGateScreen"));
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    auto* inhalt = new QVBoxLayout(innen);
    inhalt->setContentsMargins(20, 20, 20, 12);
    inhalt->setSpacing(16);
    inhalt->addWidget(new NorvanaHeader(true, innen), 0, Qt::AlignHCenter);
    auto* maskottchen = new WizardAbzeichen(QStringLiteral("sentiment_dissatisfied"), 96, StilBlatt::weiss(0.16),
                                            StilBlatt::weiss(0.5), QColor(Qt::white), innen);
    maskottchen->setObjectName(QStringLiteral("agegate-maskottchen"));
    inhalt->addWidget(maskottchen, 0, Qt::AlignHCenter);
    QWidget* erste = WizardStepShell::personaBlase(l.wizardAgeGateBody1(l.wizardAgeGateAge(age), jahreBis16(age)),
                                                   innen, l.wizardAgeGatePrompt());
    erste->setObjectName(QStringLiteral("agegate-blase-1"));
    m_erste = erste;
    inhalt->addWidget(erste);
    QWidget* zweite = WizardStepShell::personaBlase(l.wizardAgeGateBody2(), innen);
    zweite->setObjectName(QStringLiteral("agegate-blase-2"));
    m_zweite = zweite;
    inhalt->addWidget(zweite);
    inhalt->addWidget(new WizardChatKarte(QStringLiteral("agegate-chat"), innen));
    inhalt->addStretch(1);
    rollen->setWidget(innen);
    innen->setAutoFillBackground(false);
    spalte->addWidget(rollen, 1);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(20, 8, 20, 20);
    auto* zurueck = wizardStartKnopf(QStringLiteral("agegate-zurueck"), l.wizardAgeGateBackHome(),
                                     AppColorsX::colors(this).primary, this);
    m_zurueck = zurueck;
    connect(zurueck, &QAbstractButton::clicked, this, [this] {
        std::function<void()> gehen = m_onLeave;
        if (gehen)
            gehen();
    });
    unten->addWidget(zurueck);
    spalte->addLayout(unten);

    maskottchen->eintreten(0.7, 400, 400);
    Animationen::einblenden(erste, 400, 200);
    Animationen::einblenden(zweite, 400, 600);
}

void WizardAgeGateScreen::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    if (auto* b = qobject_cast<KelmoHilfeBlase*>(m_erste))
        b->setTexte(l->wizardAgeGatePrompt(), l->wizardAgeGateBody1(l->wizardAgeGateAge(m_age), jahreBis16(m_age)));
    if (auto* b = qobject_cast<KelmoHilfeBlase*>(m_zweite))
        b->setTexte(QString(), l->wizardAgeGateBody2());
    if (auto* z = m_zurueck->findChild<QLabel*>())
        z->setText(l->wizardAgeGateBackHome());
}

void WizardAgeGateScreen::changeEvent(QEvent* e)
{
    VerlaufsFlaeche::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace norvana
