#include "screens/wizard/WizardStufe3Screen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animationen.h"
#include "services/account/MitgliedFelder.h"
#include "widgets/wizard/WizardKarten.h"

#include <QBoxLayout>
#include <QPointer>

namespace norvana {

namespace {

bool _minderjaehrig(const WizardEntwurfDaten& data)
{
    return istMinderjaehrigAm(data.geburtsdatum);
}

QString _icon(const QString& key)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("buergergeld"), QStringLiteral("account_balance")},
        {QStringLiteral("sozialamt"), QStringLiteral("health_and_safety")},
        {QStringLiteral("alg1"), QStringLiteral("business_center")},
        {QStringLiteral("krankengeld"), QStringLiteral("medical_services")},
        {QStringLiteral("rente"), QStringLiteral("elderly")},
        {QStringLiteral("behinderung"), QStringLiteral("accessible")},
        {QStringLiteral("nein"), QStringLiteral("work")},
    };
    return icons.value(key);
}

} // namespace

const QStringList& WizardStufe3Screen::optionen()
{
    static const QStringList o{QStringLiteral("buergergeld"), QStringLiteral("sozialamt"),
                               QStringLiteral("alg1"),        QStringLiteral("krankengeld"),
                               QStringLiteral("rente"),       QStringLiteral("behinderung"),
                               QStringLiteral("nein")};
    return o;
}

WizardStufe3Screen::WizardStufe3Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe3"),
                      AppLocalizations::get().wizardStepLabel(3, AppLocalizations::get().wizardStufe3Title()),
                      _minderjaehrig(data) ? AppLocalizations::get().minderjaehrigBeitragsfrei()
                                           : AppLocalizations::get().wizardStufe3Prompt(),
                      std::move(onBack), parent),
      m_onNext(std::move(onNext)), m_minderjaehrig(_minderjaehrig(data))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    if (m_minderjaehrig) {
        m_situation = QStringLiteral("minderjaehrig");
        m_identitaet = QStringLiteral("minderjaehrig");
        m_box = new WizardFarbBox(QStringLiteral("check_circle"), &AppColors::success, {}, l.finanzMinderjaehrig(),
                                  formular()->parentWidget());
        m_box->setObjectName(QStringLiteral("stufe3-minderjaehrig"));
        formular()->addWidget(m_box);
        return;
    }
    const QString gespeicherteSituation = data.finanzielleSituation.value_or(QString());
    if (optionen().contains(gespeicherteSituation))
        m_situation = gespeicherteSituation;
    QList<WizardOptionKarte*> karten;
    for (const QString& key : optionen()) {
        auto* k =
            new WizardOptionKarte(key, _icon(key), finanzielleSituationAnzeige(key, l), {}, formular()->parentWidget());
        k->setObjectName(QStringLiteral("stufe3-") + key);
        k->setGewaehlt(m_situation == key);
        formular()->addWidget(k);
        karten.append(k);
    }
    WizardOptionKarte::alsGruppe(karten, this, [this](const QString& wert) {
        m_situation = wert;
        hinweisZeigen(true);
    });
    m_bereich = new QWidget(formular()->parentWidget());
    m_bereich->setObjectName(QStringLiteral("stufe3-hinweis-bereich"));
    auto* bl = new QVBoxLayout(m_bereich);
    bl->setContentsMargins(0, 4, 0, 0);
    formular()->addWidget(m_bereich);
    hinweisZeigen(false);
}

QString WizardStufe3Screen::identitaetFuer(const std::optional<QString>& situation) const
{
    if (situation == QLatin1String("nein"))
        return QStringLiteral("regularFee");
    if (istErmaessigungBeantragt(situation) && nachweisFuer(situation, AppLocalizations::get(this)))
        return QStringLiteral("ermaessigung_") + *situation;
    return QStringLiteral("empty");
}

void WizardStufe3Screen::hinweisZeigen(bool animiert)
{
    const QString neu = identitaetFuer(m_situation);
    if (!m_identitaet.isEmpty() && neu == m_identitaet)
        return;
    m_identitaet = neu;
    const auto aufbauen = [this] {
        const AppLocalizations& l = AppLocalizations::get(this);
        delete m_box;
        m_box = nullptr;
        if (m_identitaet == QLatin1String("regularFee")) {
            m_box = new WizardFarbBox(QStringLiteral("euro"), &AppColors::info, l.wizardStufe3RegularFeeTitle(),
                                      l.wizardStufe3RegularFeeBody(), m_bereich);
        } else if (m_identitaet != QLatin1String("empty")) {
            m_box = new WizardFarbBox(QStringLiteral("checklist"), &AppColors::info, l.ermaessigungBeantragtTitel(),
                                      l.ermaessigungNurMitNachweis(nachweisFuer(m_situation, l).value_or(QString())),
                                      m_bereich);
        }
        if (m_box) {
            m_box->setObjectName(QStringLiteral("stufe3-hinweis"));
            m_bereich->layout()->addWidget(m_box);
            m_box->show();
        }
    };
    if (!animiert) {
        aufbauen();
        return;
    }
    Animationen::ueberblenden(m_bereich, aufbauen, 300);
    if (m_box)
        Animationen::einblenden(m_box, Animationen::kMittel);
}

QCoro::Task<> WizardStufe3Screen::_submit()
{
    if (busy())
        co_return;
    if (!m_situation) {
        fehlerZeigen(AppLocalizations::get(this).wizardErrRequired(), AppLocalizations::get(this).wizardStufe3Title());
        co_return;
    }
    QPointer<WizardStufe3Screen> self(this);
    auto sichern = speichern(WizardStufe3Daten{.finanzielleSituation = *m_situation});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
