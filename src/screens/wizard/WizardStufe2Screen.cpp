#include "screens/wizard/WizardStufe2Screen.h"

#include "l10n/AppLocalizations.h"
#include "widgets/wizard/WizardKarten.h"

#include <QBoxLayout>
#include <QPointer>

namespace norvana {

WizardStufe2Screen::WizardStufe2Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe2"),
                      AppLocalizations::get().wizardStepLabel(2, AppLocalizations::get().wizardStufe2Title()),
                      AppLocalizations::get().wizardStufe2Prompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString art = data.mitgliedsart;
    if (art == QLatin1String("ordentlich") || art == QLatin1String("foerdermitglied"))
        m_art = art;
    const struct
    {
        const char* wert;
        const char* icon;
        QString titel;
        QString text;
    } optionen[] = {
        {"ordentlich", "badge", l.wizardStufe2OrdentlichTitle(), l.wizardStufe2OrdentlichBody()},
        {"foerdermitglied", "favorite", l.wizardStufe2FoerderTitle(), l.wizardStufe2FoerderBody()},
    };
    QList<WizardOptionKarte*> karten;
    for (const auto& o : optionen) {
        auto* k = new WizardOptionKarte(QLatin1String(o.wert), QLatin1String(o.icon), o.titel, o.text,
                                        formular()->parentWidget());
        k->setObjectName(QStringLiteral("stufe2-") + QLatin1String(o.wert));
        k->setGewaehlt(m_art == k->wert());
        formular()->addWidget(k);
        karten.append(k);
    }
    WizardOptionKarte::alsGruppe(karten, this, [this](const QString& wert) { m_art = wert; });
}

QCoro::Task<> WizardStufe2Screen::_submit()
{
    if (busy())
        co_return;
    if (!m_art) {
        fehlerZeigen(AppLocalizations::get(this).wizardErrRequired(), AppLocalizations::get(this).wizardStufe2Title());
        co_return;
    }
    QPointer<WizardStufe2Screen> self(this);
    auto sichern = speichern(WizardStufe2Daten{.mitgliedsart = *m_art});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
