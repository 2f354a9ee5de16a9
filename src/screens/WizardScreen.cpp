#include "screens/WizardScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/wizard/WizardSchrittDaten.h"
#include "screens/WizardFinalScreen.h"
#include "screens/wizard/WizardAgeGateScreen.h"
#include "screens/wizard/WizardDocumentAcceptScreen.h"
#include "screens/wizard/WizardDuplicateScreen.h"
#include "screens/wizard/WizardFormSeite.h"
#include "screens/wizard/WizardIntroScreen.h"
#include "screens/wizard/WizardKontaktCodeScreen.h"
#include "screens/wizard/WizardStufe1aScreen.h"
#include "screens/wizard/WizardStufe1b1Screen.h"
#include "screens/wizard/WizardStufe1bScreen.h"
#include "screens/wizard/WizardStufe1cScreen.h"
#include "screens/wizard/WizardStufe1dScreen.h"
#include "screens/wizard/WizardStufe1eScreen.h"
#include "screens/wizard/WizardStufe1fScreen.h"
#include "screens/wizard/WizardStufe2Screen.h"
#include "screens/wizard/WizardStufe3Screen.h"
#include "screens/wizard/WizardStufe4Screen.h"
#include "screens/wizard/WizardStufe5Screen.h"
#include "services/Dienste.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/wizard/WizardService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "widgets/welcome/VerlaufsFlaeche.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include <norvana/BuildSettings.h>

namespace norvana {

const WizardScreen::DocSpec WizardScreen::docSpecs[3] = {
    {6, int(WizardStep::stufe6), wizardFeld::satzungGelesen, build::adresseSatzung},
    {7, int(WizardStep::stufe7), wizardFeld::datenschutzGelesen, build::adresseDatenschutz},
    {8, int(WizardStep::stufe8), wizardFeld::widerrufsbelehrungGelesen, build::adresseWiderruf},
};

namespace {

QString _docName(const AppLocalizations& l, const QString& dataKey)
{
    if (dataKey == QLatin1String(wizardFeld::satzungGelesen))
        return l.stufe6_name();
    if (dataKey == QLatin1String(wizardFeld::datenschutzGelesen))
        return l.docDatenschutz();
    return l.docWiderruf();
}

} // namespace

bool WizardScreen::akzeptiert(const QVariant& wert)
{
    return WizardEntwurfDaten::akzeptiert(wert);
}

LoadingScaffold::LoadingScaffold(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizard-laden"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    auto* m = new QVBoxLayout(flaeche);
    auto* ring = new Fortschrittsring(40, flaeche);
    ring->setFarbe(QColor(Qt::white));
    ring->setUnbestimmt();
    m->addWidget(ring, 0, Qt::AlignCenter);
    l->addWidget(flaeche);
}

QString ErrorScaffold::icon(const std::optional<QString>& errorCode)
{
    return errorCode == QLatin1String("too_many_withdrawals") ? QStringLiteral("report") : QStringLiteral("cloud_off");
}

QString ErrorScaffold::text(const std::optional<QString>& errorCode, const std::optional<QString>& errorMessage)
{
    const AppLocalizations& l = AppLocalizations::get();
    if (errorCode == QLatin1String("too_many_withdrawals"))
        return l.wizardErrTooManyWithdrawals();
    if (errorCode == QLatin1String("kontakt_unbestaetigt") && errorMessage && !errorMessage->isEmpty())
        return *errorMessage;
    return l.wizardErrSaveFailed();
}

ErrorScaffold::ErrorScaffold(std::function<void()> retry, std::function<void()> leave,
                             const std::optional<QString>& errorCode, const std::optional<QString>& errorMessage,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wizard-fehler"));
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* l0 = new QVBoxLayout(this);
    l0->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    l0->addWidget(flaeche);
    auto* fl = new QVBoxLayout(flaeche);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(flaeche);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(32, 32, 32, 32);
    spalte->setSpacing(20);
    spalte->addStretch(1);
    auto* symbol = new Icon(icon(errorCode), 56, QColor(Qt::white), innen);
    symbol->setObjectName(QStringLiteral("wizard-fehler-icon"));
    spalte->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel* t = Typo::textZeile(innen, {16, QFont::Normal, QColor(Qt::white)}, "wizard-fehler-text");
    t->setAlignment(Qt::AlignCenter);
    t->setText(text(errorCode, errorMessage));
    spalte->addWidget(t);
    auto* nochmal = new Knopf(l.kelmoApprovalTryAgain(), Knopf::Art::gefuellt, Knopf::Ton::primaer, innen);
    nochmal->setObjectName(QStringLiteral("wizard-fehler-nochmal"));
    nochmal->setIconName(QStringLiteral("refresh"));
    connect(nochmal, &QAbstractButton::clicked, this, [retry] {
        if (retry)
            retry();
    });
    spalte->addWidget(nochmal, 0, Qt::AlignHCenter);
    auto* zurueck = new Knopf(l.wizardAgeGateBackHome(), Knopf::Art::text, Knopf::Ton::primaer, innen);
    zurueck->setObjectName(QStringLiteral("wizard-fehler-zurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [leave] {
        if (leave)
            leave();
    });
    spalte->addWidget(zurueck, 0, Qt::AlignHCenter);
    spalte->addStretch(1);
    rollen->setWidget(innen);
    innen->setAutoFillBackground(false);
    fl->addWidget(rollen);
}

WizardScreen::WizardScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WizardScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_state = new WizardSteuerung(Dienste::hole<WizardService>(), this);
    connect(m_state, &WizardSteuerung::geaendert, this, &WizardScreen::aktualisieren);
    connect(m_state, &WizardSteuerung::verlassen, this, [this] {
        Navigator* nav = Navigator::von(this);
        if (nav && nav->canPop())
            Navigator::schliessen(this);
    });
    aktualisieren();
    auto starten = m_state->_bootstrap();
    Q_UNUSED(starten);
}

QString WizardScreen::seitenSchluessel() const
{
    const WizardSteuerung::Zustand& z = m_state->zustand();
    QString k = QString::number(int(z.phase));
    switch (z.phase) {
    case WizardSteuerung::Phase::active:
        k +=
            QLatin1Char('/') + QString::number(int(z.step)) + (z.showKontaktCode ? QStringLiteral("/code") : QString());
        break;
    case WizardSteuerung::Phase::ageGate:
        k += QLatin1Char('/') + QString::number(z.age);
        break;
    case WizardSteuerung::Phase::duplicateFound:
        k += QLatin1Char('/') + QString::number(z.duplicateAction ? int(*z.duplicateAction) : -1);
        break;
    case WizardSteuerung::Phase::error:
        k += QLatin1Char('/') + z.errorCode.value_or(QString()) + QLatin1Char('/') + z.errorMessage.value_or(QString());
        break;
    default:
        break;
    }
    return k;
}

void WizardScreen::aktualisieren()
{
    const QString k = seitenSchluessel();
    if (m_seite && k == m_schluessel)
        return;
    m_schluessel = k;
    if (m_seite) {
        // The old page may be the one whose action led here: it goes once that has returned.
        // A field of it that has the focus lets go first, while it is whole.
        if (QWidget* fokus = QApplication::focusWidget(); fokus && m_seite->isAncestorOf(fokus))
            fokus->clearFocus();
        m_seite->hide();
        layout()->removeWidget(m_seite);
        m_seite->deleteLater();
    }
    m_seite = _activeScreen();
    if (auto* form = qobject_cast<WizardFormSeite*>(m_seite)) {
        WizardSteuerung* s = m_state;
        form->setSteuerung(s);
    }
    layout()->addWidget(m_seite);
    m_seite->show();
    // Each step starts where its member starts (its first field), unless something
    // above the wizard holds the focus.
    if (QWidget* fokus = QApplication::focusWidget();
        isVisible() && (!fokus || isAncestorOf(fokus) || fokus->isAncestorOf(this)))
        Tastatur::fokusBeginnen(m_seite);
    // The contact codes after a refused submission: the server says why.
    if (const std::optional<QString> grund = m_state->zustand().umwegGrund) {
        m_state->umwegGrundGezeigt();
        SnackBarHost::zeigen(m_seite, {.text = *grund,
                                       .dauerMs = 4000,
                                       .hintergrund = &AppColors::errorSolid,
                                       .ueber = WizardStepShell::fussleisteVon(m_seite)});
    }
}

QWidget* WizardScreen::_activeScreen()
{
    using Phase = WizardSteuerung::Phase;
    const WizardSteuerung::Zustand& z = m_state->zustand();
    WizardSteuerung* s = m_state;
    const auto weiter = [s] {
        auto t = s->_goNext();
        Q_UNUSED(t);
    };
    const auto zurueck = [s] { s->_goBack(); };
    const auto gehen = [s] { s->_leaveWizard(); };
    switch (z.phase) {
    case Phase::loading:
        return new LoadingScaffold(this);
    case Phase::error:
        return new ErrorScaffold(
            [s] {
                auto t = s->_bootstrap();
                Q_UNUSED(t);
            },
            gehen, z.errorCode, z.errorMessage, this);
    case Phase::ageGate:
        return new WizardAgeGateScreen(z.age, gehen, this);
    case Phase::duplicateFound:
        return new WizardDuplicateScreen(z.duplicateAction.value_or(WizardDuplicateAction::callUs), gehen, this);
    case Phase::finished:
        return new WizardFinalScreen(
            z.finalizeResult.value_or(WizardFinalizeResult{}), [s] { s->_exitFromFinal(); }, this);
    case Phase::active:
        break;
    }
    const WizardEntwurfDaten& d = z.daten;
    switch (z.step) {
    case WizardStep::intro:
    case WizardStep::introDone:
        return new WizardIntroScreen([s] { return s->_introStarten(); }, this);
    case WizardStep::stufe1a:
        return new WizardStufe1aScreen(d, weiter, zurueck, this);
    case WizardStep::stufe1b:
        return new WizardStufe1bScreen(
            d,
            [s](WizardAgeStatus status, std::optional<WizardDuplicateAction> dup) {
                auto t = s->_ageReport(status, dup);
                Q_UNUSED(t);
            },
            zurueck, this);
    case WizardStep::stufe1b1:
        return new WizardStufe1b1Screen(d, weiter, zurueck, this);
    case WizardStep::stufe1c:
        return new WizardStufe1cScreen(d, weiter, zurueck, this);
    case WizardStep::stufe1d:
        return new WizardStufe1dScreen(d, weiter, zurueck, this);
    case WizardStep::stufe1e:
        return new WizardStufe1eScreen(d, weiter, zurueck, this);
    case WizardStep::stufe1f:
        if (z.showKontaktCode)
            return new WizardKontaktCodeScreen(
                [s] {
                    auto t = s->_nachKontaktCode();
                    Q_UNUSED(t);
                },
                [s] { s->_zurueckZu1f(); }, !z.finalizeAfterKontaktCode, std::chrono::seconds(5),
                std::chrono::milliseconds(1500), this);
        return new WizardStufe1fScreen(
            d,
            [s] {
                auto t = s->_zumKontaktCode();
                Q_UNUSED(t);
            },
            zurueck, this);
    case WizardStep::stufe2:
        return new WizardStufe2Screen(d, weiter, zurueck, this);
    case WizardStep::stufe3:
        return new WizardStufe3Screen(d, weiter, zurueck, this);
    case WizardStep::stufe4:
        return new WizardStufe4Screen(d, weiter, zurueck, this);
    case WizardStep::stufe5: {
        return new WizardStufe5Screen(d, d.finanzielleSituation, weiter, zurueck, this);
    }
    case WizardStep::stufe6:
    case WizardStep::stufe7:
    case WizardStep::stufe8: {
        const DocSpec& doc = docSpecs[int(z.step) - int(WizardStep::stufe6)];
        const QString key = QLatin1String(doc.dataKey);
        return new WizardDocumentAcceptScreen(doc.stufe, z.step, key, _docName(AppLocalizations::get(this), key),
                                              QString::fromUtf8(doc.address), d.gelesen(key), d, weiter, zurueck, this);
    }
    case WizardStep::done:
        break;
    }
    auto* leer = new QWidget(this);
    leer->setObjectName(QStringLiteral("wizard-leer"));
    return leer;
}

} // namespace norvana
