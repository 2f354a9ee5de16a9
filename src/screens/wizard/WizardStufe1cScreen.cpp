#include "screens/wizard/WizardStufe1cScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/account/MitgliedFelder.h"

#include <QPointer>

namespace norvana {

const QStringList& WizardStufe1cScreen::familienstandCodes()
{
    static const QStringList codes{QStringLiteral("ledig"),
                                   QStringLiteral("verheiratet"),
                                   QStringLiteral("eingetragene_lebenspartnerschaft"),
                                   QStringLiteral("getrennt_lebend"),
                                   QStringLiteral("geschieden"),
                                   QStringLiteral("verwitwet"),
                                   QStringLiteral("eheaehnliche_gemeinschaft")};
    return codes;
}

WizardStufe1cScreen::WizardStufe1cScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1c"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1cTitle()),
                      AppLocalizations::get().wizardStufe1cPrompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString g = data.geschlecht;
    m_geschlecht = g.isEmpty() ? std::nullopt : geschlechtCode(g);
    const QString f = data.familienstand;
    if (familienstandCodes().contains(f))
        m_familienstand = f;

    ueberschrift(l.wizardStufe1cGeschlechtLabel());
    QList<QPair<QString, QString>> geschlechter;
    for (const char* c : {"M", "W", "D", "X"})
        geschlechter.append({QLatin1String(c), geschlechtAnzeige(QLatin1String(c), l)});
    wahlZeilen(QStringLiteral("stufe1c-geschlecht"), geschlechter, m_geschlecht,
               [this](const QString& wert) { m_geschlecht = wert; });

    ueberschrift(l.wizardStufe1cFamilienstandLabel());
    QList<QPair<QString, QString>> staende;
    for (const QString& c : familienstandCodes())
        staende.append({c, familienstandAnzeige(c, l)});
    wahlZeilen(QStringLiteral("stufe1c-familienstand"), staende, m_familienstand,
               [this](const QString& wert) { m_familienstand = wert; });
}

QCoro::Task<> WizardStufe1cScreen::_submit()
{
    if (busy())
        co_return;
    if (!m_geschlecht || !m_familienstand) {
        const AppLocalizations& l = AppLocalizations::get(this);
        fehlerZeigen(l.wizardErrRequired(),
                     !m_geschlecht ? l.wizardStufe1cGeschlechtLabel() : l.wizardStufe1cFamilienstandLabel());
        co_return;
    }
    QPointer<WizardStufe1cScreen> self(this);
    auto sichern = speichern(WizardStufe1cDaten{.geschlecht = *m_geschlecht, .familienstand = *m_familienstand});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
