#include "screens/wizard/WizardStufe1bScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "toolkit/Icon.h"
#include "toolkit/TextFeld.h"
#include "utils/SkelettFormat.h"
#include "utils/Uhr.h"
#include "services/wizard/WizardEingabe.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace norvana {

WizardStufe1bScreen::WizardStufe1bScreen(const WizardEntwurfDaten& data, Bericht onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1b"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1bTitle()),
                      AppLocalizations::get().wizardStufe1bPrompt(), std::move(onBack), parent),
      m_bericht(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString gespeichertesDatum = data.geburtsdatum.trimmed();
    const QDate tag = QDate::fromString(gespeichertesDatum, Qt::ISODate);
    if (!gespeichertesDatum.isEmpty() && tag.isValid())
        m_geburtsdatum = tag;

    m_datum = new TextFeld(l.wizardStufe1bGeburtsdatumLabel(), formular()->parentWidget());
    m_datum->setObjectName(QStringLiteral("stufe1b-geburtsdatum"));
    m_datum->setHilfe(l.wizardStufe1bGeburtsdatumHelper());
    m_datum->setPrefixIcon(QStringLiteral("cake"));
    m_datum->setSuffix(new Icon(QStringLiteral("calendar_today"), 20, &AppColors::textSecondary));
    m_datum->zeile()->setReadOnly(true);
    m_datum->zeile()->setCursor(Qt::PointingHandCursor);
    m_datum->zeile()->installEventFilter(this);
    formular()->addWidget(m_datum);
    datumZeigen();

    m_ort = textFeld(QStringLiteral("stufe1b-geburtsort"), l.wizardStufe1bGeburtsortLabel(),
                     l.wizardStufe1bGeburtsortHelper(), 100, data.geburtsort);
}

QDate WizardStufe1bScreen::_vorgabeTag(QDate heute)
{
    const QDate tag(heute.year() - 25, heute.month(), heute.day());
    return tag.isValid() ? tag : QDate(heute.year() - 25, 3, 1);
}

void WizardStufe1bScreen::datumZeigen()
{
    if (!m_geburtsdatum) {
        m_datum->setText({});
        return;
    }
    const QString sprache = Dienste::hole<LanguageService>().currentCode();
    m_datum->setText(skelettFormat(m_geburtsdatum->startOfDay(), sprache, QStringLiteral("yMMMMd")));
}

bool WizardStufe1bScreen::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_datum->zeile()) {
        bool oeffnen = e->type() == QEvent::MouseButtonRelease;
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            oeffnen = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
        }
        if (oeffnen) {
            auto t = _datumWaehlen();
            Q_UNUSED(t);
            return true;
        }
    }
    return WizardFormSeite::eventFilter(o, e);
}

QCoro::Task<> WizardStufe1bScreen::_datumWaehlen()
{
    QPointer<WizardStufe1bScreen> self(this);
    const QDate heute = Uhr::jetzt().date();
    const QDate erster(heute.year() - 120, 1, 1);
    const QDate anfang = m_geburtsdatum.value_or(_vorgabeTag(heute));
    const QString sprache = Dienste::hole<LanguageService>().currentCode();
    auto t = Plattform::hole<Datumswahl>().waehlen(
        this, anfang, erster, heute, AppLocalizations::get(this).wizardStufe1bGeburtsdatumLabel(), QLocale(sprache));
    const std::optional<QDate> tag = co_await t;
    if (!self || !tag)
        co_return;
    m_geburtsdatum = *tag;
    datumZeigen();
}

QCoro::Task<> WizardStufe1bScreen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    const std::optional<WizardFeldFehler> ortFehler = wizardOrtPruefen(m_ort->text());
    m_ort->setFehler(ortFehler ? wizardFeldMeldung(*ortFehler, l) : QString());
    if (ortFehler)
        co_return;
    if (!m_geburtsdatum) {
        fehlerZeigen(l.wizardErrRequired(), l.wizardStufe1bGeburtsdatumLabel());
        co_return;
    }
    const QDate geburt = *m_geburtsdatum;
    QPointer<WizardStufe1bScreen> self(this);
    setBusy(true);
    std::optional<WizardCheckAgeResult> alter;
    if (WizardSteuerung* s = steuerung()) {
        auto pruefen = s->checkAge(geburt);
        alter = co_await pruefen;
    }
    if (!self)
        co_return;
    if (!alter) {
        setBusy(false);
        fehlerZeigen(AppLocalizations::get(this).wizardErrSaveFailed());
        co_return;
    }
    if (alter->status == WizardAgeStatus::tooYoung) {
        setBusy(false);
        Bericht b = m_bericht;
        if (b)
            b(WizardAgeStatus::tooYoung, std::nullopt);
        co_return;
    }
    auto sichern = speichern(WizardStufe1bDaten{.geburtsdatum = geburt, .geburtsort = wizardNameText(m_ort->text())});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Bericht b = m_bericht;
    if (b)
        b(alter->status, alter->duplicateAction);
}

} // namespace norvana
