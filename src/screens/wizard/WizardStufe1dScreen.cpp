#include "screens/wizard/WizardStufe1dScreen.h"

#include "l10n/AppLanguage.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/TextFeld.h"
#include "utils/wizard/EuEeaCitizenship.h"
#include "services/account/MitgliedFelder.h"
#include "services/wizard/StaatsangehoerigkeitOptionen.h"
#include "services/wizard/WizardEingabe.h"
#include "widgets/wizard/WizardFormTeile.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QStandardItemModel>

namespace norvana {

WizardStufe1dScreen::WizardStufe1dScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1d"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1dTitle()),
                      AppLocalizations::get().wizardStufe1dPrompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    m_staat = data.staatsangehoerigkeit;
    if (m_staat.isEmpty())
        m_staat = QStringLiteral("deutsch");
    m_aufenthalt = aufenthaltSchluessel(data.aufenthaltsstatus);
    QString mutter = data.muttersprache;
    if (mutter.isEmpty()) {
        // The app language's own name, as a person would write it; a code means nothing to staff.
        const QString code = Dienste::hole<LanguageService>().currentCode();
        const AppLanguage* sprache = appLanguage(code);
        mutter = sprache ? sprache->nativeName : code;
    }

    // The citizenship: free text first, the drop-down once the list is there.
    auto* staatHalter = new QWidget(formular()->parentWidget());
    m_staatStapel = new QStackedLayout(staatHalter);
    m_staatStapel->setContentsMargins(0, 0, 0, 0);
    m_staatFeld = new TextFeld(l.wizardStufe1dStaatLabel(), staatHalter);
    m_staatFeld->setObjectName(QStringLiteral("stufe1d-staat"));
    m_staatFeld->setHilfe(l.wizardStufe1dStaatHelper());
    m_staatFeld->setPrefixIcon(QStringLiteral("flag"));
    m_staatFeld->zeile()->setMaxLength(100);
    m_staatFeld->setText(m_staat);
    m_staatStapel->addWidget(m_staatFeld);
    connect(m_staatFeld, &TextFeld::textChanged, this, &WizardStufe1dScreen::staatSetzen);
    formular()->addWidget(staatHalter);

    m_aufenthaltBereich = new QWidget(formular()->parentWidget());
    m_aufenthaltBereich->setObjectName(QStringLiteral("stufe1d-aufenthalt-bereich"));
    auto* bereich = new QVBoxLayout(m_aufenthaltBereich);
    bereich->setContentsMargins(0, 0, 0, 0);
    formular()->addWidget(m_aufenthaltBereich);
    aufenthaltAufbauen();

    m_mutter = textFeld(QStringLiteral("stufe1d-muttersprache"), l.wizardStufe1dMutterspracheLabel(),
                        l.wizardStufe1dMutterspracheHelper(), 50, mutter);
    m_mutter->setPrefixIcon(QStringLiteral("translate"));

    auto laden = _listeLaden();
    Q_UNUSED(laden);
}

QString WizardStufe1dScreen::aufenthaltArt() const
{
    switch (citizenshipBucket(m_staat)) {
    case CitizenshipBucket::none:
        return QStringLiteral("wartet");
    case CitizenshipBucket::german:
        return QStringLiteral("deutsch");
    case CitizenshipBucket::euEea:
        return QStringLiteral("eu");
    case CitizenshipBucket::thirdCountry:
        break;
    }
    return QStringLiteral("drittstaat");
}

void WizardStufe1dScreen::staatSetzen(const QString& text)
{
    m_staat = text;
    m_aufenthalt = aufenthaltNachWechsel(citizenshipBucket(text), m_aufenthalt);
    if (m_staatAuswahl)
        staatAuswahlAufbauen();
    aufenthaltAufbauen();
}

QCoro::Task<> WizardStufe1dScreen::_listeLaden()
{
    QPointer<WizardStufe1dScreen> self(this);
    auto t = staatsangehoerigkeitenLaden();
    QList<StaatsangehoerigkeitEintrag> liste = co_await t;
    if (!self || liste.isEmpty())
        co_return;
    m_liste = std::move(liste);
    m_staatAuswahl = new WizardAuswahlFeld(AppLocalizations::get(this).wizardStufe1dStaatLabel(),
                                           QStringLiteral("flag"), m_staatFeld->parentWidget());
    m_staatAuswahl->setObjectName(QStringLiteral("stufe1d-staat-feld"));
    m_staatAuswahl->box()->setObjectName(QStringLiteral("stufe1d-staat-auswahl"));
    m_staatAuswahl->box()->setModel(new QStandardItemModel(m_staatAuswahl->box()));
    m_staatAuswahl->setHilfe(AppLocalizations::get(this).wizardStufe1dStaatHelper());
    connect(m_staatAuswahl->box(), &QComboBox::activated, this, [this](int i) {
        const QVariant wert = m_staatAuswahl->box()->itemData(i);
        if (wert.isValid())
            staatSetzen(wert.toString());
    });
    m_staatStapel->addWidget(m_staatAuswahl);
    m_staatStapel->setCurrentWidget(m_staatAuswahl);
    const QString normal = staatsangehoerigkeitNormalisieren(m_staat, m_liste);
    if (normal != m_staat)
        staatSetzen(normal);
    else
        staatAuswahlAufbauen();
}

void WizardStufe1dScreen::staatAuswahlAufbauen()
{
    QComboBox* box = m_staatAuswahl->box();
    auto* modell = qobject_cast<QStandardItemModel*>(box->model());
    if (!m_namenZahl) {
        // Headings and names once; only the extra item for a value outside the list changes later.
        modell->clear();
        for (const StaatsangehoerigkeitGruppe& g : gruppiereStaatsangehoerigkeiten(m_liste)) {
            auto* kopf = new QStandardItem(g.kontinent.toUpper());
            kopf->setFlags(Qt::NoItemFlags);
            QFont f = box->font();
            f.setBold(true);
            kopf->setFont(f);
            modell->appendRow(kopf);
            for (const QString& name : g.namen) {
                auto* e = new QStandardItem(name);
                e->setData(name, Qt::UserRole);
                modell->appendRow(e);
            }
        }
        m_namenZahl = modell->rowCount();
    }
    const QString gesucht = m_staat.trimmed();
    int gewaehlt = gesucht.isEmpty() ? -1 : box->findData(gesucht, Qt::UserRole, Qt::MatchExactly);
    if (gewaehlt >= m_namenZahl)
        gewaehlt = -1;
    if (modell->rowCount() > m_namenZahl && modell->item(m_namenZahl)->text() != gesucht)
        modell->removeRows(m_namenZahl, modell->rowCount() - m_namenZahl);
    if (!gesucht.isEmpty() && gewaehlt < 0) {
        if (modell->rowCount() == m_namenZahl) {
            auto* e = new QStandardItem(gesucht);
            e->setData(gesucht, Qt::UserRole);
            modell->appendRow(e);
        }
        gewaehlt = m_namenZahl;
    }
    box->setCurrentIndex(gewaehlt);
}

void WizardStufe1dScreen::aufenthaltAufbauen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    QLayout* bereich = m_aufenthaltBereich->layout();
    while (QLayoutItem* item = bereich->takeAt(0)) {
        // Never the sender: only a change of the citizenship rebuilds this part.
        delete item->widget();
        delete item;
    }
    m_aufenthaltAuswahl = nullptr;
    const CitizenshipBucket bucket = citizenshipBucket(m_staat);
    if (bucket == CitizenshipBucket::none || bucket == CitizenshipBucket::euEea) {
        const bool wartet = bucket == CitizenshipBucket::none;
        auto* box = new WizardHinweisBox(wartet ? QStringLiteral("info_outline") : QStringLiteral("public"),
                                         wartet ? l.wizardStufe1dAufenthaltAwaitingCitizenship()
                                                : l.wizardStufe1dAufenthaltEuEea(),
                                         wartet, m_aufenthaltBereich);
        box->setObjectName(wartet ? QStringLiteral("stufe1d-aufenthalt-wartet")
                                  : QStringLiteral("stufe1d-aufenthalt-eu"));
        bereich->addWidget(box);
        box->show();
        return;
    }
    m_aufenthaltAuswahl = new WizardAuswahlFeld(l.wizardStufe1dAufenthaltLabel(), {}, m_aufenthaltBereich);
    m_aufenthaltAuswahl->setObjectName(QStringLiteral("stufe1d-aufenthalt-feld"));
    m_aufenthaltAuswahl->setHilfe(l.wizardStufe1dAufenthaltHelper());
    QComboBox* box = m_aufenthaltAuswahl->box();
    box->setObjectName(QStringLiteral("stufe1d-aufenthalt"));
    const bool deutsch = bucket == CitizenshipBucket::german;
    const QStringList schluessel = deutsch ? QStringList{QStringLiteral("deutsch"), QStringLiteral("doppelt_de")}
                                           : aufenthaltDrittstaatFuer(m_staat);
    m_aufenthaltAuswahl->setElidieren(!deutsch);
    for (const QString& k : schluessel)
        box->addItem(aufenthaltAnzeige(k, l), k);
    int gewaehlt = m_aufenthalt ? int(schluessel.indexOf(*m_aufenthalt)) : -1;
    if (deutsch && gewaehlt < 0)
        gewaehlt = 0;
    box->setCurrentIndex(gewaehlt);
    connect(box, &QComboBox::activated, this, [this, box](int i) {
        m_aufenthalt = box->itemData(i).toString();
        if (m_aufenthaltAuswahl)
            m_aufenthaltAuswahl->setFehler({});
    });
    bereich->addWidget(m_aufenthaltAuswahl);
    m_aufenthaltAuswahl->show();
}

QCoro::Task<> WizardStufe1dScreen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    bool gut = true;
    if (m_staatAuswahl) {
        const bool leer = m_staat.trimmed().isEmpty();
        m_staatAuswahl->setFehler(leer ? l.wizardErrRequired() : QString());
        gut = !leer;
    } else {
        const std::optional<WizardFeldFehler> f = wizardHerkunftPruefen(m_staat);
        m_staatFeld->setFehler(f ? wizardFeldMeldung(*f, l) : QString());
        gut = !f;
    }
    const CitizenshipBucket bucket = citizenshipBucket(m_staat);
    const bool angeboten = m_aufenthalt && aufenthaltDrittstaatFuer(m_staat).contains(*m_aufenthalt);
    if (bucket == CitizenshipBucket::thirdCountry && m_aufenthaltAuswahl) {
        m_aufenthaltAuswahl->setFehler(angeboten ? QString() : l.wizardErrRequired());
        gut = gut && angeboten;
    }
    const std::optional<WizardFeldFehler> mf = wizardHerkunftPruefen(m_mutter->text());
    m_mutter->setFehler(mf ? wizardFeldMeldung(*mf, l) : QString());
    gut = gut && !mf;
    if (!gut)
        co_return;
    if (bucket == CitizenshipBucket::thirdCountry && !angeboten) {
        fehlerZeigen(l.wizardStufe1dAufenthaltRequired());
        co_return;
    }
    QPointer<WizardStufe1dScreen> self(this);
    auto sichern = speichern(WizardStufe1dDaten{
        .staatsangehoerigkeit = m_staat.trimmed(),
        .aufenthaltsstatus = aufenthaltZumSenden(bucket, m_aufenthalt),
        .muttersprache = m_mutter->text().trimmed(),
    });
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
