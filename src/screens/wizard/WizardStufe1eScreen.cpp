#include "screens/wizard/WizardStufe1eScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "services/wizard/WizardEingabe.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace norvana {

WizardStufe1eScreen::WizardStufe1eScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1e"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1eTitle()),
                      AppLocalizations::get().wizardStufe1ePrompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    // Only a missing country gets the default: an empty stored one stays empty.
    const QString landText = data.land.value_or(QStringLiteral("Deutschland"));

    auto* zeile1 = new QHBoxLayout;
    zeile1->setSpacing(12);
    m_strasse = feld(QStringLiteral("stufe1e-strasse"), l.wizardStufe1eStrasseLabel(), {}, 255, data.strasse);
    m_strasse->setPrefixIcon(QStringLiteral("home"));
    m_hausnummer =
        feld(QStringLiteral("stufe1e-hausnummer"), l.wizardStufe1eHausnummerLabel(), {}, 20, data.hausnummer);
    zeile1->addWidget(m_strasse, 3, Qt::AlignTop);
    zeile1->addWidget(m_hausnummer, 1, Qt::AlignTop);
    formular()->addLayout(zeile1);
    QLabel* hilfe = Typo::textZeile(formular()->parentWidget(),
                                    TextStil::bodySmall().mitFarbe(&AppColors::textSecondary), "stufe1e-strasse-hilfe");
    hilfe->setContentsMargins(16, 0, 16, 0);
    hilfe->setText(l.wizardStufe1eStrasseHelper());
    formular()->addWidget(hilfe);

    auto* zeile2 = new QHBoxLayout;
    zeile2->setSpacing(12);
    m_plz = feld(QStringLiteral("stufe1e-plz"), l.wizardStufe1ePlzLabel(), {}, 10, data.plz);
    // Wide enough for its label in every language ("PLZ (الرمز البريدي)").
    m_plz->setFixedWidth(std::max(130, m_plz->labelBreite()));
    m_plz->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_ort = feld(QStringLiteral("stufe1e-ort"), l.wizardStufe1eOrtLabel(), {}, 100, data.ort);
    zeile2->addWidget(m_plz, 0, Qt::AlignTop);
    zeile2->addWidget(m_ort, 1, Qt::AlignTop);
    formular()->addLayout(zeile2);

    m_land =
        feld(QStringLiteral("stufe1e-land"), l.wizardStufe1eLandLabel(), l.wizardStufe1eLandHelper(), 100, landText);
    m_land->setPrefixIcon(QStringLiteral("public"));
    formular()->addWidget(m_land);
}

TextFeld* WizardStufe1eScreen::feld(const QString& key, const QString& label, const QString& hilfe, int max,
                                    const QString& wert)
{
    auto* f = new TextFeld(label, formular()->parentWidget());
    f->setObjectName(key);
    f->setHilfe(hilfe);
    f->zeile()->setMaxLength(max);
    f->setText(wert.left(max));
    return f;
}

QCoro::Task<> WizardStufe1eScreen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    bool gut = true;
    const auto pruefen = [&](TextFeld* f, std::optional<WizardFeldFehler> fehler) {
        f->setFehler(fehler ? wizardFeldMeldung(*fehler, l) : QString());
        gut = gut && !fehler;
    };
    pruefen(m_strasse, wizardStrassePruefen(m_strasse->text()));
    pruefen(m_hausnummer, wizardHausnummerPruefen(m_hausnummer->text()));
    pruefen(m_plz, wizardPlzPruefen(m_plz->text()));
    pruefen(m_ort, wizardWohnortPruefen(m_ort->text()));
    pruefen(m_land, wizardWohnortPruefen(m_land->text()));
    if (!gut)
        co_return;
    QPointer<WizardStufe1eScreen> self(this);
    auto sichern = speichern(WizardStufe1eDaten{
        .strasse = m_strasse->text().trimmed(),
        .hausnummer = m_hausnummer->text().trimmed(),
        .plz = m_plz->text().trimmed(),
        .ort = m_ort->text().trimmed(),
        .land = m_land->text().trimmed(),
    });
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
