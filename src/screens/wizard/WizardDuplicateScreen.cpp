#include "screens/wizard/WizardDuplicateScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/wizard/WizardTeile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace norvana {

QString WizardDuplicateScreen::icon(WizardDuplicateAction action)
{
    switch (action) {
    case WizardDuplicateAction::login:
        return QStringLiteral("login");
    case WizardDuplicateAction::pending:
        return QStringLiteral("hourglass_empty");
    case WizardDuplicateAction::recentlyWithdrawn:
        return QStringLiteral("do_not_disturb_on");
    case WizardDuplicateAction::previouslyWithdrawn:
        return QStringLiteral("history");
    case WizardDuplicateAction::callUs:
        return QStringLiteral("phone_in_talk");
    }
    return {};
}

QColor WizardDuplicateScreen::grundFarbe(WizardDuplicateAction action, const QWidget* kontext)
{
    const AppColors& c = AppColorsX::colors(kontext);
    return action == WizardDuplicateAction::recentlyWithdrawn ? c.errorSolid : c.primary;
}

WizardDuplicateScreen::WizardDuplicateScreen(WizardDuplicateAction action, std::function<void()> onLeave,
                                             QWidget* parent)
    : VerlaufsFlaeche({}, parent), m_action(action), m_onLeave(std::move(onLeave))
{
    setObjectName(QStringLiteral("WizardDuplicateScreen"));
    QPointer<WizardDuplicateScreen> self(this);
    setFarben([self] {
        if (!self)
            return QList<QColor>{};
        const QColor g = grundFarbe(self->m_action, self);
        return QList<QColor>{g, StilBlatt::mitAlpha(g, 0.85), StilBlatt::mitAlpha(g, 0.7)};
    });
    const AppLocalizations& l = AppLocalizations::get(this);
    QString titel;
    QString text;
    switch (action) {
    case WizardDuplicateAction::login:
        titel = l.wizardDuplicateLoginTitle();
        text = l.wizardDuplicateLoginBody();
        break;
    case WizardDuplicateAction::pending:
        titel = l.wizardDuplicatePendingTitle();
        text = l.wizardDuplicatePendingBody();
        break;
    case WizardDuplicateAction::recentlyWithdrawn:
        titel = l.wizardDuplicateRecentlyWithdrawnTitle();
        text = l.wizardDuplicateRecentlyWithdrawnBody();
        break;
    case WizardDuplicateAction::previouslyWithdrawn:
        titel = l.wizardDuplicatePreviouslyWithdrawnTitle();
        text = l.wizardDuplicatePreviouslyWithdrawnBody();
        break;
    case WizardDuplicateAction::callUs:
        titel = l.wizardDuplicateCallUsTitle();
        text = l.wizardDuplicateCallUsBody();
        break;
    }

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
    inhalt->setSpacing(18);
    inhalt->addWidget(new NorvanaHeader(true, innen), 0, Qt::AlignHCenter);
    auto* abzeichen = new WizardAbzeichen(icon(action), 112, StilBlatt::weiss(0.18), StilBlatt::weiss(0.55),
                                          QColor(Qt::white), innen);
    abzeichen->setObjectName(QStringLiteral("duplikat-icon"));
    inhalt->addWidget(abzeichen, 0, Qt::AlignHCenter);
    QLabel* t = Typo::textZeile(innen, {24, QFont::ExtraBold, QColor(Qt::white)}, "duplikat-titel");
    t->setAlignment(Qt::AlignCenter);
    t->setText(titel);
    inhalt->addWidget(t);
    auto* karte = new Tastflaeche(Qt::Vertical, innen);
    karte->setObjectName(QStringLiteral("duplikat-karte"));
    karte->setNurFlaeche(true);
    karte->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.25), 1);
    karte->setRadius(16);
    karte->setInnenabstand(18, 16);
    QLabel* b = Typo::textZeile(karte, {15, QFont::Normal, QColor(Qt::white)}, "duplikat-text");
    b->setText(text);
    karte->inhalt()->addWidget(b);
    inhalt->addWidget(karte);
    auto* chat = new WizardChatKarte(QStringLiteral("duplikat-chat"), innen);
    inhalt->addWidget(chat);
    inhalt->addStretch(1);
    rollen->setWidget(innen);
    innen->setAutoFillBackground(false);
    spalte->addWidget(rollen, 1);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(20, 8, 20, 20);
    auto* zurueck =
        wizardStartKnopf(QStringLiteral("duplikat-zurueck"), l.wizardAgeGateBackHome(), grundFarbe(action, this), this);
    connect(zurueck, &QAbstractButton::clicked, this, [this] {
        std::function<void()> gehen = m_onLeave;
        if (gehen)
            gehen();
    });
    unten->addWidget(zurueck);
    spalte->addLayout(unten);

    abzeichen->eintreten(0.5, 600, 400);
    Animationen::einblenden(t, 500, 300);
    Animationen::einblenden(karte, 500, 500);
    Animationen::einblenden(chat, 500, 700);
    Animationen::einblenden(zurueck, 500, 900);
}

} // namespace norvana
