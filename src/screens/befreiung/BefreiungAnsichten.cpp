#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Standbild.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

// Every letter a capital, as the card prints the number.
class BefrGrossValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int&) const override
    {
        eingabe = eingabe.toUpper();
        return Acceptable;
    }
};

QLabel* befrIcon(const QString& name, double pixel, const QColor& farbe)
{
    auto* l = new QLabel(name);
    l->setFont(MaterialIcons::schrift(pixel));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

QWidget* befrSpalte(const QList<QWidget*>& teile, int abstand = 4)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    for (QWidget* t : teile)
        l->addWidget(t);
    return w;
}

// One row of fields, each with its share of the width.
QWidget* befrReihe(const QList<std::pair<QWidget*, int>>& teile)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    for (const auto& [t, anteil] : teile)
        l->addWidget(t, anteil);
    return w;
}

// ---- answers that run past the tap ---------------------------------------------------------

void befrAntworten(QPointer<BefreiungAntragScreen> s, const QString& antwort, std::optional<int> monat)
{
    if (s)
        s->steuerung().antwort(antwort, monat);
}

void befrC1Weiter(QPointer<BefreiungAntragScreen> s)
{
    if (!s)
        return;
    BefreiungPersonEingaben eingaben;
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder())
        eingaben.*f.eingabe = s->personFeld(QString::fromLatin1(f.name))->text();
    eingaben.geburt = s->personGeburt();
    s->steuerung().c1Senden(eingaben);
}

// ---- opening question ------------------------------------------------------------------------

BefreiungAnsicht befrB1(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const BefreiungAntrag* antrag = st.b();
    BefreiungAnsicht a;
    a.oben = t.befrKopfFrage();
    a.titel = t.befrB1Frage(s.jahr());
    if (antrag && antrag->brief && antrag->brief->datum) {
        auto* zeile = new AufgabeZeile(
            QStringLiteral("local_hospital"),
            befrSpalte({Typo::festeZeile(nullptr, {15, QFont::DemiBold, f.text},
                                         {.text = t.befrB1Brief(antrag->kasseName(), antrag->brief->datum->toString(
                                                                                         QStringLiteral("dd.MM.yyyy"))),
                                          .durchlassen = false}),
                        new AufgabeLeise(t.befrB1BriefAkte())}));
        auto* karte = new AufgabeKarte({zeile});
        karte->setObjectName(QStringLiteral("befr-b1-brief"));
        a.inhalt << karte;
    }
    auto* info =
        new AufgabeZeile(QStringLiteral("info"),
                         Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                          {.text = t.befrB1Info(s.jahr(), s.kasseKurz()), .durchlassen = false}),
                         &AufgabeFarben::blau, &AufgabeFarben::karte);
    auto* infoKarte = new AufgabeFlaeche(info, false, {}, &AufgabeFarben::grauFlaeche);
    infoKarte->setContentsMargins(16, 14, 16, 14);
    infoKarte->setObjectName(QStringLiteral("befr-b1-info"));
    a.inhalt << infoKarte;

    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-b1-ja"), t.befrB1Ja(), [self] {
        if (self)
            self->steuerung().setB2Offen(true);
    });
    a.knoepfe << s.knopf(
        QStringLiteral("befr-b1-nein"), t.befrB1Nein(), [self] { befrAntworten(self, QStringLiteral("nein"), std::nullopt); },
        false);
    auto* spaeter = new AufgabeLink(t.later(), st.sendet() ? std::function<void()>{} : [self] {
        befrAntworten(self, QStringLiteral("spaeter"), std::nullopt);
    });
    spaeter->setObjectName(QStringLiteral("befr-b1-spaeter"));
    a.knoepfe << spaeter;
    return a;
}

QString befrMonatKurz(const AppLocalizations& t, int monat)
{
    switch (monat) {
    case 1: return t.monthJan();
    case 2: return t.monthFeb();
    case 3: return t.monthMar();
    case 4: return t.monthApr();
    case 5: return t.monthMay();
    case 6: return t.monthJun();
    case 7: return t.monthJul();
    case 8: return t.monthAug();
    case 9: return t.monthSep();
    case 10: return t.monthOct();
    case 11: return t.monthNov();
    default: return t.monthDec();
    }
}

BefreiungAnsicht befrB2(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    BefreiungSteuerung& st = s.steuerung();
    BefreiungAnsicht a;
    a.oben = t.befrKarteTitel(s.jahr());
    a.titel = t.befrB2Frage();
    a.gruen = true;
    QPointer<BefreiungAntragScreen> self(&s);
    auto waehlen = [self](int m) {
        return [self, m] {
            if (self)
                self->steuerung().setB2Monat(m);
        };
    };
    QList<QWidget*> chips;
    for (int m : st.b2Monate())
        chips << s.chip(st.b2Monat() == m, QStringLiteral("befr-monat-%1").arg(m), waehlen(m), befrMonatKurz(t, m));
    a.inhalt << s.raster(chips);
    a.inhalt << s.chip(st.b2Monat() == 0, QStringLiteral("befr-monat-0"), waehlen(0), t.befrWeissNicht());
    a.inhalt << s.fotoFeld(QStringLiteral("frage"), t.befrB2Foto(s.kasseKurz()));
    const std::optional<int> monat = st.b2Monat();
    AufgabeKnopf* senden = s.knopf(QStringLiteral("befr-b2-senden"), t.sendenLabel(),
                                   monat ? std::function<void()>([self, monat] {
                                       befrAntworten(self, QStringLiteral("ja"), monat);
                                   })
                                         : std::function<void()>{});
    senden->setEnabled(monat.has_value());
    a.knoepfe << senden;
    return a;
}

// ---- end and waiting views ---------------------------------------------------------------------

BefreiungAnsicht befrEndeMit(BefreiungAntragScreen& s, const QString& titel, const std::optional<QString>& oben,
                             const QString& icon, AufgabeTon farbe, AufgabeTon flaeche, const std::optional<QString>& text)
{
    return s.ende(titel, oben, icon.isEmpty() ? nullptr : new AufgabeAbzeichen(icon, farbe, flaeche), text);
}

BefreiungAnsicht befrGestellt(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKarteTitel(s.jahr());
    a.titel = t.aufgDanke();
    a.gruen = true;
    a.bild = new AufgabeAbzeichen(QStringLiteral("favorite"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    auto* band = new AufgabeOkBand(t.befrGestelltText(s.jahr()));
    band->setObjectName(QStringLiteral("befr-gestellt"));
    a.inhalt << band;
    a.knoepfe << s.schliessenKnopf();
    return a;
}

// ---- applicant -----------------------------------------------------------------------------------

QCoro::Task<> befrDatumWaehlen(QPointer<BefreiungAntragScreen> s, std::optional<QDate> wert,
                               std::function<void(QDate)> gewaehlt)
{
    const BefreiungDatumsRahmen r = befreiungDatumsRahmen(wert);
    auto t = Plattform::hole<Datumswahl>().waehlen(s, r.anfang, r.erster, r.letzter);
    const std::optional<QDate> tag = co_await t;
    if (s && tag)
        gewaehlt(*tag);
}

QWidget* befrDatenZeile(const AufgabeFarben& f, const QString& icon, const QList<QWidget*>& inhalt)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(befrIcon(icon, 22, f.rosa), 0, Qt::AlignTop);
    l->addWidget(befrSpalte(inhalt, 2), 1);
    return w;
}

BefreiungAnsicht befrC1(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const BefreiungPerson p = st.person();
    BefreiungAnsicht a;
    a.oben = t.befrKopfSchritt(s.kasseKurz(), QStringLiteral("1"), QStringLiteral("6"));
    a.titel = t.befrC1Frage();
    a.nummer = 1;
    QPointer<BefreiungAntragScreen> self(&s);
    const bool fehlt = st.c1Fehlt();
    if (!st.c1Bearbeiten() && !fehlt) {
        auto leise = [&](const QString& text) {
            return Typo::festeZeile(nullptr, {13, QFont::Normal, f.textLeise}, {.text = text, .durchlassen = false});
        };
        auto wert = [&](const std::optional<QString>& text) {
            return Typo::festeZeile(nullptr, {16, QFont::Normal, f.text},
                                    {.text = text.value_or(QString()), .durchlassen = false});
        };
        auto* karte = new AufgabeKarte(
            {befrDatenZeile(
                 f, QStringLiteral("person"),
                 {Typo::festeZeile(nullptr, {17, QFont::Bold, f.text}, {.text = p.name(), .durchlassen = false})}),
             befrDatenZeile(f, QStringLiteral("home"), {wert(p.anschrift())}),
             befrDatenZeile(
                 f, QStringLiteral("cake"),
                 {wert(p.geburtsdatum ? p.geburtsdatum->toString(QStringLiteral("dd.MM.yyyy")) : QString())}),
             befrDatenZeile(f, QStringLiteral("phone"), {leise(t.befrTelefon()), wert(p.telefon)}),
             befrDatenZeile(f, QStringLiteral("badge"),
                            {leise(t.versichertennummerLabel()), wert(p.versichertennummer)})});
        karte->setObjectName(QStringLiteral("befr-c1-daten"));
        a.inhalt << karte << new AufgabeLeise(t.befrC1AusAkte(), true);
        a.knoepfe << s.knopf(QStringLiteral("befr-c1-ja"), t.befrC1Ja(), [self] {
            if (self)
                self->steuerung().c1Bestaetigen();
        });
        a.knoepfe << s.knopf(
            QStringLiteral("befr-c1-falsch"), t.befrC1Falsch(),
            [self] {
                if (self)
                    self->steuerung().c1Oeffnen(true);
            },
            false);
        return a;
    }

    a.inhalt << new AufgabeLeise(fehlt ? t.befrC1Fehlt() : t.befrC1Aendern());
    if (fehlt) {
        auto* warnung = new QWidget;
        auto* wl = new QHBoxLayout(warnung);
        wl->setContentsMargins(14, 10, 14, 10);
        wl->addWidget(befrIcon(QStringLiteral("error"), 20, f.orange), 0, Qt::AlignTop);
        wl->addWidget(Typo::festeZeile(nullptr, {15, QFont::DemiBold, f.orange},
                                       {.text = t.befrFehlt() + QStringLiteral(": ")
                                                + st.c1FehltNamen(t).join(QStringLiteral(" · ")),
                                        .durchlassen = false}),
                      1);
        auto* band = new AufgabeFlaeche(warnung, false, {}, &AufgabeFarben::orangeFlaeche, 16);
        band->setObjectName(QStringLiteral("befr-c1-fehlt"));
        a.inhalt << band;
    }
    auto feld = [&s](const QString& name, const QString& label, bool gross = false, const QString& hint = {},
                     bool ziffern = false) {
        return s.textFeld(s.personFeld(name), label, gross, hint, ziffern);
    };
    a.inhalt << befrReihe({{feld(QStringLiteral("vorname"), t.firstNameLabel()), 1},
                           {feld(QStringLiteral("nachname"), t.lastNameLabel()), 1}});
    a.inhalt << befrReihe({{feld(QStringLiteral("strasse"), t.wizardStufe1eStrasseLabel()), 3},
                           {feld(QStringLiteral("hausnummer"), t.wizardStufe1eHausnummerLabel()), 2}});
    a.inhalt << befrReihe({{feld(QStringLiteral("plz"), t.wizardStufe1ePlzLabel(), false, {}, true), 2},
                           {feld(QStringLiteral("ort"), t.wizardStufe1eOrtLabel()), 3}});
    a.inhalt << s.datumFeld(QStringLiteral("befr-c1-geburt"), t.wizardStufe1bGeburtsdatumLabel(), s.personGeburt(),
                            [self](QDate d) {
                                if (self) {
                                    self->setPersonGeburt(d);
                                    self->aktualisieren();
                                }
                            });
    a.inhalt << feld(QStringLiteral("versichertennummer"), t.versichertennummerLabel(), true,
                     t.befrVersichertennummerHinweis());
    a.inhalt << new AufgabeLeise(t.befrTelefonHinweis());
    auto* kontakt = new KontaktBestaetigung(s.dienst().kontaktSteuerung([self] {
        if (self)
            self->steuerung().neuLaden();
    }));
    a.inhalt << kontakt;
    a.knoepfe << s.knopf(QStringLiteral("befr-c1-weiter"), t.continueLabel(), [self] { befrC1Weiter(self); });
    return a;
}

// ---- family status -------------------------------------------------------------------------------

BefreiungAnsicht befrC2(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const bool deutsch = t.localeName().startsWith(QLatin1String("de"));
    BefreiungAnsicht a;
    a.oben = t.befrKopfSchritt(s.kasseKurz(), QStringLiteral("2"), QStringLiteral("6"));
    a.nummer = 2;
    QPointer<BefreiungAntragScreen> self(&s);
    auto deutschesWort = [](const QString& code) {
        return QStringLiteral("„") + BefreiungFamilienstand::deutsch(code).value_or(code) + QStringLiteral("“");
    };
    if (!st.c2Liste()) {
        const QString akte = *st.c2Akte();
        a.titel = t.befrC2Frage();
        QList<QWidget*> teile{new AufgabeLeise(t.befrC2InAkte()),
                              Typo::festeZeile(nullptr, {21, QFont::ExtraBold, f.text},
                                               {.text = familienstandText(t, akte), .durchlassen = false})};
        if (!deutsch)
            teile << new AufgabeLeise(deutschesWort(akte));
        auto* karte = new AufgabeKarte(teile);
        karte->setObjectName(QStringLiteral("befr-c2-akte"));
        a.inhalt << karte << new AufgabeLeise(t.befrC2Hinweis(), true);
        a.knoepfe << s.knopf(QStringLiteral("befr-c2-ja"), t.befrC2Ja(), [self] {
            if (self)
                self->steuerung().c2Bestaetigen();
        });
        a.knoepfe << s.knopf(
            QStringLiteral("befr-c2-geaendert"), t.befrC2Geaendert(),
            [self] {
                if (self)
                    self->steuerung().c2Aendern();
            },
            false);
        return a;
    }

    a.titel = t.befrC2FrageNeu();
    const std::optional<QString>& wahl = st.familienstandWahl();
    for (const QString& code : BefreiungFamilienstand::codes()) {
        const bool gewaehlt = wahl == code;
        QList<QWidget*> texte{Typo::festeZeile(nullptr, {17, QFont::Bold, f.text},
                                               {.text = familienstandText(t, code), .durchlassen = false})};
        if (!deutsch)
            texte << new AufgabeLeise(BefreiungFamilienstand::deutsch(code).value_or(code));
        auto* inhalt = new QWidget;
        auto* l = new QHBoxLayout(inhalt);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(14);
        l->addWidget(befrIcon(gewaehlt ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 26,
                              gewaehlt ? f.rosa : f.textLeise));
        l->addWidget(befrSpalte(texte, 2), 1);
        auto* flaeche = new AufgabeFlaeche(inhalt, gewaehlt, st.sendet() ? std::function<void()>{} : [self, code] {
            if (self)
                self->steuerung().c2Waehlen(code);
        }, {}, 20);
        flaeche->setObjectName(QStringLiteral("befr-c2-") + code);
        a.inhalt << flaeche;
    }
    if (BefreiungFamilienstand::mitSeit(wahl))
        a.inhalt << s.datumFeld(QStringLiteral("befr-c2-seit"), t.befrC2Seit(), st.familienstandSeit(), [self](QDate d) {
            if (self)
                self->steuerung().c2SeitSetzen(d);
        });
    a.inhalt << new AufgabeLeise(t.befrC2Hinweis(), true);
    AufgabeKnopf* weiter = s.knopf(QStringLiteral("befr-c2-weiter"), t.continueLabel(),
                                   wahl ? std::function<void()>([self] {
                                       if (self)
                                           self->steuerung().c2Senden();
                                   })
                                        : std::function<void()>{});
    weiter->setEnabled(wahl.has_value());
    a.knoepfe << weiter;
    return a;
}

} // namespace

// ---- building blocks ---------------------------------------------------------------------------------

QWidget* BefreiungAntragScreen::textFeld(QLineEdit* eingabe, const QString& label, bool gross, const QString& hint,
                                         bool ziffern)
{
    if (ziffern) {
        if (!qobject_cast<const QRegularExpressionValidator*>(eingabe->validator()))
            eingabe->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eingabe));
        eingabe->setInputMethodHints(Qt::ImhDigitsOnly);
    } else if (gross) {
        if (!eingabe->validator())
            eingabe->setValidator(new BefrGrossValidator(eingabe));
        eingabe->setInputMethodHints(Qt::ImhUppercaseOnly);
    }
    QWidget* w = feld(eingabe, hint, label);
    eingabe->setEnabled(true);
    return w;
}

QWidget* BefreiungAntragScreen::datumFeld(const QString& key, const QString& label, const std::optional<QDate>& wert,
                                          std::function<void(QDate)> gewaehlt)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AufgabeFarben& f = AufgabeFarben::von(this);
    auto* inhalt = new QWidget;
    auto* l = new QHBoxLayout(inhalt);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(14);
    l->addWidget(befrIcon(QStringLiteral("calendar_today"), 22, f.rosa));
    QLabel* tag = wert ? Typo::festeZeile(nullptr, {17, QFont::Bold, f.text},
                                          {.text = wert->toString(QStringLiteral("dd.MM.yyyy")), .durchlassen = false})
                       : Typo::festeZeile(nullptr, {17, QFont::Bold, f.textLeise},
                                          {.text = t.befrDatumWaehlen(), .durchlassen = false});
    tag->setObjectName(key + QStringLiteral("-wert"));
    l->addWidget(
        befrSpalte(
            {Typo::festeZeile(nullptr, {13, QFont::Normal, f.textLeise}, {.text = label, .durchlassen = false}), tag},
            2),
        1);
    QPointer<BefreiungAntragScreen> self(this);
    // A set colour draws no shadow, so the surface is not inset by the
    // shadow's room: it lines up with the text fields above and below.
    auto* flaeche = new AufgabeFlaeche(
        inhalt, false,
        m_s->sendet() ? std::function<void()>{} : [self, wert, gewaehlt] { befrDatumWaehlen(self, wert, gewaehlt); },
        &AufgabeFarben::karte, 20);
    flaeche->setObjectName(key);
    // Its labels are painted: a screen reader reads the field's label and its date.
    flaeche->setAccessibleName(label + QStringLiteral(", ")
                               + (wert ? wert->toString(QStringLiteral("dd.MM.yyyy")) : t.befrDatumWaehlen()));
    return flaeche;
}

AufgabeFlaeche* BefreiungAntragScreen::chip(bool gewaehlt, const QString& key, std::function<void()> aktion,
                                            const QString& label)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QLabel* text =
        Typo::festeZeile(nullptr, {16, gewaehlt ? QFont::ExtraBold : QFont::DemiBold, gewaehlt ? f.rosaText : f.text},
                         {.text = label, .ausrichtung = Qt::AlignCenter, .durchlassen = false});
    text->setContentsMargins(12, 14, 12, 14);
    auto* c = new AufgabeFlaeche(text, gewaehlt, m_s->sendet() ? std::function<void()>{} : std::move(aktion), {}, 16);
    c->setObjectName(key);
    return c;
}

QWidget* BefreiungAntragScreen::raster(const QList<QWidget*>& kinder, int spalten, int abstand)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(abstand);
    for (int i = 0; i < spalten; ++i)
        g->setColumnStretch(i, 1);
    for (int i = 0; i < kinder.size(); ++i)
        g->addWidget(kinder.at(i), i / spalten, i % spalten);
    return w;
}

QWidget* BefreiungAntragScreen::wahlKarte(const QString& key, const QString& icon, const QString& titel,
                                          const QString& zweite, QWidget* rechts, QWidget* unten, bool gewaehlt,
                                          std::function<void()> tippen)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    const bool aus = m_s->sendet();
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 14, 16, 14);
    spalte->setSpacing(16);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(14);
    reihe->addWidget(new AufgabeSymbol(icon, {}, {}, 46), 0, Qt::AlignVCenter);
    QList<QWidget*> texte{Typo::festeZeile(nullptr, {17, QFont::Bold, f.text}, {.text = titel, .durchlassen = false})};
    if (!zweite.isEmpty())
        texte << new AufgabeLeise(zweite);
    reihe->addWidget(befrSpalte(texte, 2), 1);
    reihe->addWidget(rechts ? rechts : befrIcon(QStringLiteral("chevron_right"), 28, f.textLeise), 0, Qt::AlignVCenter);
    spalte->addLayout(reihe);
    if (unten)
        spalte->addWidget(unten);
    auto* karte = new AufgabeFlaeche(inhalt, gewaehlt, aus ? std::function<void()>{} : std::move(tippen), {}, 24);
    karte->setObjectName(key);
    auto* deckkraft = new QGraphicsOpacityEffect(karte);
    deckkraft->setOpacity(aus ? 0.55 : 1.0);
    karte->setGraphicsEffect(deckkraft);
    return karte;
}

std::optional<int> BefreiungAntragScreen::seiten() const
{
    const BefreiungAntrag* antrag = m_s->b();
    if (!antrag)
        return std::nullopt;
    if (antrag->formular && antrag->formular->seiten)
        return int(*antrag->formular->seiten);
    if (antrag->pdf.seitenGesamt)
        return int(*antrag->pdf.seitenGesamt);
    return std::nullopt;
}

QString BefreiungAntragScreen::kasseName() const
{
    const BefreiungAntrag* antrag = m_s->b();
    return antrag ? antrag->kasseName() : QString();
}

QWidget* BefreiungAntragScreen::fotoFeld(const QString& schritt, const QString& titel)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AufgabeFarben& f = AufgabeFarben::von(this);
    const bool gesendet = m_s->fotosGesendet().contains(schritt);
    QPointer<BefreiungAntragScreen> self(this);
    auto* feld = new AufgabeFotoFeld(titel, t.aufgFreiwillig(), [self, schritt] {
        if (self)
            self->fotoNehmen(schritt);
    }, gesendet ? std::optional<QString>(t.aufgFotoOk()) : std::nullopt, m_s->fotoLaeuft() == schritt);
    feld->setObjectName(QStringLiteral("befr-foto-") + schritt);
    QList<QWidget*> teile{feld};
    if (m_s->fotosFehler().contains(schritt)) {
        QLabel* fehler = Typo::festeZeile(nullptr, {14, QFont::DemiBold, f.rot},
                                          {.text = m_s->fotoFehler(schritt, t), .durchlassen = false});
        fehler->setObjectName(QStringLiteral("befr-foto-fehler-") + schritt);
        teile << fehler;
    }
    return befrSpalte(teile, 6);
}

void BefreiungAntragScreen::fotoNehmen(const QString& schritt)
{
    QPointer<BefreiungAntragScreen> self(this);
    m_s->foto(schritt, [self]() -> QCoro::Task<std::optional<QString>> {
        return Plattform::hole<Standbild>().aufnehmen(self, 85);
    });
}

void BefreiungAntragScreen::spaeterFreigeben(QList<std::function<void()>> aktionen)
{
    // After the views that used them are gone.
    QTimer::singleShot(0, this, [aktionen = std::move(aktionen)] {
        for (const auto& a : aktionen)
            if (a)
                a();
    });
}

void BefreiungAntragScreen::ansichtenEintragen()
{
    ansichtSetzen(QStringLiteral("b1"), befrB1);
    ansichtSetzen(QStringLiteral("b2"), befrB2);
    ansichtSetzen(QStringLiteral("f1_person"), befrC1);
    ansichtSetzen(QStringLiteral("f2_familienstand"), befrC2);
    kontoHaushaltEintragen();
    einnahmenEintragen();
    unterschriftEintragen();
    druckEintragen();
    ansichtSetzen(QStringLiteral("abgebrochen"),
                  [](BefreiungAntragScreen& s) { return s.ende(AppLocalizations::get(&s).befrAbgebrochen()); });
    ansichtSetzen(QStringLiteral("gestellt"), befrGestellt);
    ansichtSetzen(QStringLiteral("ohne_formular"), [](BefreiungAntragScreen& s) {
        const AppLocalizations& t = AppLocalizations::get(&s);
        return befrEndeMit(s, t.aufgDanke(), std::nullopt, QStringLiteral("favorite"), &AufgabeFarben::rosa,
                           &AufgabeFarben::rosaFlaeche, t.befrOhneFormularText(s.kasseKurz()));
    });
    ansichtSetzen(QStringLiteral("fertig"), [](BefreiungAntragScreen& s) {
        const AppLocalizations& t = AppLocalizations::get(&s);
        return befrEndeMit(s, t.befrFertigTitel(), std::nullopt, QStringLiteral("check"), &AufgabeFarben::gruen,
                           &AufgabeFarben::gruenFlaeche, t.befrFertigText(s.kasseKurz()));
    });
    ansichtSetzen(QStringLiteral("wartet"), [](BefreiungAntragScreen& s) {
        const AppLocalizations& t = AppLocalizations::get(&s);
        return befrEndeMit(s, t.befrWartetEinnahmenTitel(), t.befrKopfAntrag(s.kasseKurz()),
                           QStringLiteral("hourglass_empty"), &AufgabeFarben::orange, &AufgabeFarben::orangeFlaeche,
                           t.befrWartetEinnahmenText());
    });
    ansichtSetzen(QStringLiteral("d2_druck_wartet"), [](BefreiungAntragScreen& s) {
        const AppLocalizations& t = AppLocalizations::get(&s);
        return befrEndeMit(s, t.befrD2Titel(), t.befrKopfDruck(s.kasseKurz()), QStringLiteral("print"),
                           &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche, t.befrD2Text());
    });
}

} // namespace norvana
