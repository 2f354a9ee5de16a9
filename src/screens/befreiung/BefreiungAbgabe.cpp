#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungBetrag.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace norvana {

namespace {

QWidget* abgSpalte(const QList<QWidget*>& teile, int abstand)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    for (QWidget* t : teile)
        l->addWidget(t);
    return w;
}

QWidget* abgZeile(const AufgabeFarben& f, const QString& icon, const QList<QWidget*>& texte, const QString& key = {})
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    auto* symbol = new QLabel(icon);
    symbol->setFont(MaterialIcons::schrift(24));
    QPalette p = symbol->palette();
    p.setColor(QPalette::WindowText, f.rosa);
    symbol->setPalette(p);
    l->addWidget(symbol, 0, Qt::AlignVCenter);
    l->addWidget(abgSpalte(texte, 2), 1);
    if (!key.isEmpty())
        w->setObjectName(key);
    return w;
}

QWidget* abgKey(QWidget* w, const QString& key)
{
    w->setObjectName(key);
    return w;
}

bool abgDeutsch(const AppLocalizations& t)
{
    return t.localeName() == QLatin1String("de");
}

std::optional<QString> abgUebersetzt(const AppLocalizations& t, const QString& text)
{
    return abgDeutsch(t) ? std::nullopt : std::optional<QString>(text);
}

const BefreiungPorto* abgPortoVon(BefreiungAntragScreen& s)
{
    const BefreiungAntrag* b = s.steuerung().b();
    return b && b->porto ? &*b->porto : nullptr;
}

bool abgGross(BefreiungAntragScreen& s)
{
    const BefreiungPorto* p = abgPortoVon(s);
    return p && p->gross();
}

QString abgProduktText(const AppLocalizations& t, const BefreiungPorto* p)
{
    if (p && p->produkt == QLatin1String("kompaktbrief"))
        return t.befrEinfachKompakt();
    if (p && p->produkt == QLatin1String("grossbrief"))
        return t.befrEinfachGross();
    return t.aufgStandard();
}

// A view's post of its step, with one answer field when a name is given.
std::function<void()> abgPosten(BefreiungAntragScreen& s, const QString& feld = {}, const QString& wert = {})
{
    QPointer<BefreiungAntragScreen> self(&s);
    return [self, feld, wert] {
        if (self)
            self->steuerung().abgabe().schrittAntwort(feld, wert);
    };
}

QLabel* abgRadio(const AufgabeFarben& f, bool an)
{
    auto* l = new QLabel(an ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    l->setFont(MaterialIcons::schrift(24));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, an ? f.rosa : f.textLeise);
    l->setPalette(p);
    return l;
}

// ---- way choice and in person ------------------------------------------------------------------

BefreiungAnsicht befrE1(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    BefreiungAnsicht a;
    a.oben = t.befrKopfAbgabe(s.kasseKurz());
    a.titel = t.befrE1Frage(s.kasseKurz());
    QPointer<BefreiungAntragScreen> self(&s);
    struct Weg
    {
        const char* code;
        QString icon, titel, zweite;
    };
    const QList<Weg> wege{
        {"personal", QStringLiteral("directions_walk"), t.aufgPersoenlich(), t.befrE1PersoenlichText(s.kasseKurz())},
        {"post", QStringLiteral("mail"), t.aufgPost(), t.befrE1PostText()}};
    for (const Weg& w : wege) {
        const QString code = QString::fromLatin1(w.code);
        const bool an = st.abgabe().weg() == code;
        a.inhalt << s.wahlKarte(QStringLiteral("befr-e1-") + code, w.icon, w.titel, w.zweite, abgRadio(f, an), nullptr,
                                an, [self, code] {
                                    if (self)
                                        self->steuerung().abgabe().wegWaehlen(code);
                                });
    }
    a.inhalt << new AufgabeKarte({abgZeile(
        f, QStringLiteral("attach_file"),
        {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text}, {.text = t.befrE1Zusammen(), .durchlassen = false})})});
    std::function<void()> weiter;
    if (st.abgabe().weg())
        weiter = [self] {
            if (self)
                self->steuerung().abgabe().wegSenden();
        };
    a.knoepfe << s.knopf(QStringLiteral("befr-e1-weiter"), t.continueLabel(), std::move(weiter));
    return a;
}

BefreiungAnsicht befrE2(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const BefreiungAntrag* b = st.b();
    const std::optional<BefreiungStelle> stelle = st.abgabe().abgabeStelle();
    BefreiungAnsicht a;
    a.oben = t.befrKopfPersoenlich();
    a.titel = t.befrE2Titel(s.kasseKurz());
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("account_balance"));
    QList<QWidget*> namen{Typo::festeZeile(nullptr, {17, QFont::Bold, f.text},
                                           {.text = stelle ? stelle->name : s.kasseName(), .durchlassen = false})};
    if (b && b->kasse && b->kasse->geschaeftsstelle)
        namen << new AufgabeLeise(t.befrE2Naechste());
    QList<QWidget*> zeilen{abgZeile(f, QStringLiteral("account_balance"), namen)};
    if (stelle && !stelle->anschrift().isEmpty())
        zeilen << abgZeile(f, QStringLiteral("place"),
                           {Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                             {.text = stelle->anschrift(), .durchlassen = false})});
    a.inhalt << abgKey(new AufgabeKarte(zeilen), QStringLiteral("befr-e2-stelle"));
    a.inhalt << abgKey(new AufgabeSchalterSatz({{QStringLiteral("Ich möchte meinen Antrag auf Befreiung von "
                                                                "Zuzahlungen abgeben."),
                                                 abgUebersetzt(t, t.befrSatzAbgeben())}},
                                               21),
                       QStringLiteral("befr-e2-satz"));
    a.inhalt << s.fotoFeld(QStringLiteral("pe7_eingeworfen"), t.befrE2Foto());
    if (stelle && stelle->position && st.aufgabe().schritt == QLatin1String("pe6_angekommen"))
        a.knoepfe << new AufgabeLeise(t.aufgOrtEinmal(), true);
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-e2-abgegeben"), t.befrE2Abgegeben(), [self] {
        if (self)
            self->steuerung().abgabe().e2Abgegeben();
    });
    return a;
}

// ---- posting -----------------------------------------------------------------------------------

BefreiungAnsicht abgPostAnsicht(const AppLocalizations& t, const QString& titel)
{
    BefreiungAnsicht a;
    a.oben = t.aufgPost();
    a.titel = titel;
    return a;
}

BefreiungAnsicht befrPo6(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgPo6Titel());
    a.inhalt << new AufgabeKarte(
        {abgZeile(f, QStringLiteral("mail"),
                  {Typo::festeZeile(
                      nullptr, {16, QFont::Normal, f.text},
                      {.text = abgGross(s) ? t.befrUmschlagGross() : t.aufgUmschlagGroesse(), .durchlassen = false})},
                  QStringLiteral("befr-umschlag-groesse")),
         abgZeile(f, QStringLiteral("healing"),
                  {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text},
                                    {.text = t.aufgKlebebandHinweis(), .durchlassen = false})})});
    a.knoepfe << s.knopf(QStringLiteral("befr-umschlag-hat"), t.aufgHabeUmschlag(),
                         abgPosten(s, QStringLiteral("umschlag"), QStringLiteral("hat")));
    a.knoepfe << s.knopf(QStringLiteral("befr-umschlag-filiale"), t.aufgKeinUmschlag(),
                         abgPosten(s, QStringLiteral("umschlag"), QStringLiteral("filiale")), false);
    return a;
}

BefreiungAnsicht befrFiliale(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    if (!st.abgabe().filialenAngefragt()) {
        auto laden = st.abgabe().filialenLaden();
        Q_UNUSED(laden)
    }
    QPointer<BefreiungAntragScreen> self(&s);
    BefreiungAnsicht a = abgPostAnsicht(t, st.aufgabe().schritt == QLatin1String("po6a_filiale") ? t.aufgPo6aTitel()
                                                                                                 : t.aufgPo11Titel());
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("local_post_office"));
    if (!(st.abgabe().standortGefragt() && st.abgabe().standort())) {
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(16, 14, 16, 14);
        rl->setSpacing(14);
        rl->addWidget(new AufgabeSymbol(QStringLiteral("my_location"), {}, {}, 42), 0, Qt::AlignVCenter);
        QList<QWidget*> texte{
            Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = t.aufgWoBinIch(), .durchlassen = false})};
        if (st.abgabe().standortGefragt())
            texte << abgKey(new AufgabeLeise(t.aufgOrtNicht()), QStringLiteral("befr-ort-nicht"));
        rl->addWidget(abgSpalte(texte, 4), 1);
        std::function<void()> tippen;
        if (!st.sendet())
            tippen = [self] {
                if (self)
                    self->steuerung().abgabe().woBinIch();
            };
        a.inhalt << abgKey(new AufgabeFlaeche(reihe, true, std::move(tippen), {}, 24),
                           QStringLiteral("befr-wo-bin-ich"));
    }
    if (st.abgabe().filialen() && st.abgabe().filialen()->isEmpty())
        a.inhalt << abgKey(new AufgabeLeise(t.aufgKeineFilialen(), true), QStringLiteral("befr-keine-filialen"));
    const QString sprache = t.localeName();
    const auto sortiert = st.abgabe().filialenSortiert();
    for (qsizetype i = 0; i < std::min<qsizetype>(5, sortiert.size()); ++i) {
        const auto& [filiale, meter] = sortiert[i];
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(16, 14, 16, 14);
        rl->setSpacing(14);
        rl->addWidget(new AufgabeSymbol(QStringLiteral("local_post_office"), {}, {}, 38), 0, Qt::AlignTop);
        QList<QWidget*> texte{
            Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = filiale.name, .durchlassen = false})};
        QStringList zeile;
        if (meter)
            zeile << aufgabeEntfernung(*meter, sprache);
        if (const QString anschrift = filiale.anschrift(); !anschrift.isEmpty())
            zeile << anschrift;
        if (!zeile.isEmpty())
            texte << new AufgabeLeise(zeile.join(QStringLiteral(" · ")));
        if (filiale.oeffnungszeiten)
            texte << new AufgabeLeise(t.aufgOeffnung(*filiale.oeffnungszeiten));
        rl->addWidget(abgSpalte(texte, 4), 1);
        const bool gewaehlt = st.abgabe().filiale() && st.abgabe().filiale()->id == filiale.id;
        auto* flaeche = new AufgabeFlaeche(
            reihe, gewaehlt,
            [self, fil = filiale] {
                if (self)
                    self->steuerung().abgabe().filialeWaehlen(fil);
            },
            {}, 20);
        a.inhalt << abgKey(flaeche, QStringLiteral("befr-filiale-") + QString::number(filiale.id));
    }
    a.knoepfe << new AufgabeLeise(t.aufgOrtEinmal(), true);
    a.knoepfe << s.knopf(QStringLiteral("befr-in-filiale"), t.aufgAngekommen(), [self] {
        if (self)
            self->steuerung().abgabe().inFiliale();
    });
    return a;
}

BefreiungAnsicht befrPo6aUmschlag(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgZeigenTitel());
    const bool g = abgGross(s);
    a.inhalt << abgKey(new AufgabeSchalterSatz(
                           {{g ? QStringLiteral("Guten Tag! Ich möchte bitte einen großen Briefumschlag, C4.")
                               : QStringLiteral("Guten Tag! Ich möchte bitte einen Briefumschlag, C6 oder DIN lang."),
                             abgUebersetzt(t, g ? t.befrSatzUmschlagGross() : t.aufgSatzUmschlag())}},
                           23),
                       QStringLiteral("befr-schalter-satz"));
    a.inhalt << new AufgabeLeise(t.aufgTelefonGeben(), true);
    a.knoepfe << s.knopf(QStringLiteral("befr-po6a-umschlag"), t.aufgUmschlagBekommen(), abgPosten(s));
    return a;
}

BefreiungAnsicht befrPo6b(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgPo6bTitel());
    auto zeile = [&](const QString& icon, const QString& text) {
        return abgZeile(f, icon,
                        {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text}, {.text = text, .durchlassen = false})});
    };
    a.inhalt << new AufgabeKarte(
        {zeile(QStringLiteral("mail"), abgGross(s) ? t.befrDingUmschlagGross() : t.aufgDingUmschlag()),
         zeile(QStringLiteral("edit"), t.aufgDingStift()), zeile(QStringLiteral("healing"), t.aufgDingKlebeband()),
         zeile(QStringLiteral("description"), t.befrDingFormular())});
    a.knoepfe << s.knopf(QStringLiteral("befr-po6b"), t.aufgHabeAlles(), abgPosten(s));
    return a;
}

QLabel* abgSeite(const AufgabeFarben& f, const QString& text)
{
    QLabel* l = Typo::festeZeile(nullptr, {14, QFont::ExtraBold, f.textLeise}, {.text = text, .durchlassen = false});
    QFont schrift = l->font();
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    l->setFont(schrift);
    return l;
}

// The label with its second line, the amount in euros on the right when known.
QWidget* abgPreisZeile(const AufgabeFarben& f, const QString& label, const std::optional<QString>& zweite,
                       const std::optional<qint64>& cent, const QString& key)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    QList<QWidget*> texte{
        Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text}, {.text = label, .durchlassen = false})};
    if (zweite)
        texte << new AufgabeLeise(*zweite);
    l->addWidget(abgSpalte(texte, 2), 1);
    if (cent) {
        QLabel* betrag = Typo::festeZeile(nullptr, {20, QFont::ExtraBold, f.text},
                                          {.text = befreiungEuro(*cent), .durchlassen = false});
        betrag->setWordWrap(false);
        betrag->setObjectName(key + QStringLiteral("-betrag"));
        l->addWidget(betrag, 0, Qt::AlignVCenter);
    }
    w->setObjectName(key);
    return w;
}

BefreiungAnsicht befrE3(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const BefreiungAntrag* b = s.steuerung().b();
    BefreiungAnsicht a = abgPostAnsicht(t, t.befrE3Titel());
    a.inhalt << abgSeite(f, t.befrVorne());
    a.inhalt << abgKey(new UmschlagVorne(b && b->kasse ? b->kasse->stelle.zeilen() : QStringList(), t.aufgBriefmarke()),
                       QStringLiteral("befr-umschlag-vorne"));
    a.inhalt << abgSeite(f, t.befrHinten());
    QStringList absender = b ? b->vorbelegt.person.absender() : QStringList();
    if (absender.isEmpty())
        absender << t.befrIhreAnschrift();
    a.inhalt << abgKey(new UmschlagHinten(absender), QStringLiteral("befr-umschlag-hinten"));
    if (const BefreiungPorto* p = abgPortoVon(s)) {
        QList<QWidget*> zeilen;
        if (p->blatt) {
            QString text = t.befrBlaetter(QString::number(*p->blatt));
            if (p->gross())
                text += QStringLiteral(" · ") + t.befrNichtFalten();
            zeilen << abgZeile(
                f, p->gross() ? QStringLiteral("crop_portrait") : QStringLiteral("description"),
                {Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text}, {.text = text, .durchlassen = false})},
                QStringLiteral("befr-blaetter"));
        }
        zeilen << abgPreisZeile(f, abgProduktText(t, p), std::nullopt, p->cent,
                                QStringLiteral("befr-preis-") + p->produkt);
        zeilen << abgPreisZeile(f, t.aufgEinschreiben(), t.befrMitSendungsnummer(), p->einschreibenCent,
                                QStringLiteral("befr-preis-einschreiben"));
        a.inhalt << abgKey(new AufgabeKarte(zeilen), QStringLiteral("befr-e3-preise"));
    }
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-e3-weiter"), t.continueLabel(), [self] {
        if (self)
            self->steuerung().abgabe().e3Weiter();
    });
    return a;
}

BefreiungAnsicht befrPo9(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const bool g = abgGross(s);
    BefreiungAnsicht a = abgPostAnsicht(t, g ? t.befrPo9GrossTitel() : t.befrPo9Titel());
    a.inhalt << abgKey(new FaltZeichnung(g ? t.befrNichtFalten() : t.befrZweimalFalten(), !g, g),
                       QStringLiteral("befr-falten"));
    a.inhalt << new AufgabeVerbotBand(t.aufgNichtsAufsBlatt());
    a.knoepfe << s.knopf(QStringLiteral("befr-po9"), t.aufgGemacht(), abgPosten(s));
    return a;
}

BefreiungAnsicht befrPo10(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgPo10Titel());
    a.inhalt << new AufgabeKarte({abgZeile(f, QStringLiteral("mail"),
                                           {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text},
                                                             {.text = t.aufgPo10Selbst(), .durchlassen = false})}),
                                  abgZeile(f, QStringLiteral("healing"),
                                           {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text},
                                                             {.text = t.aufgPo10Band(), .durchlassen = false})})});
    if (s.steuerung().aufgabe().umschlag == QStringLiteral("filiale")) {
        a.inhalt << Typo::festeZeile(nullptr, {15, QFont::DemiBold, f.textLeise},
                                     {.text = t.aufgInDerFiliale(), .durchlassen = false});
        a.inhalt << abgKey(
            new AufgabeSchalterSatz(
                {{QStringLiteral("Haben Sie bitte Klebeband?"), abgUebersetzt(t, t.aufgSatzKlebeband())}}, 21),
            QStringLiteral("befr-schalter-satz"));
    } else {
        a.inhalt << abgKey(new AufgabeLeise(t.aufgPo10Zuhause(), true), QStringLiteral("befr-po10-zuhause"));
    }
    a.knoepfe << s.knopf(QStringLiteral("befr-po10"), t.aufgGemacht(), abgPosten(s));
    return a;
}

BefreiungAnsicht befrPo12(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const BefreiungPorto* p = abgPortoVon(s);
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgPo12Titel());
    struct Art
    {
        const char* code;
        QString icon, titel, zweite;
        std::optional<qint64> cent;
        QString satz, uebersetzung;
    };
    const QList<Art> arten{{"einschreiben", QStringLiteral("verified"), t.aufgEinschreiben(),
                            t.aufgEinschreibenHinweis(), p ? p->einschreibenCent : std::nullopt,
                            QStringLiteral("Bitte als Einwurf-Einschreiben."), t.aufgSatzEinschreiben()},
                           {"standard", QStringLiteral("mail"), abgProduktText(t, p), t.aufgStandardHinweis(),
                            p ? p->cent : std::nullopt, QStringLiteral("Bitte als normalen Brief."),
                            t.aufgSatzStandard()}};
    for (const Art& art : arten) {
        const QString code = QString::fromLatin1(art.code);
        QWidget* rechts = nullptr;
        if (art.cent) {
            QLabel* preis = Typo::festeZeile(nullptr, {21, QFont::ExtraBold, f.text},
                                             {.text = befreiungEuro(*art.cent), .durchlassen = false});
            preis->setWordWrap(false);
            preis->setObjectName(QStringLiteral("befr-") + code + QStringLiteral("-preis"));
            rechts = preis;
        }
        auto* rand = new QWidget;
        auto* rl = new QVBoxLayout(rand);
        rl->setContentsMargins(16, 16, 16, 16);
        rl->addWidget(new AufgabeDeutscherSatz(art.satz, abgUebersetzt(t, art.uebersetzung), 19));
        auto* unten = new AufgabeFlaeche(rand, false, {}, &AufgabeFarben::rosaFlaeche, 18);
        a.inhalt << s.wahlKarte(QStringLiteral("befr-") + code, art.icon, art.titel, art.zweite, rechts, unten, false,
                                abgPosten(s, QStringLiteral("versandart"), code));
    }
    if (s.steuerung().sendet()) {
        auto* ring = new Fortschrittsring(32);
        auto* rahmen = new QWidget;
        auto* l = new QHBoxLayout(rahmen);
        l->addWidget(ring, 0, Qt::AlignCenter);
        a.knoepfe << rahmen;
    }
    return a;
}

BefreiungAnsicht befrPo13(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    const BefreiungPorto* p = abgPortoVon(s);
    const bool einschreiben = s.steuerung().aufgabe().versandart == QStringLiteral("einschreiben");
    const std::optional<qint64> preis = p ? (einschreiben ? p->einschreibenCent : p->cent) : std::nullopt;
    BefreiungAnsicht a = abgPostAnsicht(t, t.aufgPo13Titel());
    auto* produkt = new QWidget;
    auto* reihe = new QHBoxLayout(produkt);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(14);
    reihe->addWidget(new AufgabeSymbol(einschreiben ? QStringLiteral("verified") : QStringLiteral("mail"), {}, {}, 46));
    reihe->addWidget(Typo::festeZeile(nullptr, {17, QFont::DemiBold, f.text},
                                      {.text = einschreiben ? t.aufgKnopfEinschreiben() : t.aufgKnopfStandard(),
                                       .durchlassen = false}),
                     1);
    if (preis) {
        QLabel* betrag = Typo::festeZeile(nullptr, {30, QFont::ExtraBold, f.text},
                                          {.text = befreiungEuro(*preis), .durchlassen = false});
        betrag->setWordWrap(false);
        betrag->setObjectName(QStringLiteral("befr-preis"));
        reihe->addWidget(betrag);
    }
    a.inhalt << new AufgabeKarte({produkt});
    if (einschreiben) {
        a.inhalt << new AufgabeKarte({abgZeile(
            f, QStringLiteral("receipt_long"),
            {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text}, {.text = t.aufgBeleg(), .durchlassen = false})})});
        a.inhalt << s.fotoFeld(QStringLiteral("po13_abgegeben"), t.aufgFotoBeleg());
        a.inhalt << new AufgabeLeise(t.aufgBelegHinweis(), true);
        QLineEdit* feld = s.sendungsnummer();
        feld->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
        a.inhalt << s.feld(feld, {}, t.aufgSendungsnummer());
    }
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-po13"), t.aufgGemacht(), [self] {
        if (self)
            self->steuerung().abgabe().po13Senden(self->sendungsnummer()->text());
    });
    return a;
}

} // namespace

void BefreiungAntragScreen::abgabeEintragen()
{
    ansichtSetzen(QStringLiteral("e1_weg"), befrE1);
    ansichtSetzen(QStringLiteral("pe6_angekommen"), befrE2);
    ansichtSetzen(QStringLiteral("pe7_eingeworfen"), befrE2);
    ansichtSetzen(QStringLiteral("po6_umschlag"), befrPo6);
    ansichtSetzen(QStringLiteral("po6a_filiale"), befrFiliale);
    ansichtSetzen(QStringLiteral("po11_filiale"), befrFiliale);
    ansichtSetzen(QStringLiteral("po6a_umschlag"), befrPo6aUmschlag);
    ansichtSetzen(QStringLiteral("po6b_bereit"), befrPo6b);
    ansichtSetzen(QStringLiteral("po7_vorne"), befrE3);
    ansichtSetzen(QStringLiteral("po8_hinten"), befrE3);
    ansichtSetzen(QStringLiteral("po9_eingelegt"), befrPo9);
    ansichtSetzen(QStringLiteral("po10_zugeklebt"), befrPo10);
    ansichtSetzen(QStringLiteral("po12_versandart"), befrPo12);
    ansichtSetzen(QStringLiteral("po13_abgegeben"), befrPo13);
}

} // namespace norvana
