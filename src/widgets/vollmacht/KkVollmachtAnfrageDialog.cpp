#include "widgets/vollmacht/KkVollmachtAnfrageDialog.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace norvana {

KkVollmachtAnfrageDialog::KkVollmachtAnfrageDialog(KkVollmachtAnfrage anfrage, QWidget* parent)
    : QWidget(parent), m_a(std::move(anfrage))
{
    setObjectName(QStringLiteral("kkva-start-dialog"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_rahmen = new NachfrageRahmen(this);
    aussen->addWidget(m_rahmen);
    QVBoxLayout* l = m_rahmen->inhalt();
    l->setContentsMargins(24, 24, 24, 16);
    l->setSpacing(12);
    l->addWidget(new Icon(QStringLiteral("assignment_ind"), 44, FarbRolle(&AppColors::primary), m_rahmen), 0,
                 Qt::AlignHCenter);
    m_titel = Typo::textZeile(m_rahmen, TextStil{20, QFont::Bold, &AppColors::textPrimary}, "kkva-dialog-titel");
    m_titel->setAlignment(Qt::AlignHCenter);
    l->addWidget(m_titel);
    m_text = Typo::textZeile(m_rahmen, TextStil{15, QFont::Normal, &AppColors::textPrimary}, "kkva-dialog-text");
    l->addWidget(m_text);
    m_selbst = Typo::textZeile(m_rahmen, TextStil{15, QFont::DemiBold, &AppColors::textPrimary});
    l->addWidget(m_selbst);
    m_weiter = Typo::textZeile(m_rahmen, TextStil{15, QFont::Normal, &AppColors::textSecondary}, "kkva-dialog-weiter");
    // Only once the member has begun.
    m_weiter->setVisible(m_a.status != QLatin1String("offen"));
    l->addWidget(m_weiter);
    l->addSpacing(4);
    m_jetzt = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, m_rahmen);
    m_jetzt->setObjectName(QStringLiteral("kkva-jetzt"));
    m_jetzt->setFixedHeight(56);
    connect(m_jetzt, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(KkStartWahl::jetzt)); });
    l->addWidget(m_jetzt);
    m_spaeter = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, m_rahmen);
    m_spaeter->setObjectName(QStringLiteral("kkva-spaeter"));
    m_spaeter->setFixedHeight(52);
    connect(m_spaeter, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(KkStartWahl::spaeter)); });
    l->addWidget(m_spaeter);
    m_ablehnen = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::fehler, m_rahmen);
    m_ablehnen->setObjectName(QStringLiteral("kkva-start-ablehnen"));
    m_ablehnen->setFixedHeight(48);
    connect(m_ablehnen, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(KkStartWahl::ablehnen)); });
    l->addWidget(m_ablehnen);
    texteSetzen();
}

void KkVollmachtAnfrageDialog::texteSetzen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_titel->setText(t.kkVaDialogTitel());
    m_text->setText(t.kkVaDialogText(m_a.kasseText(t)));
    m_selbst->setText(t.kkVaDialogSelbst());
    m_weiter->setText(t.kkVaDialogWeiter());
    m_jetzt->setText(t.kkVaJetzt());
    m_spaeter->setText(t.later());
    m_ablehnen->setText(t.kkVaAblehnen());
    m_rahmen->hoeheNeu();
    updateGeometry();
}

int KkVollmachtAnfrageDialog::heightForWidth(int breite) const
{
    return layout()->totalHeightForWidth(breite);
}

QSize KkVollmachtAnfrageDialog::sizeHint() const
{
    return {kBreite, heightForWidth(kBreite)};
}

void KkVollmachtAnfrageDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        texteSetzen();
    QWidget::changeEvent(e);
}

QCoro::Task<> KkVollmachtAnfrageDialog::zeigenFallsNoetig(QWidget* kontext, KkVollmachtDienst dienst)
{
    QPointer<QWidget> ort(kontext);
    try {
        auto laden = dienst.offeneAnfrage();
        const std::optional<KkVollmachtAnfrage> anfrage = co_await laden;
        if (!anfrage)
            co_return;
        while (ort) {
            Navigator* nav = Navigator::von(ort);
            if (!nav)
                co_return;
            // Only the three buttons close it.
            Route route = Route::dialog(false);
            route.maxBreite = kBreite;
            auto dialog = nav->push<KkStartWahl>(new KkVollmachtAnfrageDialog(*anfrage), route);
            const std::optional<KkStartWahl> wahl = co_await dialog;
            if (!ort)
                co_return;
            if (wahl == KkStartWahl::jetzt) {
                // The chain goes on while the wizard is open.
                routen::vollmachtAnfrageOeffnen(ort, dienst, *anfrage);
                co_return;
            }
            if (wahl != KkStartWahl::ablehnen)
                co_return;
            auto ablehnen = KkVollmachtAblehnenDialog::zeigen(ort, dienst, *anfrage);
            const std::optional<KkAblehnenErgebnis> ergebnis = co_await ablehnen;
            if (ergebnis)
                co_return;
        }
    } catch (...) {
        // The step ends without a word; the client has logged its own failure.
    }
}

} // namespace norvana
