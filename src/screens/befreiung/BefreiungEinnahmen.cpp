#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungBetrag.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace norvana {

namespace {

const char* const einQuellen[] = {"jobcenter", "sozialamt", "arbeitsagentur", "krankengeld", "rente", "arbeitgeber"};

QString einReiter(const QString& code)
{
    static const QHash<QString, QString> reiter{{QStringLiteral("jobcenter"), QStringLiteral("Jobcenter")},
                                                {QStringLiteral("sozialamt"), QStringLiteral("Sozialamt")},
                                                {QStringLiteral("arbeitsagentur"), QStringLiteral("Arbeitsagentur")},
                                                {QStringLiteral("krankengeld"), QStringLiteral("Krankenkasse")},
                                                {QStringLiteral("rente"), QStringLiteral("Rentenversicherung")},
                                                {QStringLiteral("arbeitgeber"), QStringLiteral("Arbeitgeber")}};
    return reiter.value(code, code);
}

QString einQuelleText(const AppLocalizations& t, const QString& code)
{
    if (code == QLatin1String("jobcenter"))
        return t.befrQuelleJobcenter();
    if (code == QLatin1String("sozialamt"))
        return t.befrQuelleSozialamt();
    if (code == QLatin1String("arbeitsagentur"))
        return t.befrQuelleArbeitsagentur();
    if (code == QLatin1String("krankengeld"))
        return t.befrQuelleKrankengeld();
    if (code == QLatin1String("rente"))
        return t.befrQuelleRente();
    if (code == QLatin1String("arbeitgeber"))
        return t.befrQuelleArbeitgeber();
    return code;
}

std::optional<QString> einUnklarText(const AppLocalizations& t, const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    if (*code == QLatin1String("bescheid_abgelaufen"))
        return t.befrUnklarBescheidAbgelaufen();
    if (*code == QLatin1String("zeitraum_fehlt"))
        return t.befrUnklarZeitraumFehlt();
    if (*code == QLatin1String("betrag_fehlt"))
        return t.befrUnklarBetragFehlt();
    if (*code == QLatin1String("unlesbar"))
        return t.befrUnklarUnlesbar();
    return std::nullopt;
}

QString einArtText(const AppLocalizations& t, const QString& code)
{
    if (code == QLatin1String("miete"))
        return t.befrArtMiete();
    if (code == QLatin1String("zinsen"))
        return t.befrArtZinsen();
    if (code == QLatin1String("unterhalt"))
        return t.befrArtUnterhalt();
    if (code == QLatin1String("selbstaendig"))
        return t.befrArtSelbstaendig();
    if (code == QLatin1String("rente"))
        return t.befrArtRente();
    if (code == QLatin1String("arbeitslohn"))
        return t.befrArtArbeitslohn();
    if (code == QLatin1String("entgeltersatz"))
        return t.befrArtEntgeltersatz();
    return t.befrArtSonstiges();
}

const QStringList& einArten(bool haushalt)
{
    static const QStringList selbst{QStringLiteral("miete"), QStringLiteral("zinsen"), QStringLiteral("unterhalt"),
                                    QStringLiteral("selbstaendig"), QStringLiteral("sonstiges")};
    static const QStringList andere{QStringLiteral("arbeitslohn"),   QStringLiteral("rente"),
                                    QStringLiteral("entgeltersatz"), QStringLiteral("unterhalt"),
                                    QStringLiteral("selbstaendig"),  QStringLiteral("miete"),
                                    QStringLiteral("zinsen"),        QStringLiteral("sonstiges")};
    return haushalt ? andere : selbst;
}

QString einName(const AppLocalizations& t, const BefreiungHaushaltPerson& p)
{
    const QString name = (p.vorname.trimmed() + QLatin1Char(' ') + p.nachname.trimmed()).trimmed();
    if (!name.isEmpty())
        return name;
    return p.rolle == QLatin1String("partner") ? t.befrRollePartner() : t.befrRolleKind();
}

// One source of the file: green when confirmed, orange when to be checked, muted when the tab is empty.
QWidget* einnahmeZeile(BefreiungAntragScreen& s, const QString& quelle, const BefreiungEinnahme* e)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const QString label = einQuelleText(t, quelle);
    const QString reiter = einReiter(quelle);
    QList<QWidget*> zeilen;
    AufgabeSymbol* symbol = nullptr;
    if (!e) {
        symbol =
            new AufgabeSymbol(QStringLiteral("remove"), &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche, 32);
        zeilen << Typo::festeZeile(nullptr, {15, QFont::DemiBold, f.text}, {.text = label, .durchlassen = false})
               << new AufgabeLeise(t.befrNichtsImReiter(reiter));
    } else {
        const bool ja = e->status == QLatin1String("ja");
        symbol =
            ja ? new AufgabeSymbol(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche, 32)
               : new AufgabeSymbol(QStringLiteral("question_mark"), &AufgabeFarben::orange,
                                   &AufgabeFarben::orangeFlaeche, 32);
        QStringList leise{t.befrReiter(reiter)};
        if (e->von && e->bis)
            leise << t.befrBescheidVonBis(e->von->toString(QStringLiteral("dd.MM.yyyy")),
                                          e->bis->toString(QStringLiteral("dd.MM.yyyy")));
        if (e->betragMonatCent)
            leise << t.befrBetragMonat(befreiungEuro(*e->betragMonatCent));
        QLabel* titel = Typo::festeZeile(nullptr, {15, QFont::Bold, f.text},
                                         {.text = e->titel.value_or(label), .durchlassen = false});
        if (ja) {
            zeilen << titel;
        } else {
            auto* kopf = new QWidget;
            auto* kl = new QHBoxLayout(kopf);
            kl->setContentsMargins(0, 0, 0, 0);
            kl->setSpacing(8);
            kl->addWidget(titel);
            QLabel* pille = Typo::festeZeile(nullptr, {12, QFont::Bold, f.orange},
                                             {.text = t.befrZuPruefen(), .durchlassen = false});
            pille->setObjectName(QStringLiteral("befr-zu-pruefen"));
            pille->setContentsMargins(8, 2, 8, 2);
            pille->setAutoFillBackground(true);
            QPalette p = pille->palette();
            p.setColor(QPalette::Window, f.orangeFlaeche);
            pille->setPalette(p);
            kl->addWidget(pille);
            kl->addStretch(1);
            zeilen << kopf;
        }
        zeilen << new AufgabeLeise(leise.join(QStringLiteral(" · ")));
        if (ja && e->nachweis)
            zeilen << new AufgabeLeise(QStringLiteral("📄 ") + t.befrNachweisBeigelegt());
        if (!ja)
            if (const std::optional<QString> grund = einUnklarText(t, e->unklarGrund))
                zeilen << new AufgabeLeise(*grund);
    }
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(symbol, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    for (QWidget* z : zeilen)
        spalte->addWidget(z);
    l->addLayout(spalte, 1);
    w->setObjectName(QStringLiteral("befr-einnahme-") + quelle);
    return w;
}

QWidget* einJaNein(BefreiungAntragScreen& s, const QString& key, std::optional<bool> wert,
                   std::function<void(bool)> aktion, const QString& ja, const QString& nein)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(s.chip(
                     wert == true, key + QStringLiteral("-ja"), [aktion] { aktion(true); }, ja),
                 1);
    l->addWidget(s.chip(
                     wert == false, key + QStringLiteral("-nein"), [aktion] { aktion(false); }, nein),
                 1);
    return w;
}

int einZeilen(const BefreiungAntragScreen& s)
{
    const BefreiungSteuerung& st = s.steuerung();
    return (st.andereSelbst() == true ? int(s.andereFelder().size()) : 0)
           + (st.andereHaushalt() == true ? int(s.haushaltAndereFelder().size()) : 0);
}

std::optional<int> einVorbelegtePerson(const QList<std::pair<int, BefreiungHaushaltPerson>>& personen)
{
    return personen.size() == 1 ? std::optional<int>(personen.first().first) : std::nullopt;
}

QWidget* einnahmeKarte(BefreiungAntragScreen& s, int index, bool haushalt,
                       const QList<std::pair<int, BefreiungHaushaltPerson>>& personen)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const QList<BefreiungAndereFelder>& liste = haushalt ? s.haushaltAndereFelder() : s.andereFelder();
    const BefreiungAndereFelder& z = liste.at(index);
    const QString key =
        (haushalt ? QStringLiteral("befr-haushalt-") : QStringLiteral("befr-andere-")) + QString::number(index);
    const bool sendet = s.steuerung().sendet();
    QPointer<BefreiungAntragScreen> self(&s);
    auto aendern = [self, haushalt, index](std::function<void(BefreiungAndereFelder&)> a, bool fehlerWeg) {
        return [self, haushalt, index, a, fehlerWeg] {
            if (!self)
                return;
            if (fehlerWeg)
                self->steuerung().setFehlerAnzeige(std::nullopt);
            self->andereZeileAendern(haushalt, index, a);
        };
    };
    QList<QWidget*> teile;
    auto* kopf = new QWidget;
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(
        Typo::festeZeile(nullptr, {16, QFont::Bold, f.text},
                         {.text = haushalt ? t.befrHaushaltWer() : t.befrAndereArtWaehlen(), .durchlassen = false}),
        1);
    if (liste.size() >= 2) {
        auto* weg = new AufgabeLink(
            t.befrEntfernen(), sendet ? std::function<void()>{} : [self, haushalt, index] {
                if (self)
                    self->andereZeileEntfernen(haushalt, index);
            });
        weg->setObjectName(key + QStringLiteral("-entfernen"));
        weg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        kl->addWidget(weg);
    }
    teile << kopf;
    if (haushalt) {
        QList<QWidget*> chips;
        for (const auto& [stelle, p] : personen) {
            const std::optional<BefreiungPersonStelle> wer = s.steuerung().c5Person(stelle);
            chips << s.chip(z.person && z.person == wer, key + QStringLiteral("-person-") + QString::number(stelle),
                            aendern([wer](BefreiungAndereFelder& r) { r.person = wer; }, true), einName(t, p));
        }
        teile << s.raster(chips, 2);
        teile << Typo::festeZeile(nullptr, {16, QFont::Bold, f.text},
                                  {.text = t.befrAndereArtWaehlen(), .durchlassen = false});
    }
    QList<QWidget*> arten;
    for (const QString& code : einArten(haushalt))
        arten << s.chip(z.art == code, key + QLatin1Char('-') + code,
                        aendern([code](BefreiungAndereFelder& r) { r.art = code; }, true), einArtText(t, code));
    teile << s.raster(arten, 2);
    z.text->setObjectName(key + QStringLiteral("-text"));
    teile << s.textFeld(z.text, t.befrAndereBeschreibung());
    z.betrag->setObjectName(key + QStringLiteral("-betrag"));
    static const QRegularExpression erlaubt(QStringLiteral("[0-9.,]*"));
    if (!z.betrag->validator())
        z.betrag->setValidator(new QRegularExpressionValidator(erlaubt, z.betrag));
    z.betrag->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    z.betrag->setEnabled(!z.betragUnbekannt && !sendet);
    z.text->setEnabled(!sendet);
    teile << s.feld(z.betrag, {}, t.befrBetragJahr());
    const bool an = z.betragUnbekannt;
    auto* kasten = new QLabel(an ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
    kasten->setFont(MaterialIcons::schrift(24));
    QPalette kp = kasten->palette();
    kp.setColor(QPalette::WindowText, an ? f.rosa : f.textLeise);
    kasten->setPalette(kp);
    auto* schalter = new QWidget;
    auto* sl = new QHBoxLayout(schalter);
    sl->setContentsMargins(0, 4, 0, 4);
    sl->setSpacing(8);
    sl->addWidget(kasten);
    sl->addWidget(Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                   {.text = t.befrBetragWeissNicht(), .durchlassen = false}),
                  1);
    auto* weissNicht = new AufgabeFlaeche(
        schalter, false,
        sendet ? std::function<void()>{}
               : aendern([](BefreiungAndereFelder& r) { r.betragUnbekannt = !r.betragUnbekannt; }, false),
        {}, 12);
    weissNicht->setObjectName(key + QStringLiteral("-weissnicht"));
    teile << weissNicht;
    auto* karte = new AufgabeKarte(teile);
    karte->setObjectName(key);
    return karte;
}

QString einKopf(const AppLocalizations& t, BefreiungAntragScreen& s)
{
    return t.befrKopfSchritt(s.kasseKurz(), QStringLiteral("5"), QStringLiteral("6"));
}

QList<QWidget*> haushaltTeil(BefreiungAntragScreen& s, const QList<std::pair<int, BefreiungHaushaltPerson>>& personen)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    QPointer<BefreiungAntragScreen> self(&s);
    const QList<std::pair<int, BefreiungAndereEinnahme>> vorjahr = st.haushaltVorjahr();
    QList<QWidget*> teile{
        Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = t.befrC5Haushalt(), .durchlassen = false}),
        new AufgabeLeise(t.befrC5HaushaltText())};
    if (!vorjahr.isEmpty() && !st.andereHaushalt() && !st.vorjahrBeantwortet()) {
        auto* vj = new AufgabeLeise(t.befrC4Vorjahr());
        vj->setObjectName(QStringLiteral("befr-c5-vorjahr"));
        teile << vj;
        QHash<int, BefreiungHaushaltPerson> wer;
        for (const auto& [stelle, p] : personen)
            wer.insert(stelle, p);
        for (const auto& [stelle, e] : vorjahr) {
            const BefreiungHaushaltPerson p = wer.value(stelle);
            QStringList zweite{einArtText(t, e.art)};
            if (!e.text.trimmed().isEmpty())
                zweite << e.text.trimmed();
            zweite << (e.betragJahrCent ? befreiungEuro(*e.betragJahrCent) : t.befrWeissNicht());
            auto* zeile = new QWidget;
            auto* zl = new QHBoxLayout(zeile);
            zl->setContentsMargins(0, 0, 0, 0);
            zl->setSpacing(12);
            auto* icon = new QLabel(p.rolle == QLatin1String("partner") ? QStringLiteral("favorite_border")
                                                                        : QStringLiteral("child_care"));
            icon->setFont(MaterialIcons::schrift(24));
            zl->addWidget(icon, 0, Qt::AlignTop);
            auto* sp = new QVBoxLayout;
            sp->setSpacing(2);
            sp->addWidget(
                Typo::festeZeile(nullptr, {15, QFont::Bold, f.text}, {.text = einName(t, p), .durchlassen = false}));
            sp->addWidget(new AufgabeLeise(zweite.join(QStringLiteral(" · "))));
            zl->addLayout(sp, 1);
            teile << zeile;
        }
        teile << Typo::festeZeile(nullptr, {15, QFont::Bold, f.text},
                                  {.text = t.befrC4WieVorjahr(), .durchlassen = false});
        teile << einJaNein(
            s, QStringLiteral("befr-c5-wie-vorjahr"), std::nullopt,
            [self, vorjahr](bool ja) {
                if (!self)
                    return;
                BefreiungSteuerung& st2 = self->steuerung();
                if (ja) {
                    const int eigene = st2.andereSelbst() == true ? int(self->andereFelder().size()) : 0;
                    const int platz = std::max(0, BefreiungSteuerung::andereHoechstens - eigene);
                    self->haushaltAndereSetzen(vorjahr.mid(0, platz));
                    st2.setAndere(st2.andereSelbst(), true);
                }
                st2.setVorjahrBeantwortet(true);
            },
            t.befrC4WieVorjahrJa(), t.befrC4WieVorjahrNein());
    } else {
        teile << einJaNein(
            s, QStringLiteral("befr-haushalt"), st.andereHaushalt(),
            [self, personen](bool ja) {
                if (!self)
                    return;
                BefreiungSteuerung& st2 = self->steuerung();
                const int eigene = st2.andereSelbst() == true ? int(self->andereFelder().size()) : 0;
                if (ja && self->haushaltAndereFelder().isEmpty() && eigene < BefreiungSteuerung::andereHoechstens)
                    self->andereZeileHinzu(true, einVorbelegtePerson(personen));
                st2.setFehlerAnzeige(std::nullopt);
                st2.setAndere(st2.andereSelbst(), ja);
            },
            t.jaLabel(), t.neinLabel());
    }
    auto* karte = new AufgabeKarte(teile);
    karte->setObjectName(QStringLiteral("befr-c5-haushalt"));
    QList<QWidget*> r{karte};
    if (st.andereHaushalt() == true) {
        for (int i = 0; i < s.haushaltAndereFelder().size(); ++i)
            r << einnahmeKarte(s, i, true, personen);
        if (einZeilen(s) < BefreiungSteuerung::andereHoechstens)
            r << s.knopf(
                QStringLiteral("befr-haushalt-noch"), QStringLiteral("+  ") + t.befrAndereNoch(),
                [self, personen] {
                    if (self)
                        self->andereZeileHinzu(true, einVorbelegtePerson(personen));
                },
                false);
    }
    return r;
}

BefreiungAnsicht befrEinwandAnsicht(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    BefreiungAnsicht a;
    a.oben = einKopf(t, s);
    a.titel = t.befrEinwandFrage();
    a.nummer = 5;
    a.inhalt << s.feld(s.einwand());
    a.inhalt << new AufgabeLeise(t.befrEinwandHinweis());
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-einwand-senden"), t.sendenLabel(), [self] {
        if (self)
            self->steuerung().einwandSenden(self->einwand()->toPlainText());
    });
    return a;
}

BefreiungAnsicht befrC5Ansicht(BefreiungAntragScreen& s)
{
    BefreiungSteuerung& st = s.steuerung();
    if (st.einwandOffen())
        return befrEinwandAnsicht(s);
    // The household may have changed in the step before.
    s.andereZeilenAbgleichen();
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const BefreiungAntrag* antrag = st.b();
    BefreiungAnsicht a;
    a.oben = einKopf(t, s);
    a.titel = t.befrC5Frage(s.jahr());
    a.nummer = 5;
    QPointer<BefreiungAntragScreen> self(&s);

    const QList<BefreiungEinnahme> e = antrag ? antrag->vorbelegt.einnahmen : QList<BefreiungEinnahme>{};
    QList<QWidget*> zeilen;
    for (const char* status : {"ja", "unklar"})
        for (const BefreiungEinnahme& x : e)
            if (x.status == QLatin1String(status))
                zeilen << einnahmeZeile(s, x.quelle, &x);
    for (const char* q : einQuellen) {
        const QString quelle = QString::fromLatin1(q);
        const bool da = std::any_of(e.begin(), e.end(), [&quelle](const BefreiungEinnahme& x) {
            return x.quelle == quelle && x.status != QLatin1String("nein");
        });
        if (!da)
            zeilen << einnahmeZeile(s, quelle, nullptr);
    }
    auto* einnahmen = new AufgabeKarte(zeilen);
    einnahmen->setObjectName(QStringLiteral("befr-c5-einnahmen"));
    a.inhalt << einnahmen;

    auto* andere = new AufgabeKarte(
        {Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = t.befrC5Andere(), .durchlassen = false}),
         new AufgabeLeise(t.befrC5AndereText()),
         einJaNein(
             s, QStringLiteral("befr-andere"), st.andereSelbst(),
             [self](bool ja) {
                 if (!self)
                     return;
                 BefreiungSteuerung& st2 = self->steuerung();
                 const int haushalt = st2.andereHaushalt() == true ? int(self->haushaltAndereFelder().size()) : 0;
                 if (ja && self->andereFelder().isEmpty() && haushalt < BefreiungSteuerung::andereHoechstens)
                     self->andereZeileHinzu(false);
                 st2.setFehlerAnzeige(std::nullopt);
                 st2.setAndere(ja, st2.andereHaushalt());
             },
             t.jaLabel(), t.neinLabel())});
    andere->setObjectName(QStringLiteral("befr-c5-andere"));
    a.inhalt << andere;
    if (st.andereSelbst() == true) {
        for (int i = 0; i < s.andereFelder().size(); ++i)
            a.inhalt << einnahmeKarte(s, i, false, {});
        if (einZeilen(s) < BefreiungSteuerung::andereHoechstens)
            a.inhalt << s.knopf(
                QStringLiteral("befr-andere-noch"), QStringLiteral("+  ") + t.befrAndereNoch(),
                [self] {
                    if (self)
                        self->andereZeileHinzu(false);
                },
                false);
    }
    const QList<std::pair<int, BefreiungHaushaltPerson>> personen = st.c5Personen();
    if (!personen.isEmpty())
        a.inhalt << haushaltTeil(s, personen);
    if (st.andereSelbst() == true || st.andereHaushalt() == true)
        a.inhalt << s.fotoFeld(QStringLiteral("f5_einnahmen"), t.befrAndereFoto());

    a.knoepfe << s.knopf(QStringLiteral("befr-c5-ja"), t.befrC5Ja(), [self] {
        if (self)
            self->steuerung().c5Senden(self->andereZeilen(false), self->andereZeilen(true));
    });
    a.knoepfe << s.knopf(
        QStringLiteral("befr-c5-nein"), t.befrC5Nein(),
        [self] {
            if (!self)
                return;
            self->steuerung().setFehlerAnzeige(std::nullopt);
            self->steuerung().setEinwandOffen(true);
        },
        false);
    return a;
}

} // namespace

void BefreiungAntragScreen::einnahmenEintragen()
{
    ansichtSetzen(QStringLiteral("f5_einnahmen"), befrC5Ansicht);
}

} // namespace norvana
