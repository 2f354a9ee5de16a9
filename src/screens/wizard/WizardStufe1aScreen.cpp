#include "screens/wizard/WizardStufe1aScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/TextFeld.h"
#include "services/wizard/WizardEingabe.h"

#include <QLineEdit>
#include <QPointer>

namespace norvana {

WizardStufe1aScreen::WizardStufe1aScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1a"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1aTitle()),
                      AppLocalizations::get().wizardStufe1aPrompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    m_vorname = textFeld(QStringLiteral("stufe1a-vorname"), l.firstNameLabel(), l.wizardStufe1aVornameErsterHelper(),
                         100, data.vorname);
    m_vorname2 = textFeld(QStringLiteral("stufe1a-vorname2"), l.wizardStufe1aVorname2Label(), {}, 100, data.vorname2);
    m_vorname3 = textFeld(QStringLiteral("stufe1a-vorname3"), l.wizardStufe1aVorname3Label(),
                          l.wizardStufe1aVorname2Helper(), 100, data.vorname3);
    m_nachname = textFeld(QStringLiteral("stufe1a-nachname"), l.wizardStufe1aNachnameLabel(),
                          l.wizardStufe1aNachnameHelper(), 100, data.nachname);
    m_geburtsname = textFeld(QStringLiteral("stufe1a-geburtsname"), l.wizardStufe1aGeburtsnameLabel(),
                             l.wizardStufe1aGeburtsnameHelper(), 100, data.geburtsname);
}

void WizardStufe1aScreen::showEvent(QShowEvent* e)
{
    WizardFormSeite::showEvent(e);
    if (!m_fokusGesetzt) {
        m_fokusGesetzt = true;
        m_vorname->zeile()->setFocus();
    }
}

QCoro::Task<> WizardStufe1aScreen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    bool gut = true;
    const auto pruefen = [&](TextFeld* f, bool pflicht) {
        const std::optional<WizardFeldFehler> fehler = wizardNamePruefen(f->text(), pflicht);
        f->setFehler(fehler ? wizardFeldMeldung(*fehler, l) : QString());
        gut = gut && !fehler;
    };
    pruefen(m_vorname, true);
    pruefen(m_vorname2, false);
    pruefen(m_vorname3, false);
    pruefen(m_nachname, true);
    pruefen(m_geburtsname, false);
    if (!gut)
        co_return;
    QPointer<WizardStufe1aScreen> self(this);
    auto sichern = speichern(WizardStufe1aDaten{
        .vorname = wizardNameText(m_vorname->text()),
        .vorname2 = wizardNameText(m_vorname2->text()),
        .vorname3 = wizardNameText(m_vorname3->text()),
        .nachname = wizardNameText(m_nachname->text()),
        .geburtsname = wizardNameText(m_geburtsname->text()),
    });
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
