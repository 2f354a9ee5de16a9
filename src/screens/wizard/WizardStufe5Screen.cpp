#include "screens/wizard/WizardStufe5Screen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "services/account/MitgliedFelder.h"
#include "utils/SkelettFormat.h"
#include "utils/Uhr.h"
#include "utils/VereinsKonstanten.h"
#include "widgets/Tastflaeche.h"
#include "widgets/wizard/WizardKarten.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

std::optional<QDate> _gespeichertesDatum(const WizardEntwurfDaten& data)
{
    const QString t = data.beginnDatum.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (t.size() > 10) {
        // A date-time must be one as a whole.
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        d = dt.isValid() ? dt.date() : QDate();
    }
    return d.isValid() ? std::optional(d) : std::nullopt;
}

} // namespace

int WizardStufe5Screen::_monthsBetween(QDate start, QDate heute)
{
    const int monate = (heute.year() - start.year()) * 12 + (heute.month() - start.month());
    return monate < 0 ? 0 : monate + 1;
}

WizardStufe5Screen::WizardStufe5Screen(const WizardEntwurfDaten& data, std::optional<QString> finanzielleSituation,
                                       Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe5"),
                      AppLocalizations::get().wizardStepLabel(5, AppLocalizations::get().wizardStufe5Title()),
                      AppLocalizations::get().wizardStufe5Prompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext)), m_finanzielleSituation(std::move(finanzielleSituation))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    if (data.beginnOption)
        m_option = data.beginnOption;
    m_datum = _gespeichertesDatum(data);

    const struct
    {
        const char* wert;
        const char* icon;
        QString titel;
        QString text;
    } optionen[] = {
        {"ab_verifizierung", "check_circle_outline", l.wizardStufe5OptionAbVerifizierungTitle(),
         l.wizardStufe5OptionAbVerifizierungBody()},
        {"gruendungsdatum", "history", l.wizardStufe5OptionGruendungsdatumTitle(),
         l.wizardStufe5OptionGruendungsdatumBody()},
        {"anderes_datum", "date_range", l.wizardStufe5OptionAnderesDatumTitle(),
         l.wizardStufe5OptionAnderesDatumBody()},
    };
    auto* karten = new QVBoxLayout;
    karten->setSpacing(8);
    QList<WizardOptionKarte*> liste;
    for (const auto& o : optionen) {
        auto* k = new WizardOptionKarte(QLatin1String(o.wert), QLatin1String(o.icon), o.titel, o.text,
                                        formular()->parentWidget());
        k->setObjectName(QStringLiteral("stufe5-") + QLatin1String(o.wert));
        k->setGewaehlt(m_option == k->wert());
        karten->addWidget(k);
        liste.append(k);
    }
    formular()->addLayout(karten);
    WizardOptionKarte::alsGruppe(liste, this, [this](const QString& wert) {
        m_option = wert;
        aktualisieren(true);
    });

    m_datumZeile = new Tastflaeche(Qt::Horizontal, formular()->parentWidget());
    m_datumZeile->setObjectName(QStringLiteral("stufe5-datum"));
    m_datumZeile->setRadius(12);
    m_datumZeile->setInnenabstand(14, 12);
    m_datumZeile->setFarben(&AppColors::inputFill, &AppColors::border, 1);
    m_datumZeile->inhalt()->setSpacing(12);
    m_datumZeile->inhalt()->addWidget(
        new Icon(QStringLiteral("calendar_today"), 22, &AppColors::primary, m_datumZeile));
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_datumLabel = Typo::textZeile(m_datumZeile, TextStil::bodyLarge(), "stufe5-datum-text");
    m_bereichLabel = Typo::textZeile(m_datumZeile, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary),
                                     "stufe5-datum-bereich");
    m_bereichLabel->setText(l.wizardStufe5DateRange(datumText(verein::gruendungsdatum(), "yMMMd")));
    spalte->addWidget(m_datumLabel);
    spalte->addWidget(m_bereichLabel);
    m_datumZeile->inhalt()->addLayout(spalte, 1);
    m_datumZeile->inhalt()->addWidget(
        new Icon(QStringLiteral("chevron_right"), 22, &AppColors::textSecondary, m_datumZeile));
    connect(m_datumZeile, &QAbstractButton::clicked, this, [this] {
        auto t = _pickDate();
        Q_UNUSED(t);
    });
    formular()->addWidget(m_datumZeile);

    m_vorschauBereich = new QWidget(formular()->parentWidget());
    m_vorschauBereich->setObjectName(QStringLiteral("stufe5-vorschau-bereich"));
    auto* vl = new QVBoxLayout(m_vorschauBereich);
    vl->setContentsMargins(0, 0, 0, 0);
    formular()->addWidget(m_vorschauBereich);

    auto* austritt = new QWidget(formular()->parentWidget());
    austritt->setObjectName(QStringLiteral("stufe5-austritt"));
    auto* al = new QHBoxLayout(austritt);
    al->setContentsMargins(0, 4, 0, 0);
    al->setSpacing(10);
    al->addWidget(new Icon(QStringLiteral("info_outline"), 20, QColor(0x81, 0xD4, 0xFA), austritt), 0, Qt::AlignTop);
    QLabel* at = Typo::textZeile(austritt, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
    at->setText(l.wizardStufe5KuendigungInfo());
    al->addWidget(at, 1);
    formular()->addWidget(austritt);

    aktualisieren(false);
}

QString WizardStufe5Screen::datumText(QDate tag, const char* skelett) const
{
    LanguageService* sprache = Dienste::vorhanden<LanguageService>();
    const QString code = sprache ? sprache->currentCode() : QStringLiteral("de");
    return skelettFormat(QDateTime(tag, QTime(12, 0)), code, QLatin1String(skelett));
}

void WizardStufe5Screen::aktualisieren(bool animiert)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const bool anderes = m_option == QLatin1String("anderes_datum");
    const bool warVerborgen = m_datumZeile->isHidden();
    m_datumZeile->setVisible(anderes);
    if (anderes && warVerborgen && animiert)
        Animationen::einblenden(m_datumZeile, Animationen::kMittel);
    m_datumLabel->setText(m_datum ? datumText(*m_datum, "yMMMMd") : l.wizardStufe5PickDate());
    Typo::anwenden(m_datumLabel, TextStil::bodyLarge().mitFarbe(m_datum ? FarbRolle(&AppColors::textPrimary)
                                                                        : FarbRolle(&AppColors::textHint)));

    // The preview as it stands today: kind, start and today decide its look.
    std::optional<QDate> start;
    if (m_option == QLatin1String("gruendungsdatum"))
        start = verein::gruendungsdatum();
    else if (anderes && m_datum)
        start = m_datum;
    const QDate heute = Uhr::jetzt().date();
    QString stand;
    if (start)
        stand = QStringLiteral("%1/%2/%3")
                    .arg(start->toString(Qt::ISODate), heute.toString(Qt::ISODate),
                         m_finanzielleSituation.value_or(QString()));
    if (stand == m_vorschauStand && (m_vorschau || !start))
        return;
    m_vorschauStand = stand;
    delete m_vorschau;
    m_vorschau = nullptr;
    if (!start)
        return;
    if (istBeitragsfreiMinderjaehrig(m_finanzielleSituation)) {
        m_vorschau = new WizardFarbBox(QStringLiteral("check_circle"), &AppColors::success, l.finanzMinderjaehrig(),
                                       l.minderjaehrigBeitragsfrei(), m_vorschauBereich);
        m_vorschau->setObjectName(QStringLiteral("stufe5-vorschau-beitragsfrei"));
    } else if (istErmaessigungBeantragt(m_finanzielleSituation)) {
        m_vorschau = new WizardFarbBox(QStringLiteral("checklist"), &AppColors::info, l.ermaessigungBeantragtTitel(),
                                       l.ermaessigungRueckwirkend(), m_vorschauBereich);
        m_vorschau->setObjectName(QStringLiteral("stufe5-vorschau-ermaessigung"));
    } else {
        const int monate = _monthsBetween(*start, heute);
        m_vorschau =
            new WizardFarbBox(QStringLiteral("info_outline"), &AppColors::warning, l.wizardStufe5RetroactiveTitle(),
                              l.wizardStufe5RetroactiveBody(datumText(*start, "yMMMd"), datumText(heute, "yMMMd"),
                                                            monate, verein::betragText(monate * verein::monatsbeitrag)),
                              m_vorschauBereich);
        m_vorschau->setObjectName(QStringLiteral("stufe5-vorschau-rueckwirkend"));
    }
    m_vorschauBereich->layout()->addWidget(m_vorschau);
    m_vorschau->show();
    if (animiert)
        Animationen::einblenden(m_vorschau, Animationen::kMittel);
}

QCoro::Task<> WizardStufe5Screen::_pickDate()
{
    QPointer<WizardStufe5Screen> self(this);
    const QDate heute = Uhr::jetzt().date();
    LanguageService* sprache = Dienste::vorhanden<LanguageService>();
    auto t =
        Plattform::hole<Datumswahl>().waehlen(this, m_datum.value_or(heute), verein::gruendungsdatum(), heute,
                                              AppLocalizations::get(this).wizardStufe5DatePickerHelp(),
                                              sprache ? std::optional(QLocale(sprache->currentCode())) : std::nullopt);
    const std::optional<QDate> tag = co_await t;
    if (!self || !tag)
        co_return;
    m_datum = *tag;
    aktualisieren(true);
}

QCoro::Task<> WizardStufe5Screen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    if (!m_option) {
        fehlerZeigen(l.wizardErrRequired(), l.wizardStufe5Title());
        co_return;
    }
    const bool anderes = *m_option == QLatin1String("anderes_datum");
    if (anderes && !m_datum) {
        SnackBarHost::zeigen(this, {.text = l.wizardStufe5PickDateFirst(),
                                    .dauerMs = 4000,
                                    .hintergrund = &AppColors::warningSolid,
                                    .ueber = WizardStepShell::fussleisteVon(this)});
        co_return;
    }
    QString datum;
    if (*m_option == QLatin1String("gruendungsdatum"))
        datum = verein::gruendungsdatumText();
    else if (anderes)
        datum = m_datum->toString(Qt::ISODate);
    QPointer<WizardStufe5Screen> self(this);
    auto sichern = speichern(WizardStufe5Daten{.option = *m_option, .datum = datum});
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
