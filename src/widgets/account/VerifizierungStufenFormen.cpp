#include "widgets/account/VerifizierungTab.h"

#include "l10n/AppLocalizations.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "services/account/MitgliedFelder.h"
#include "utils/Uhr.h"
#include "utils/VereinsKonstanten.h"
#include "widgets/Tastflaeche.h"
#include "widgets/account/VerifizierungFormTeile.h"
#include "widgets/account/VerifizierungOptionKarte.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace norvana {

namespace {

using VerifSpeichern = std::function<QCoro::Task<std::optional<VerifMeldung>>()>;

QWidget* verifNeueForm(int n, QVBoxLayout*& l)
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("verif-stufe-%1-form").arg(n));
    l = new QVBoxLayout(form);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(10);
    return form;
}

// A notice of the stage forms: icon, an optional bold title and a text on its style's tint and border.
Karte* verifHinweis(FarbRolle grund, FarbRolle rand, FarbRolle farbe, const QString& icon, const QString& titel,
                    const QString& text, const QString& name, QWidget* eltern)
{
    auto* k = new Karte(Karte::Art::gefuellt, eltern);
    k->setObjectName(name);
    k->setFarben(grund, rand);
    k->setInnenabstand(12);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(10);
    zeile->addWidget(new Icon(icon, 20, farbe, k), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    if (!titel.isEmpty()) {
        QLabel* t = Typo::textZeile(k, {14, QFont::Bold, farbe});
        t->setObjectName(name + QStringLiteral("-titel"));
        t->setText(titel);
        spalte->addWidget(t);
    }
    if (!text.isEmpty()) {
        QLabel* t = Typo::textZeile(k, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
        t->setObjectName(name + QStringLiteral("-text"));
        t->setText(text);
        spalte->addWidget(t);
    }
    zeile->addLayout(spalte, 1);
    k->inhalt()->addLayout(zeile);
    return k;
}

Karte* verifInfo(const QString& icon, const QString& titel, const QString& text, const QString& name, QWidget* eltern)
{
    return verifHinweis(&AppColors::infoBackground, &AppColors::infoBorder, &AppColors::info, icon, titel, text, name,
                        eltern);
}

Karte* verifErfolg(const QString& icon, const QString& titel, const QString& name, QWidget* eltern)
{
    return verifHinweis(&AppColors::successBackground, &AppColors::successBorder, &AppColors::success, icon, titel, {},
                        name, eltern);
}

// The stage's save button: runs its save and shows how it ended in the tab's bar.
Knopf* verifSpeichernKnopf(VerifizierungTab* tab, int n, VerifSpeichern speichern)
{
    QPointer<VerifizierungTab> t(tab);
    Knopf* k = _buildSaveButton(*tab, [t, speichern]() -> QCoro::Task<> { return _speichernUndMelden(t, speichern); });
    k->setObjectName(QStringLiteral("verif-stufe-%1-speichern").arg(n));
    return k;
}

// The stage-5 date, from the founding day up to today, in German whatever the app's language.
QCoro::Task<> verifBeginnWaehlen(QPointer<VerifizierungTab> tab, QPointer<VerifizierungTabSteuerung> z)
{
    const QDate heute = Uhr::jetzt().date();
    auto t = Plattform::hole<Datumswahl>().waehlen(tab, z->beginnDatum.value_or(heute), verein::gruendungsdatum(),
                                                   heute, QString(), QLocale(QLocale::German, QLocale::Germany));
    const std::optional<QDate> tag = co_await t;
    if (!tab || !z || !tag)
        co_return;
    z->beginnDatum = *tag;
    z->melden();
}

struct VerifFinanzOption
{
    const char* key;
    const char* icon;
};

constexpr VerifFinanzOption verifFinanzIcons[] = {
    {"buergergeld", "account_balance"},
    {"sozialamt", "health_and_safety"},
    {"alg1", "business_center"},
    {"krankengeld", "medical_services"},
    {"rente", "elderly"},
    {"behinderung", "accessible"},
    {"nein", "work"},
};

} // namespace

QWidget* VerifizierungTab::_buildStufe2Form(bool editierbar)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    VerifizierungTabSteuerung* z = m_zustand;
    QVBoxLayout* l = nullptr;
    QWidget* form = verifNeueForm(2, l);
    QLabel* frage = Typo::textZeile(form, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    frage->setText(t.selectMemberTypePrompt());
    l->addWidget(frage);
    // A current type the two options do not offer (an honorary membership) stays in view.
    const QString gespeichert = z->gespeicherteMitgliedsart();
    if (!gespeichert.isEmpty() && gespeichert != QLatin1String("ordentlich")
        && gespeichert != QLatin1String("foerdermitglied")) {
        QLabel* jetzt = Typo::textZeile(form, {14, QFont::DemiBold, &AppColors::info}, "verif-mitgliedsart-aktuell");
        jetzt->setText(mitgliedsartAnzeige(gespeichert, t));
        l->addWidget(jetzt);
    }
    const QMap<QString, QString> beschreibungen{{QStringLiteral("ordentlich"), t.memberDesc_ordentlich()},
                                                {QStringLiteral("foerdermitglied"), t.memberDesc_foerder()},
                                                {QStringLiteral("ehrenmitglied"), t.memberDesc_ehren()}};
    QList<VerifizierungOptionKarte*> karten;
    for (const auto& [key, label] : VerifizierungTabSteuerung::_getMitgliedsartLabels(t)) {
        auto* k = new VerifizierungOptionKarte(VerifizierungOptionKarte::Stil::mitgliedsart, key, {}, label,
                                               beschreibungen.value(key), form);
        k->setObjectName(QStringLiteral("verif-mitgliedsart-") + key);
        k->setEditierbar(editierbar);
        connect(k, &QAbstractButton::clicked, form, [z, key = key, editierbar] {
            if (!editierbar)
                return;
            z->mitgliedsart = key;
            z->melden();
        });
        l->addWidget(k);
        karten << k;
    }
    if (editierbar)
        l->addWidget(verifSpeichernKnopf(this, 2, [z] { return z->_saveStufe2(); }));
    const auto stand = [z, karten] {
        for (VerifizierungOptionKarte* k : karten)
            k->setGewaehlt(z->mitgliedsart == k->wert());
    };
    connect(z, &VerifizierungTabSteuerung::geaendert, form, stand);
    stand();
    return form;
}

QWidget* VerifizierungTab::_buildStufe3FinanziellForm(bool editierbar)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    VerifizierungTabSteuerung* z = m_zustand;
    QVBoxLayout* l = nullptr;
    QWidget* form = verifNeueForm(3, l);
    if (z->minderjaehrig) {
        // A minor pays nothing: nothing to choose, nothing to save.
        l->addWidget(verifErfolg(QStringLiteral("check_circle"), t.minderjaehrigBeitragsfrei(),
                                 QStringLiteral("verif-finanz-beitragsfrei"), form));
        return form;
    }
    l->addWidget(verifInfo(QStringLiteral("info_outline"), {}, t.financialExplanation(),
                           QStringLiteral("verif-finanz-erklaerung"), form));
    QLabel* frage = Typo::textZeile(form, {14, QFont::DemiBold, &AppColors::textPrimary});
    frage->setText(t.socialBenefitsQuestion());
    l->addWidget(frage);
    QList<VerifizierungOptionKarte*> karten;
    for (const VerifFinanzOption& o : verifFinanzIcons) {
        const QString key = QLatin1String(o.key);
        auto* k = new VerifizierungOptionKarte(VerifizierungOptionKarte::Stil::finanz, key, QLatin1String(o.icon),
                                               finanzielleSituationAnzeige(key, t), {}, form);
        k->setObjectName(QStringLiteral("verif-finanz-") + key);
        k->setEditierbar(editierbar);
        connect(k, &QAbstractButton::clicked, form, [z, key, editierbar] {
            if (editierbar)
                z->setFinanz(key);
        });
        l->addWidget(k);
        karten << k;
    }
    // The proof notice or the regular fee, by the choice; drawn anew when it changes.
    auto* folge = new QWidget(form);
    folge->setObjectName(QStringLiteral("verif-finanz-folge"));
    auto* fl = new QVBoxLayout(folge);
    fl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(folge);
    if (editierbar)
        l->addWidget(verifSpeichernKnopf(this, 3, [z] { return z->_saveStufe3Finanziell(); }));
    auto gezeigt = std::make_shared<QString>(QStringLiteral("?"));
    QPointer<VerifizierungTab> tab(this);
    const auto stand = [tab, z, karten, folge, fl, gezeigt] {
        for (VerifizierungOptionKarte* k : karten)
            k->setGewaehlt(z->finanz() == k->wert());
        const QString neu = z->finanz().value_or(QStringLiteral("-"));
        if (neu == *gezeigt)
            return;
        *gezeigt = neu;
        while (QLayoutItem* i = fl->takeAt(0)) {
            delete i->widget();
            delete i;
        }
        const AppLocalizations& t = AppLocalizations::get(tab);
        if (const std::optional<QString> nachweis = nachweisFuer(z->finanz(), t))
            fl->addWidget(verifInfo(QStringLiteral("checklist"), t.ermaessigungBeantragtTitel(),
                                    t.ermaessigungNurMitNachweisSie(*nachweis), QStringLiteral("verif-finanz-nachweis"),
                                    folge));
        else if (z->finanz() == QLatin1String("nein"))
            fl->addWidget(
                verifInfo(QStringLiteral("euro"), t.feeRegular(), {}, QStringLiteral("verif-finanz-regulaer"), folge));
        folge->setVisible(fl->count() > 0);
    };
    connect(z, &VerifizierungTabSteuerung::geaendert, form, stand);
    stand();
    return form;
}

QWidget* VerifizierungTab::_buildStufe4ZahlungForm(bool editierbar)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    VerifizierungTabSteuerung* z = m_zustand;
    QVBoxLayout* l = nullptr;
    QWidget* form = verifNeueForm(4, l);
    auto* gruppe = new QButtonGroup(form);
    QMap<QString, QPair<Karte*, QRadioButton*>> wege;
    for (const auto& [key, label] : VerifizierungTabSteuerung::_getZahlungsmethodeLabels(t)) {
        auto* k = new Karte(Karte::Art::umrandet, form);
        k->setObjectName(QStringLiteral("verif-zahlungsmethode-%1-karte").arg(key));
        k->setInnenabstand(12);
        auto* r = new QRadioButton(label, k);
        r->setObjectName(QStringLiteral("verif-zahlungsmethode-") + key);
        r->setMinimumHeight(24);
        if (!editierbar) {
            // Read-only: a choice is ignored.
            r->setAttribute(Qt::WA_TransparentForMouseEvents);
            r->setFocusPolicy(Qt::NoFocus);
        }
        k->inhalt()->addWidget(r);
        gruppe->addButton(r);
        const auto waehlen = [z, key = key, editierbar] {
            if (!editierbar)
                return;
            z->zahlungsmethode = key;
            z->melden();
        };
        connect(r, &QRadioButton::clicked, form, waehlen);
        // The whole card is the entry: a tap beside the radio's text chooses it too.
        k->setKlickbar(editierbar);
        connect(k, &Karte::geklickt, form, waehlen);
        l->addWidget(k);
        wege.insert(key, {k, r});
    }

    // The payment day: 1 to 28, no later day of the month.
    auto* tagBox = new VerifAuswahl(form);
    tagBox->setLeitIcon(QStringLiteral("calendar_today"));
    for (int tag = 1; tag <= 28; ++tag)
        tagBox->eintrag(QString::number(tag), t.dayOfMonth(tag));
    tagBox->setEnabled(editierbar);
    tagBox->setProperty("nurLesen", !editierbar);
    l->addWidget(_mitEtikett(t.paymentDayLabel(), tagBox));
    connect(tagBox, &VerifAuswahl::gewaehlt, form, [z](const QString& wert) {
        z->zahlungstag = wert.toInt();
        z->melden();
    });

    auto* erinnerung = new QWidget(form);
    erinnerung->setObjectName(QStringLiteral("verif-zahlungstag-erinnerung"));
    auto* el = new QHBoxLayout(erinnerung);
    el->setContentsMargins(4, 0, 4, 0);
    el->setSpacing(8);
    el->addWidget(new Icon(QStringLiteral("info_outline"), 18, &AppColors::info, erinnerung), 0, Qt::AlignTop);
    QLabel* erinnerungText = Typo::textZeile(erinnerung, TextStil::bodySmall().mitFarbe(&AppColors::info),
                                             "verif-zahlungstag-erinnerung-text");
    el->addWidget(erinnerungText, 1);
    l->addWidget(erinnerung);
    if (editierbar)
        l->addWidget(verifSpeichernKnopf(this, 4, [z] { return z->_saveStufe4Zahlung(); }));

    QPointer<VerifizierungTab> tab(this);
    const auto stand = [tab, z, gruppe, wege, tagBox, erinnerung, erinnerungText] {
        // No radio marked while no method is chosen.
        gruppe->setExclusive(false);
        for (auto it = wege.cbegin(); it != wege.cend(); ++it) {
            const bool gewaehlt = z->zahlungsmethode == it.key();
            it.value().second->setChecked(gewaehlt);
            it.value().first->setFarben(gewaehlt ? FarbRolle(&AppColors::infoBackground)
                                                 : FarbRolle(&AppColors::surface),
                                        gewaehlt ? FarbRolle(&AppColors::infoBorder) : FarbRolle(&AppColors::border));
        }
        gruppe->setExclusive(true);
        const std::optional<int> tag = z->zahlungstag;
        // Keyed by the chosen day, as a new drop-down would be after each change.
        tagBox->setObjectName(QStringLiteral("zahlungstag_") + (tag ? QString::number(*tag) : QStringLiteral("null")));
        tagBox->setWert(tag ? std::optional(QString::number(*tag)) : std::nullopt);
        tagBox->setGeschlossen(_ganzGewaehlt(
            tagBox->count(), tag ? std::optional(AppLocalizations::get(tab).dayOfMonth(*tag)) : std::nullopt));
        erinnerung->setVisible(tag.has_value());
        if (tag)
            erinnerungText->setText(AppLocalizations::get(tab).paymentDayReminder(*tag));
    };
    connect(z, &VerifizierungTabSteuerung::geaendert, form, stand);
    stand();
    return form;
}

QWidget* VerifizierungTab::_buildStufe5MitgliedschaftForm(bool editierbar)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    VerifizierungTabSteuerung* z = m_zustand;
    QVBoxLayout* l = nullptr;
    QWidget* form = verifNeueForm(5, l);
    QLabel* frage = Typo::textZeile(form, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    frage->setText(t.membershipStartPrompt());
    l->addWidget(frage);
    const struct
    {
        const char* wert;
        const char* icon;
        QString titel;
        QString text;
    } optionen[] = {
        {"ab_verifizierung", "check_circle", t.optionAfterVerification(), t.optionAfterVerificationDesc()},
        {"gruendungsdatum", "history", t.optionRetroFoundation(), t.optionRetroFoundationDesc()},
        {"anderes_datum", "date_range", t.optionRetroCustom(), t.optionRetroCustomDesc()},
    };
    QList<VerifizierungOptionKarte*> karten;
    for (const auto& o : optionen) {
        const QString wert = QLatin1String(o.wert);
        auto* k = new VerifizierungOptionKarte(VerifizierungOptionKarte::Stil::beginn, wert, QLatin1String(o.icon),
                                               o.titel, o.text, form);
        k->setObjectName(QStringLiteral("verif-beginn-") + wert);
        k->setEditierbar(editierbar);
        // A chosen date stays when the option changes.
        connect(k, &QAbstractButton::clicked, form, [z, wert, editierbar] {
            if (!editierbar)
                return;
            z->beginnOption = wert;
            z->melden();
        });
        l->addWidget(k);
        karten << k;
    }

    auto* datumBereich = new QWidget(form);
    datumBereich->setObjectName(QStringLiteral("verif-beginn-datum-bereich"));
    auto* dl = new QVBoxLayout(datumBereich);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(4);
    auto* datum = new Tastflaeche(Qt::Horizontal, datumBereich);
    datum->setObjectName(QStringLiteral("verif-beginn-datum"));
    datum->setRadius(10);
    datum->setInnenabstand(14, 10);
    datum->setFarben(editierbar ? FarbRolle(&AppColors::inputFill) : FarbRolle(&AppColors::surfaceVariant),
                     &AppColors::border, 1);
    datum->setNurFlaeche(!editierbar);
    datum->inhalt()->addWidget(new Icon(QStringLiteral("calendar_today"), 20, &AppColors::textSecondary, datum));
    auto* ds = new QVBoxLayout;
    ds->setSpacing(2);
    QLabel* datumLabel = Typo::textZeile(datum, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
    datumLabel->setText(t.selectDateLabel());
    ds->addWidget(datumLabel);
    QLabel* datumText = Typo::textZeile(datum, TextStil::bodyLarge(), "verif-beginn-datum-text");
    ds->addWidget(datumText);
    datum->inhalt()->addLayout(ds, 1);
    dl->addWidget(datum);
    TextStil notizStil = TextStil::bodySmall().mitFarbe(&AppColors::textSecondary);
    notizStil.kursiv = true;
    QLabel* notiz = Typo::textZeile(datumBereich, notizStil, "verif-beginn-datum-notiz");
    notiz->setText(t.dateNotBefore());
    dl->addWidget(notiz);
    l->addWidget(datumBereich);
    QPointer<VerifizierungTab> tab(this);
    QPointer<VerifizierungTabSteuerung> zp(z);
    connect(datum, &QAbstractButton::clicked, form, [tab, zp, editierbar] {
        if (editierbar)
            (void)verifBeginnWaehlen(tab, zp);
    });

    auto* vorschau = new QWidget(form);
    vorschau->setObjectName(QStringLiteral("verif-beginn-vorschau-bereich"));
    auto* vl = new QVBoxLayout(vorschau);
    vl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vorschau);
    if (editierbar)
        l->addWidget(verifSpeichernKnopf(this, 5, [z] { return z->_saveStufe5Mitgliedschaft(); }));

    auto gezeigt = std::make_shared<QString>(QStringLiteral("-"));
    const auto stand = [tab, z, karten, datumBereich, datumText, vorschau, vl, gezeigt] {
        const AppLocalizations& t = AppLocalizations::get(tab);
        for (VerifizierungOptionKarte* k : karten)
            k->setGewaehlt(z->beginnOption == k->wert());
        datumBereich->setVisible(z->beginnOption == QLatin1String("anderes_datum"));
        datumText->setText(z->beginnDatum ? z->beginnDatum->toString(QStringLiteral("dd.MM.yyyy"))
                                          : t.selectDateHint());
        Typo::anwenden(datumText, TextStil::bodyLarge().mitFarbe(z->beginnDatum ? FarbRolle(&AppColors::textPrimary)
                                                                                : FarbRolle(&AppColors::textHint)));
        // Today is read at every redraw: the preview ends on the day it is looked at.
        const std::optional<BeitragsVorschau> v = z->beitragsVorschau(Uhr::jetzt().date());
        QString neu;
        if (v)
            neu = QStringLiteral("%1 %2 %3")
                      .arg(int(v->art))
                      .arg(v->von.toString(Qt::ISODate), v->bis.toString(Qt::ISODate));
        if (neu == *gezeigt)
            return;
        *gezeigt = neu;
        while (QLayoutItem* i = vl->takeAt(0)) {
            delete i->widget();
            delete i;
        }
        vorschau->setVisible(v.has_value());
        if (!v)
            return;
        const QString name = QStringLiteral("verif-beginn-vorschau");
        switch (v->art) {
        case BeitragsVorschau::Art::beitragsfrei:
            vl->addWidget(verifErfolg(QStringLiteral("check_circle"), t.minderjaehrigBeitragsfrei(), name, vorschau));
            break;
        case BeitragsVorschau::Art::ermaessigung:
            vl->addWidget(verifInfo(QStringLiteral("checklist"), {}, t.ermaessigungRueckwirkend(), name, vorschau));
            break;
        case BeitragsVorschau::Art::rueckwirkend:
            vl->addWidget(verifHinweis(&AppColors::warningBackground, &AppColors::warningBorder, &AppColors::warning,
                                       QStringLiteral("info_outline"), t.retroactiveFees(), v->rechnung(t), name,
                                       vorschau));
            break;
        }
    };
    connect(z, &VerifizierungTabSteuerung::geaendert, form, stand);
    stand();
    return form;
}

} // namespace norvana
