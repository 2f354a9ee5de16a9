#include "screens/wizard/WizardStufe4Screen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Typo.h"
#include "widgets/wizard/WizardFormTeile.h"
#include "widgets/wizard/WizardKarten.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace norvana {

bool WizardStufe4Screen::_isMethodAvailable(const QString& methode)
{
    return methode == QLatin1String("ueberweisung") || methode == QLatin1String("dauerauftrag");
}

WizardStufe4Screen::WizardStufe4Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe4"),
                      AppLocalizations::get().wizardStepLabel(4, AppLocalizations::get().wizardStufe4Title()),
                      AppLocalizations::get().wizardStufe4Prompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString methode = data.zahlungsmethode;
    if (_isMethodAvailable(methode))
        m_methode = methode;
    m_tag = data.zahlungstag;

    const struct
    {
        const char* wert;
        const char* icon;
        QString titel;
        QString text;
    } methoden[] = {
        {"ueberweisung", "swap_horiz", l.wizardStufe4MethodUeberweisungTitle(), l.wizardStufe4MethodUeberweisungBody()},
        {"dauerauftrag", "repeat", l.wizardStufe4MethodDauerauftragTitle(), l.wizardStufe4MethodDauerauftragBody()},
    };
    QList<WizardOptionKarte*> karten;
    for (const auto& m : methoden) {
        auto* k = new WizardOptionKarte(QLatin1String(m.wert), QLatin1String(m.icon), m.titel, m.text,
                                        formular()->parentWidget());
        k->setObjectName(QStringLiteral("stufe4-") + QLatin1String(m.wert));
        k->setGewaehlt(m_methode == k->wert());
        formular()->addWidget(k);
        karten.append(k);
    }
    WizardOptionKarte::alsGruppe(karten, this, [this](const QString& wert) { m_methode = wert; });

    ueberschrift(l.wizardStufe4DayLabel());
    m_tagFeld = new WizardAuswahlFeld({}, {}, formular()->parentWidget());
    m_tagFeld->setObjectName(QStringLiteral("stufe4-tag-feld"));
    QComboBox* box = m_tagFeld->box();
    box->setObjectName(QStringLiteral("stufe4-tag"));
    box->setPlaceholderText(l.wizardStufe4DayHint());
    box->setAccessibleName(l.wizardStufe4DayLabel());
    for (int t = 1; t <= 28; ++t)
        box->addItem(l.wizardStufe4DayItem(t), t);
    box->setCurrentIndex(m_tag ? *m_tag - 1 : -1);
    connect(box, &QComboBox::activated, this, [this, box](int i) {
        m_tag = box->itemData(i).toInt();
        tagZeigen();
    });
    formular()->addWidget(m_tagFeld);
    m_erinnerung = Typo::textZeile(formular()->parentWidget(), TextStil::bodyMedium().mitFarbe(&AppColors::info),
                                   "stufe4-erinnerung");
    formular()->addWidget(m_erinnerung);
    auto* warnung = new WizardFarbBox(QStringLiteral("warning_amber"), &AppColors::warning, {},
                                      l.wizardStufe4StreichungWarning(), formular()->parentWidget());
    warnung->setObjectName(QStringLiteral("stufe4-warnung"));
    formular()->addWidget(warnung);
    tagZeigen();
}

void WizardStufe4Screen::tagZeigen()
{
    m_erinnerung->setVisible(m_tag.has_value());
    m_erinnerung->setText(m_tag ? AppLocalizations::get(this).wizardStufe4DayReminder(*m_tag) : QString());
}

QCoro::Task<> WizardStufe4Screen::_submit()
{
    if (busy())
        co_return;
    if (!m_methode || !m_tag || !_isMethodAvailable(*m_methode)) {
        const AppLocalizations& l = AppLocalizations::get(this);
        const bool methodeFehlt = !m_methode || !_isMethodAvailable(*m_methode);
        fehlerZeigen(l.wizardErrRequired(), methodeFehlt ? l.wizardStufe4Title() : l.wizardStufe4DayLabel());
        co_return;
    }
    QPointer<WizardStufe4Screen> self(this);
    auto sichern = speichern(WizardStufe4Daten{.zahlungsmethode = *m_methode, .zahlungstag = *m_tag});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
