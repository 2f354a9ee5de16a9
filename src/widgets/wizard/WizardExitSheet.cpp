#include "widgets/wizard/WizardExitSheet.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/wizard/WizardService.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

struct ExitOptionFarben
{
    QColor grund;
    QColor rand;
    QColor vorne;
};

// The "later" option in the primary colours of the set in force.
ExitOptionFarben exitSpaeterFarben(bool dunkel)
{
    return dunkel ? ExitOptionFarben{QColor(0x1B, 0x5E, 0x9E), QColor(0x7F, 0xB4, 0xEA), QColor(0x9C, 0xC5, 0xF0)}
                  : ExitOptionFarben{QColor(0x4A, 0x90, 0xD9), QColor(0x4A, 0x90, 0xD9), QColor(0x0D, 0x47, 0xA1)};
}

Tastflaeche* exitOption(QWidget* eltern, const QString& key, const QString& icon, const ExitOptionFarben& f,
                        const FarbRolle& titelFarbe, const QString& label, const QString& hinweis)
{
    auto* o = new Tastflaeche(Qt::Horizontal, eltern);
    o->setObjectName(key);
    o->setFarben(f.grund, f.rand, 1);
    o->setRadius(14);
    o->setInnenabstand(16, 14);
    o->inhalt()->setSpacing(14);
    o->inhalt()->addWidget(new Icon(icon, 26, f.vorne), 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* l = Typo::textZeile(o, {15, QFont::Bold, titelFarbe});
    l->setObjectName(key + QStringLiteral("-titel"));
    l->setText(label);
    texte->addWidget(l);
    // The secondary text colour cannot be read on the fills (1.4:1 on the
    // light set's middle blue, 4.0:1 on its pale red): the primary one can
    // (at least 5.2:1 on all four).
    QLabel* h = Typo::textZeile(o, {13, QFont::Normal, &AppColors::textPrimary});
    h->setObjectName(key + QStringLiteral("-hinweis"));
    h->setText(hinweis);
    texte->addWidget(h);
    o->inhalt()->addLayout(texte, 1);
    return o;
}

} // namespace

ExitSheet::ExitSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizard-exit-sheet"));
    const AppLocalizations& l = AppLocalizations::get(this);
    const bool dunkel = AppColorsX::isDark(this);
    const AppColors& c = AppColorsX::colors(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 4, 20, 16);
    spalte->setSpacing(12);
    QLabel* titel = Typo::textZeile(this, {20, QFont::Bold, &AppColors::textPrimary});
    titel->setText(l.wizardExitSheetTitle());
    spalte->addWidget(titel);
    QLabel* text = Typo::textZeile(this, {14, QFont::Normal, &AppColors::textSecondary});
    text->setText(l.wizardExitSheetBody());
    spalte->addWidget(text);
    auto* spaeter = exitOption(this, QStringLiteral("wizard-exit-spaeter"), QStringLiteral("bookmark_border"),
                               // The primary blues cannot carry the label (2.6:1 light, 3.7:1 dark).
                               exitSpaeterFarben(dunkel), FarbRolle(&AppColors::textPrimary), l.wizardExitLater(),
                               l.wizardExitLaterHint());
    connect(spaeter, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(int(ExitChoice::later))); });
    spalte->addWidget(spaeter);
    auto* abbrechen = exitOption(this, QStringLiteral("wizard-exit-abbrechen"), QStringLiteral("cancel"),
                                 {c.errorBackground, c.errorBorder, c.error}, FarbRolle(c.error), l.wizardExitAbandon(),
                                 l.wizardExitAbandonHint());
    connect(abbrechen, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(int(ExitChoice::abandon))); });
    spalte->addWidget(abbrechen);
    auto* doch = new Knopf(l.wizardExitCancel(), Knopf::Art::text, Knopf::Ton::primaer, this);
    doch->setObjectName(QStringLiteral("wizard-exit-doch"));
    connect(doch, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    spalte->addWidget(doch, 0, Qt::AlignHCenter);
}

QCoro::Task<std::optional<bool>> _confirmAbandon(QWidget* kontext)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    const AppLocalizations& l = AppLocalizations::get(kontext);
    auto* d = new MaterialDialog(l.wizardAbandonDialogTitle(), l.wizardAbandonDialogBody());
    d->setObjectName(QStringLiteral("wizard-abbrechen-dialog"));
    d->addAktion(l.wizardAbandonKeep(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("wizard-abbrechen-nein"));
    Knopf* ja = d->addAktion(l.wizardAbandonConfirm(), Knopf::Art::text, true);
    ja->setObjectName(QStringLiteral("wizard-abbrechen-ja"));
    ja->setTon(Knopf::Ton::fehler);
    auto frage = nav->push<bool>(d, Route::dialog());
    std::optional<bool> antwort = co_await frage;
    co_return antwort;
}

QCoro::Task<> showWizardExitSheet(QWidget* kontext)
{
    QPointer<QWidget> ctx(kontext);
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return;
    const QString fehlerText = AppLocalizations::get(kontext).wizardErrSaveFailed();
    auto frage = nav->push<int>(new ExitSheet, Route::bottomSheet());
    const std::optional<int> wahl = co_await frage;
    if (!wahl || !ctx)
        co_return;
    WizardService& dienst = Dienste::hole<WizardService>();
    if (*wahl == int(ExitChoice::later)) {
        dienst.suppressAutoResume();
        Navigator::schliessen(ctx);
        co_return;
    }
    auto bestaetigen = _confirmAbandon(ctx);
    const std::optional<bool> ja = co_await bestaetigen;
    if (!ctx || !ja.value_or(false))
        co_return;
    auto zurueckziehen = dienst.withdrawRequest();
    const WizardWithdrawOutcome ergebnis = co_await zurueckziehen;
    if (!ctx)
        co_return;
    if (ergebnis == WizardWithdrawOutcome::failed) {
        SnackBarHost::zeigen(ctx, {.text = fehlerText,
                                   .dauerMs = 4000,
                                   .hintergrund = &AppColors::errorSolid,
                                   .ueber = WizardStepShell::fussleisteVon(ctx)});
        co_return;
    }
    auto vergessen = dienst.resetLocal();
    co_await vergessen;
    if (ctx)
        Navigator::schliessen(ctx);
}

} // namespace norvana
