#include "screens/wizard/WizardDocumentAcceptScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/Uhr.h"
#include "widgets/Tastflaeche.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace norvana {

WizardDocumentAcceptScreen::WizardDocumentAcceptScreen(int stufe, WizardStep step, const QString& dataKey,
                                                       const QString& title, const QString& address, bool accepted,
                                                       const WizardEntwurfDaten&, Aktion onNext, Aktion onBack,
                                                       QWidget* parent)
    : WizardFormSeite(QStringLiteral("dokument-") + dataKey, AppLocalizations::get().wizardStepLabel(stufe, title),
                      AppLocalizations::get().wizardDocumentPrompt(title), std::move(onBack), parent),
      m_step(step), m_dataKey(dataKey), m_address(address), m_onNext(std::move(onNext)), m_accepted(accepted)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    if (m_accepted) {
        m_opened = true;
        m_scrolledToEnd = true;
    }
    QWidget* f = formular()->parentWidget();

    auto* symbol = new Icon(QStringLiteral("description"), 48, &AppColors::primary, f);
    formular()->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel* name = Typo::textZeile(f, {17, QFont::Bold, &AppColors::textPrimary}, "dokument-name");
    name->setAlignment(Qt::AlignCenter);
    name->setText(title);
    formular()->addWidget(name);
    QLabel* hinweis = Typo::textZeile(f, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setText(l.wizardDocumentExternalHint());
    formular()->addWidget(hinweis);
    auto* oeffnen = new Knopf(l.wizardDocumentOpenButton(title), Knopf::Art::gefuellt, Knopf::Ton::primaer, f);
    oeffnen->setObjectName(QStringLiteral("dokument-oeffnen"));
    oeffnen->setIconName(QStringLiteral("open_in_new"));
    oeffnen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(oeffnen, &QAbstractButton::clicked, this, &WizardDocumentAcceptScreen::_openExternal);
    formular()->addWidget(oeffnen);

    auto* status = new QHBoxLayout;
    status->setSpacing(10);
    m_statusIcon = new Icon(QStringLiteral("open_in_new"), 20, &AppColors::textHint, f);
    status->addWidget(m_statusIcon, 0, Qt::AlignTop);
    m_statusText = Typo::textZeile(f, TextStil::bodyMedium(), "dokument-status");
    status->addWidget(m_statusText, 1);
    formular()->addLayout(status);

    m_bestaetigen = new Tastflaeche(Qt::Horizontal, f);
    m_bestaetigen->setObjectName(QStringLiteral("dokument-bestaetigen"));
    m_bestaetigen->setRadius(12);
    m_bestaetigen->setInnenabstand(12, 10);
    m_bestaetigen->setFarben(&AppColors::surfaceVariant, &AppColors::border, 1);
    m_bestaetigen->inhalt()->setSpacing(12);
    m_haken = new Icon(QStringLiteral("check_box_outline_blank"), 24, &AppColors::primary, m_bestaetigen);
    m_bestaetigen->inhalt()->addWidget(m_haken, 0, Qt::AlignTop);
    m_bestaetigenText = Typo::textZeile(m_bestaetigen, TextStil::bodyMedium(), "dokument-bestaetigen-text");
    m_bestaetigenText->setText(l.wizardDocumentConfirm(title));
    m_bestaetigen->inhalt()->addWidget(m_bestaetigenText, 1);
    connect(m_bestaetigen, &QAbstractButton::clicked, this, [this] {
        if (!bestaetigbar())
            return;
        m_accepted = !m_accepted;
        aktualisieren();
    });
    formular()->addWidget(m_bestaetigen);
    aktualisieren();
}

QString WizardDocumentAcceptScreen::ortszeitText(const QDateTime& zeit)
{
    // The clock has milliseconds only, so the microsecond digits never apply.
    return zeit.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

void WizardDocumentAcceptScreen::aktualisieren()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    m_statusIcon->setName(m_opened ? QStringLiteral("check_circle") : QStringLiteral("open_in_new"));
    m_statusIcon->setFarbe(m_opened ? FarbRolle(QColor(0xB9, 0xF6, 0xCA)) : FarbRolle(&AppColors::textHint));
    m_statusText->setText(m_opened ? l.wizardDocumentOpenedOk() : l.wizardDocumentExternalHint());
    const bool frei = bestaetigbar();
    m_bestaetigen->setEnabled(frei);
    m_haken->setName(m_accepted ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
    m_haken->setFarbe(frei ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::textDisabled));
    Typo::anwenden(m_bestaetigenText, TextStil::bodyMedium().mitFarbe(frei ? FarbRolle(&AppColors::textPrimary)
                                                                           : FarbRolle(&AppColors::textDisabled)));
    if (m_accepted && !busy())
        shell()->setOnNext([this] {
            auto t = _submit();
            Q_UNUSED(t);
        });
    else
        shell()->setOnNext({});
}

void WizardDocumentAcceptScreen::_openExternal()
{
    bool geoeffnet = false;
    try {
        geoeffnet = Plattform::hole<AdressOeffner>().oeffnen(QUrl(m_address), AdressOeffner::Art::web);
    } catch (...) {
        geoeffnet = false;
    }
    if (geoeffnet) {
        m_opened = true;
        m_scrolledToEnd = true;
        aktualisieren();
        return;
    }
    Plattform::hole<Zwischenablage>().setzeText(m_address);
    // The copied link lets the applicant read it elsewhere: the confirmation opens, read flags stay false.
    m_kopiert = true;
    aktualisieren();
    SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).wizardDocumentExternalOpenFailed(),
                                .dauerMs = 6000,
                                .hintergrund = &AppColors::errorSolid,
                                .ueber = WizardStepShell::fussleisteVon(this)});
}

QCoro::Task<> WizardDocumentAcceptScreen::_submit()
{
    if (!m_accepted || busy())
        co_return;
    QPointer<WizardDocumentAcceptScreen> self(this);
    auto sichern = speichern(WizardDokumentDaten{
        .step = m_step, .scrolledToEnd = m_scrolledToEnd, .acceptedAtLocal = ortszeitText(Uhr::jetzt())});
    const bool ok = co_await sichern;
    if (!self)
        co_return;
    aktualisieren();
    if (!ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
