#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace norvana {

namespace {

QLabel* khIcon(const QString& name, double pixel, const QColor& farbe)
{
    auto* l = new QLabel(name);
    l->setFont(MaterialIcons::schrift(pixel));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

QWidget* khSpalte(const QList<QWidget*>& teile, int abstand = 4)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    for (QWidget* t : teile)
        l->addWidget(t);
    return w;
}

// An icon beside its content, on top.
QWidget* khZeile(QLabel* icon, QWidget* inhalt, int abstand = 12)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    l->addWidget(icon, 0, Qt::AlignTop);
    l->addWidget(inhalt, 1);
    return w;
}

// A check row: the green check mark, the title bold and a quiet line below it.
QWidget* khHaken(const AufgabeFarben& f, const QString& titel, const QString& text, const QString& key = {})
{
    QList<QWidget*> teile{Typo::festeZeile(nullptr, {15, QFont::Bold, f.text}, {.text = titel, .durchlassen = false})};
    if (!text.isEmpty())
        teile << Typo::festeZeile(nullptr, {13, QFont::Normal, f.textLeise}, {.text = text, .durchlassen = false});
    auto* symbol = new AufgabeSymbol(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche, 28);
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(symbol, 0, Qt::AlignTop);
    l->addWidget(khSpalte(teile, 2), 1);
    if (!key.isEmpty())
        w->setObjectName(key);
    return w;
}

QWidget* khWarnung(const AufgabeFarben& f, const QString& text, const QString& key)
{
    auto* band = new AufgabeWarnBand(
        Typo::festeZeile(nullptr, {14, QFont::DemiBold, f.text}, {.text = text, .durchlassen = false}));
    band->setObjectName(key);
    return band;
}

QWidget* khFehlerZeile(const AufgabeFarben& f, const QString& text, const QString& key)
{
    auto* inhalt =
        khZeile(khIcon(QStringLiteral("error"), 20, f.rot),
                Typo::festeZeile(nullptr, {15, QFont::DemiBold, f.rot}, {.text = text, .durchlassen = false}), 10);
    inhalt->setContentsMargins(14, 10, 14, 10);
    auto* band = new AufgabeFlaeche(inhalt, false, {}, &AufgabeFarben::rotFlaeche, 16);
    band->setObjectName(key);
    return band;
}

QString khKopf(const AppLocalizations& t, BefreiungAntragScreen& s, const char* schritt)
{
    return t.befrKopfSchritt(s.kasseKurz(), QString::fromLatin1(schritt), QStringLiteral("6"));
}

// ---- account -------------------------------------------------------------------------------------

QList<QWidget*> befrInhaberFrage(BefreiungAntragScreen& s, bool fehltInAkte)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    QList<QWidget*> teile{
        Typo::festeZeile(nullptr, {17, QFont::Bold, f.text}, {.text = t.befrInhaberFrage(), .durchlassen = false})};
    if (fehltInAkte)
        teile << new AufgabeLeise(t.befrInhaberFehlt());
    QPointer<BefreiungAntragScreen> self(&s);
    auto waehlen = [self](const QString& antwort) {
        return [self, antwort] {
            if (self)
                self->steuerung().inhaberWaehlen(antwort);
        };
    };
    const std::optional<QString>& wahl = st.inhaberAntwort();
    teile << s.raster({s.chip(wahl == QStringLiteral("selbst"), QStringLiteral("befr-inhaber-selbst"),
                              waehlen(QStringLiteral("selbst")), t.befrInhaberMeins()),
                       s.chip(wahl == QStringLiteral("andere"), QStringLiteral("befr-inhaber-andere"),
                              waehlen(QStringLiteral("andere")), t.befrInhaberAndere())},
                      2);
    if (wahl == QStringLiteral("andere")) {
        teile << s.textFeld(s.inhaberName(), t.befrInhaberName());
        s.inhaberName()->setEnabled(!st.sendet());
    }
    return teile;
}

BefreiungAnsicht befrC3Ansicht(BefreiungAntragScreen& s, const BefreiungKonto& konto)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    BefreiungAnsicht a;
    a.oben = khKopf(t, s, "3");
    a.titel = t.befrC3Frage(s.kasseKurz());
    a.nummer = 3;
    const std::optional<QString> inhaber = st.c3AkteInhaber();
    const bool ok = konto.pruefzifferOk;

    QLabel* iban = Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text},
                                    {.text = konto.ibanMaskiert.value_or(QString()), .durchlassen = false});
    QFont weit = iban->font();
    weit.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    iban->setFont(weit);
    iban->setObjectName(QStringLiteral("befr-c3-iban"));
    QList<QWidget*> bank{Typo::festeZeile(nullptr, {16, QFont::Bold, f.text},
                                          {.text = konto.bankName.value_or(t.befrBankAusIban()), .durchlassen = false}),
                         iban};
    if (konto.bic)
        bank << new AufgabeLeise(QStringLiteral("BIC ") + *konto.bic);
    QList<QWidget*> karte{khZeile(khIcon(QStringLiteral("account_balance"), 24, f.rosa), khSpalte(bank, 2), 14)};
    if (ok)
        karte << khHaken(f, t.befrIbanOk(), t.befrIbanOkText(), QStringLiteral("befr-c3-iban-ok"));
    else
        karte << khWarnung(f, t.befrC3AkteFalsch(), QStringLiteral("befr-c3-akte-falsch"));
    if (ok && konto.bankGefunden)
        karte << khHaken(f, t.befrBankGefunden(), t.befrBankGefundenText(), QStringLiteral("befr-c3-bank-ok"));
    if (ok && inhaber)
        karte << khZeile(khIcon(QStringLiteral("person"), 22, f.textLeise),
                         Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                          {.text = t.befrInhaberVon(*inhaber), .durchlassen = false}));
    auto* kontoKarte = new AufgabeKarte(karte);
    kontoKarte->setObjectName(QStringLiteral("befr-c3-konto"));
    a.inhalt << kontoKarte;
    if (ok && !inhaber)
        a.inhalt << befrInhaberFrage(s, true);

    QPointer<BefreiungAntragScreen> self(&s);
    if (ok)
        a.knoepfe << s.knopf(QStringLiteral("befr-c3-ja"), t.befrC3Ja(), [self] {
            if (self)
                self->steuerung().c3Ja(self->inhaberName()->text());
        });
    a.knoepfe << s.knopf(
        QStringLiteral("befr-c3-anderes"), t.befrC3Anderes(),
        [self] {
            if (self)
                self->steuerung().c3AnderesOeffnen();
        },
        !ok);
    return a;
}

BefreiungAnsicht befrC3bAnsicht(BefreiungAntragScreen& s, bool akteHatKonto)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    BefreiungAnsicht a;
    a.oben = khKopf(t, s, "3");
    a.titel = t.befrC3bFrage(s.kasseKurz());
    a.nummer = 3;
    const BefreiungIbanLage l = st.ibanLage(s.iban()->text());

    if (!akteHatKonto)
        a.inhalt << new AufgabeLeise(t.befrC3bKeinKonto());
    QWidget* feld = s.feld(s.iban(), QStringLiteral("DE00 0000 0000 0000 0000 00"), t.befrIbanLabel());
    // The field's 16 pixels, in semi-bold and spaced out.
    QFont schrift = s.iban()->font();
    schrift.setWeight(QFont::DemiBold);
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    s.iban()->setFont(schrift);
    s.iban()->setEnabled(!st.sendet());
    auto* zaehler = new AufgabeLeise(t.befrIbanZeichen(QString::number(l.zeichen), QString::number(l.laenge)));
    zaehler->setObjectName(QStringLiteral("befr-iban-zeichen"));
    a.inhalt << khSpalte({feld, zaehler}, 6);

    if (l.falsch) {
        a.inhalt << khFehlerZeile(f, t.befrIbanFalsch(), QStringLiteral("befr-iban-falsch"));
    } else if (l.richtig) {
        a.inhalt << khHaken(f, t.befrIbanRichtig(), t.befrIbanRichtigText(), QStringLiteral("befr-iban-richtig"));
        if (l.auskunft && l.auskunft->bankName)
            a.inhalt << khHaken(f, *l.auskunft->bankName,
                                l.auskunft->bic ? QStringLiteral("BIC ") + *l.auskunft->bic : t.befrBankGefundenText(),
                                QStringLiteral("befr-iban-bank"));
        if (l.auskunft && l.auskunft->hinweis == QStringLiteral("bank_geloescht"))
            a.inhalt << khWarnung(f, t.befrBankGeloescht(), QStringLiteral("befr-bank-geloescht"));
        else if (l.bankNameNoetig && !l.ausland)
            a.inhalt << khWarnung(f, t.befrBankUnbekannt(), QStringLiteral("befr-bank-unbekannt"));
        if (l.bankNameNoetig) {
            auto* hinweis = new AufgabeLeise(l.ausland ? t.befrAusland() : t.befrBankNameUnbekannt());
            hinweis->setObjectName(QStringLiteral("befr-bankname-hinweis"));
            a.inhalt << hinweis << s.textFeld(s.bankName(), t.befrBankName());
            s.bankName()->setEnabled(!st.sendet());
        }
    }
    a.inhalt << befrInhaberFrage(s, false);

    QPointer<BefreiungAntragScreen> self(&s);
    const bool bankNoetig = l.bankNameNoetig;
    AufgabeKnopf* weiter = s.knopf(QStringLiteral("befr-c3b-weiter"), t.continueLabel(),
                                   l.richtig ? std::function<void()>([self, bankNoetig] {
                                       if (self)
                                           self->steuerung().c3bSenden(self->iban()->text(), self->bankName()->text(),
                                                                       self->inhaberName()->text(), bankNoetig);
                                   })
                                             : std::function<void()>{});
    weiter->setEnabled(l.richtig);
    a.knoepfe << weiter;
    return a;
}

BefreiungAnsicht befrC3(BefreiungAntragScreen& s)
{
    const BefreiungAntrag* antrag = s.steuerung().b();
    const BefreiungKonto konto = antrag ? antrag->vorbelegt.konto : BefreiungKonto{};
    if (konto.vorhanden && !s.steuerung().c3Anderes())
        return befrC3Ansicht(s, konto);
    return befrC3bAnsicht(s, konto.vorhanden);
}

// ---- household -------------------------------------------------------------------------------------

QString khPersonIcon(const QString& rolle)
{
    return rolle == QLatin1String("kind") ? QStringLiteral("child_care") : QStringLiteral("favorite_border");
}

QString khRolle(const AppLocalizations& t, const QString& rolle)
{
    return rolle == QLatin1String("partner") ? t.befrRollePartner() : t.befrRolleKind();
}

QWidget* befrPersonKarte(BefreiungAntragScreen& s, int index)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const QList<BefreiungPersonFelder>& felder = s.haushaltFelder();
    const BefreiungPersonFelder& p = felder.at(index);
    const QString key = QStringLiteral("befr-person-") + QString::number(index);
    QString titel = t.befrRollePartner();
    if (p.rolle == QLatin1String("kind")) {
        int nummer = 0;
        for (int i = 0; i <= index; ++i)
            if (felder.at(i).rolle == QLatin1String("kind"))
                ++nummer;
        titel = t.befrRolleKind() + QLatin1Char(' ') + QString::number(nummer);
    }
    QPointer<BefreiungAntragScreen> self(&s);
    auto* kopf = new QWidget;
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(12);
    kl->addWidget(new AufgabeSymbol(khPersonIcon(p.rolle), {}, {}, 38), 0, Qt::AlignVCenter);
    QLabel* titelLabel = Typo::festeZeile(nullptr, {17, QFont::Bold, f.text}, {.text = titel, .durchlassen = false});
    titelLabel->setObjectName(key + QStringLiteral("-titel"));
    kl->addWidget(titelLabel, 1);
    auto* entfernen = new AufgabeLink(
        t.befrEntfernen(), s.steuerung().sendet() ? std::function<void()>{} : [self, index] {
            if (self)
                self->personEntfernen(index);
        });
    entfernen->setObjectName(key + QStringLiteral("-entfernen"));
    entfernen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kl->addWidget(entfernen, 0, Qt::AlignVCenter);

    p.vorname->setObjectName(key + QStringLiteral("-vorname"));
    p.nachname->setObjectName(key + QStringLiteral("-nachname"));
    p.kasse->setObjectName(key + QStringLiteral("-kasse"));
    auto* namen = new QWidget;
    auto* nl = new QHBoxLayout(namen);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(12);
    nl->addWidget(s.textFeld(p.vorname, t.firstNameLabel()), 1);
    nl->addWidget(s.textFeld(p.nachname, t.lastNameLabel()), 1);
    QWidget* geburt = s.datumFeld(key + QStringLiteral("-geburt"), t.wizardStufe1bGeburtsdatumLabel(), p.geburtsdatum,
                                  [self, index](QDate d) {
                                      if (self)
                                          self->personGeburtSetzen(index, d);
                                  });
    QWidget* kasse = s.textFeld(p.kasse, t.befrKasseLabel() + QLatin1Char(' ') + t.aufgFreiwillig());
    for (QLineEdit* e : {p.vorname, p.nachname, p.kasse})
        e->setEnabled(!s.steuerung().sendet());
    auto* karte = new AufgabeKarte({kopf, namen, geburt, kasse});
    karte->setObjectName(key);
    return karte;
}

QWidget* befrVorjahrKarte(BefreiungAntragScreen& s, const BefreiungHaushalt& h)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    QList<QWidget*> teile{new AufgabeLeise(t.befrC4Vorjahr())};
    if (h.allein || h.personen.isEmpty()) {
        teile << Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text},
                                  {.text = t.befrC4VorjahrAllein(), .durchlassen = false});
    } else {
        for (const BefreiungHaushaltPerson& p : h.personen) {
            QStringList zweite{khRolle(t, p.rolle)};
            if (p.geburtsdatum)
                zweite << p.geburtsdatum->toString(QStringLiteral("dd.MM.yyyy"));
            if (!p.kasse.isEmpty())
                zweite << p.kasse;
            const QString name = (p.vorname + QLatin1Char(' ') + p.nachname).trimmed();
            teile << khZeile(
                khIcon(khPersonIcon(p.rolle), 24, f.rosa),
                khSpalte({Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = name, .durchlassen = false}),
                          new AufgabeLeise(zweite.join(QStringLiteral(" · ")))},
                         2));
        }
    }
    auto* karte = new AufgabeKarte(teile);
    karte->setObjectName(QStringLiteral("befr-c4-vorjahr"));
    return karte;
}

BefreiungAnsicht befrC4Ansicht(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const BefreiungAntrag* antrag = st.b();
    const std::optional<BefreiungHaushalt> vorjahr = antrag ? antrag->vorbelegt.haushaltVorjahr : std::nullopt;
    BefreiungAnsicht a;
    a.oben = khKopf(t, s, "4");
    a.titel = t.befrC4Frage();
    a.nummer = 4;
    QPointer<BefreiungAntragScreen> self(&s);

    if (vorjahr && !st.c4Bearbeiten()) {
        a.inhalt << befrVorjahrKarte(s, *vorjahr);
        a.inhalt << Typo::festeZeile(
            nullptr, {17, QFont::Bold, f.text},
            {.text = t.befrC4WieVorjahr(), .ausrichtung = Qt::AlignCenter, .durchlassen = false});
        a.knoepfe << s.knopf(QStringLiteral("befr-c4-wie-vorjahr"), t.befrC4WieVorjahrJa(), [self] {
            if (self)
                self->steuerung().c4WieVorjahr();
        });
        const QList<BefreiungHaushaltPerson> personen = vorjahr->personen;
        a.knoepfe << s.knopf(
            QStringLiteral("befr-c4-geaendert"), t.befrC4WieVorjahrNein(),
            [self, personen] {
                if (!self)
                    return;
                self->steuerung().setFehlerAnzeige(std::nullopt);
                self->steuerung().c4Starten(personen);
            },
            false);
        return a;
    }

    a.inhalt << new AufgabeLeise(t.befrC4Text());
    const QList<BefreiungPersonFelder>& felder = s.haushaltFelder();
    int partner = 0;
    int kinder = 0;
    for (int i = 0; i < felder.size(); ++i) {
        a.inhalt << befrPersonKarte(s, i);
        if (felder.at(i).rolle == QLatin1String("partner"))
            ++partner;
        else if (felder.at(i).rolle == QLatin1String("kind"))
            ++kinder;
    }
    auto hinzu = [self](const char* rolle) {
        return [self, rolle] {
            if (self)
                self->personHinzufuegen(QString::fromLatin1(rolle));
        };
    };
    if (partner < st.partnerPlatz())
        a.inhalt << s.knopf(QStringLiteral("befr-c4-partner"), QStringLiteral("+  ") + t.befrC4PartnerPlus(),
                            hinzu("partner"), false);
    const QString raum = QString::number(st.kinderPlatz());
    if (kinder < st.kinderPlatz()) {
        a.inhalt << s.knopf(QStringLiteral("befr-c4-kind"), QStringLiteral("+  ") + t.befrC4KindPlus(raum),
                            hinzu("kind"), false);
    } else {
        auto* grenze = new AufgabeLeise(t.befrC4KinderGrenze(raum), true);
        grenze->setObjectName(QStringLiteral("befr-c4-kinder-grenze"));
        a.inhalt << grenze;
    }

    const bool mitPersonen = !felder.isEmpty();
    AufgabeKnopf* weiter = s.knopf(QStringLiteral("befr-c4-weiter"), t.continueLabel(),
                                   mitPersonen ? std::function<void()>([self] {
                                       if (self)
                                           self->steuerung().c4Senden(self->haushaltPersonen());
                                   })
                                               : std::function<void()>{});
    weiter->setEnabled(mitPersonen);
    a.knoepfe << weiter;
    a.knoepfe << s.knopf(
        QStringLiteral("befr-c4-allein"), t.befrC4Allein(),
        [self] {
            if (self)
                self->steuerung().c4Allein();
        },
        false);
    return a;
}

} // namespace

void BefreiungAntragScreen::kontoHaushaltEintragen()
{
    ansichtSetzen(QStringLiteral("f3_konto"), befrC3);
    ansichtSetzen(QStringLiteral("f4_haushalt"), befrC4Ansicht);
}

} // namespace norvana
