#include "screens/wizard/WizardStufePlatzhalter.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/wizard/WizardService.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace norvana {

WizardStufePlatzhalter::WizardStufePlatzhalter(const QString& key, int stufe, const QString& titel, WizardStep step,
                                               QVariantMap data, Aktion onNext, Aktion onBack, QWidget* parent)
    : QWidget(parent), m_onNext(std::move(onNext)), m_data(std::move(data)), m_step(step)
{
    setObjectName(key);
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* formular = new QWidget;
    m_formular = new QVBoxLayout(formular);
    m_formular->setContentsMargins(0, 0, 0, 0);
    m_formular->setSpacing(12);
    QLabel* hinweis = Typo::textZeile(formular, {14, QFont::Normal, QColor(255, 255, 255, 210)});
    hinweis->setObjectName(key + QStringLiteral("-hinweis"));
    // Not a text of the program: this page stands in until its form is built.
    hinweis->setText(
        QStringLiteral("Dieser Schritt wird noch gebaut. »%1« speichert Beispielwerte.").arg(l.wizardNext()));
    m_formular->addWidget(hinweis);
    m_shell = new WizardStepShell(
        l.wizardStepLabel(stufe, titel), titel, formular, std::move(onBack),
        [this] {
            auto t = weiter();
            Q_UNUSED(t);
        },
        this);
    auto* l0 = new QVBoxLayout(this);
    l0->setContentsMargins(0, 0, 0, 0);
    l0->addWidget(m_shell);
}

TextFeld* WizardStufePlatzhalter::feld(const QString& key, const QString& label, const QString& datenKey,
                                       const QString& vorgabe)
{
    auto* f = new TextFeld(label, m_formular->parentWidget());
    f->setObjectName(key);
    const QVariant v = m_data.value(datenKey);
    f->setText(v.typeId() == QMetaType::QString && !v.toString().isEmpty() ? v.toString() : vorgabe);
    m_formular->addWidget(f);
    return f;
}

void WizardStufePlatzhalter::fehlerZeigen(const QString& text)
{
    SnackBarHost::zeigen(this, {.text = text, .dauerMs = 4000, .hintergrund = &AppColors::errorSolid});
}

QCoro::Task<bool> WizardStufePlatzhalter::speichern(WizardEingaben eingaben)
{
    QPointer<WizardStufePlatzhalter> self(this);
    m_shell->setBusy(true);
    auto senden = Dienste::hole<WizardService>().saveStep(m_step, std::move(eingaben));
    const bool ok = co_await senden;
    if (!self)
        co_return false;
    m_shell->setBusy(false);
    if (!ok)
        fehlerZeigen(AppLocalizations::get(this).wizardErrSaveFailed());
    co_return ok;
}

QCoro::Task<> WizardStufePlatzhalter::weiter()
{
    QPointer<WizardStufePlatzhalter> self(this);
    auto sichern = speichern(eingaben());
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion naechste = m_onNext;
    if (naechste)
        naechste();
}

} // namespace norvana
