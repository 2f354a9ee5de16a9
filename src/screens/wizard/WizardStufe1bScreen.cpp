#include "screens/wizard/WizardStufe1bScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/account/WizardService.h"
#include "toolkit/TextFeld.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QDate>
#include <QPointer>

namespace norvana {

WizardStufe1bScreen::WizardStufe1bScreen(QVariantMap data, Bericht onNext, Aktion onBack, QWidget* parent)
    : WizardStufePlatzhalter(QStringLiteral("stufe1b"), 1, AppLocalizations::get().wizardStufe1bTitle(),
                             WizardStep::stufe1b, std::move(data), {}, std::move(onBack), parent),
      m_bericht(std::move(onNext))
{
    m_datum = feld(QStringLiteral("stufe1b-geburtsdatum"), AppLocalizations::get(this).wizardStufe1bGeburtsdatumLabel(),
                   QStringLiteral("geburtsdatum"), QStringLiteral("1990-05-17"));
}

QCoro::Task<> WizardStufe1bScreen::weiter()
{
    QPointer<WizardStufe1bScreen> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    const QDate geburt = QDate::fromString(m_datum->text().trimmed(), Qt::ISODate);
    if (!geburt.isValid()) {
        fehlerZeigen(l.wizardErrRequired());
        co_return;
    }
    shell()->setBusy(true);
    auto pruefen = Dienste::hole<WizardService>().checkAge(geburt);
    const std::optional<WizardCheckAgeResult> alter = co_await pruefen;
    if (!self)
        co_return;
    shell()->setBusy(false);
    if (!alter) {
        fehlerZeigen(l.wizardErrSaveFailed());
        co_return;
    }
    if (alter->status == WizardAgeStatus::tooYoung) {
        Bericht b = m_bericht;
        b(alter->status, std::nullopt);
        co_return;
    }
    auto sichern = speichern({{QStringLiteral("geburtsdatum"), geburt.toString(Qt::ISODate)},
                              {QStringLiteral("geburtsort"), QStringLiteral("Berlin")}});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Bericht b = m_bericht;
    b(alter->status, alter->duplicateAction);
}

} // namespace norvana
