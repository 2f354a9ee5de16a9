#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

// The views of handing in personally, of posting and of the end.

namespace norvana {

namespace {

// The institution as it stands on the page: its name, else the kind's name.
QString stelleAnzeige(const std::optional<AufgabeStelle>& stelle)
{
    return stelle ? stelle->anzeigeName() : QString();
}

// A row of a symbol and a column of texts, for the tappable surfaces.
QWidget* symbolReihe(const QString& icon, const QList<QWidget*>& texte)
{
    auto* w = new QWidget;
    auto* reihe = new QHBoxLayout(w);
    reihe->setContentsMargins(16, 14, 16, 14);
    reihe->setSpacing(14);
    reihe->addWidget(new AufgabeSymbol(icon), 0, Qt::AlignTop);
    reihe->addWidget(auSpalte(texte, 4), 1);
    return w;
}

// The radio mark of the drop-off choice.
QLabel* radioMarke(bool an)
{
    QLabel* l = auText(QString(), 22, QFont::Normal, an ? &AufgabeFarben::rosa : &AufgabeFarben::textLeise);
    l->setFont(MaterialIcons::schrift(24));
    l->setText(an ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    l->setObjectName(an ? QStringLiteral("aufgabe-radio-an") : QStringLiteral("aufgabe-radio-aus"));
    return l;
}

QWidget* mitSchluessel(QWidget* w, const QString& schluessel)
{
    w->setObjectName(schluessel);
    return w;
}

} // namespace

// ---- in person -----------------------------------------------------------------------------

std::optional<QString> AufgabeAuScreen::nummerText() const
{
    const std::optional<AufgabeStelle>& stelle = aufgabe().stelle;
    if (!stelle)
        return std::nullopt;
    QStringList teile;
    if (stelle->kundennummer)
        teile << QStringLiteral("Kundennummer ") + *stelle->kundennummer;
    if (stelle->bgNummer)
        teile << QStringLiteral("BG-Nummer ") + *stelle->bgNummer;
    if (teile.isEmpty())
        return std::nullopt;
    return teile.join(QLatin1Char(' ') + l10n().aufgUnd() + QLatin1Char(' '));
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::pe6()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPe6Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("account_balance"));

    const MitgliedAufgabe& auf = aufgabe();
    const std::optional<AufgabeStelle>& stelle = auf.stelle;
    QList<QWidget*> zeilen;
    // In a column, so the row's default font leaves the bold name alone.
    zeilen << new AufgabeZeile(
        QStringLiteral("account_balance"),
        auSpalte({auText(stelle ? stelle->anzeigeName() : QStringLiteral("Jobcenter"), 17, QFont::Bold)}));
    if (stelle) {
        const QStringList anschrift = stelle->anschrift();
        if (!anschrift.isEmpty())
            zeilen << new AufgabeZeile(QStringLiteral("place"), auText(anschrift.join(QStringLiteral(", "))));
        if (stelle->ansprechpartner)
            zeilen << new AufgabeZeile(QStringLiteral("person"),
                                       auText(l10n().aufgAnsprechpartner(*stelle->ansprechpartner)));
    }
    if (const std::optional<QString> nummer = nummerText())
        zeilen << mitSchluessel(new AufgabeZeile(QStringLiteral("tag"), auText(l10n().aufgIhreNummer(*nummer))),
                                QStringLiteral("aufgabe-pe6-nummer"));
    if (auf.auVon && auf.auBis)
        zeilen << new AufgabeZeile(QStringLiteral("description"),
                                   auText(l10n().aufgWorumGeht(dKurz(*auf.auVon), d(*auf.auBis))));
    a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-pe6-stelle"));

    const std::optional<AufgabePunkt> ziel = stelle ? stelle->position : std::nullopt;
    if (ziel)
        a.knoepfe << ortHinweis();
    a.knoepfe << angekommenKnopf(QStringLiteral("aufgabe-pe6"), ziel);
    a.knoepfe << andererWeg();
    return a;
}

QWidget* AufgabeAuScreen::einwurfWahl()
{
    auto karte = [this](bool direkt, const QString& key, const QString& titel, QWidget* pille) {
        auto* inhalt = new QWidget;
        auto* reihe = new QHBoxLayout(inhalt);
        reihe->setContentsMargins(14, 14, 14, 14);
        reihe->setSpacing(10);
        const bool an = m_st->einwurfDirekt() == direkt;
        reihe->addWidget(radioMarke(an), 0, Qt::AlignTop);
        QList<QWidget*> texte{auText(titel, 16, QFont::Bold)};
        if (pille) {
            auto* halter = new QWidget;
            auto* hl = new QHBoxLayout(halter);
            hl->setContentsMargins(0, 0, 0, 0);
            hl->addWidget(pille);
            hl->addStretch(1);
            texte << halter;
        }
        reihe->addWidget(auSpalte(texte, 6), 1);
        std::function<void()> tippen;
        if (!laeuft())
            tippen = [this, direkt] { m_st->einwurfWaehlen(direkt); };
        auto* flaeche = new AufgabeFlaeche(inhalt, an, std::move(tippen), {}, 20);
        flaeche->setObjectName(key);
        return flaeche;
    };
    auto* empfohlen = new AufgabePille(l10n().aufgEmpfohlen(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
    QWidget* wahlReihe = auReihe({karte(false, QStringLiteral("aufgabe-pe7-umschlag"), l10n().aufgMitUmschlag(), empfohlen),
                                  karte(true, QStringLiteral("aufgabe-pe7-direkt"), l10n().aufgOhneUmschlag(), nullptr)},
                                 12);
    wahlReihe->setObjectName(QStringLiteral("aufgabe-pe7-wahl"));
    return wahlReihe;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::pe7()
{
    Ansicht a;
    a.kopf = fortschritt();
    const bool direkt = m_st->einwurfDirekt();
    a.titel = direkt ? l10n().aufgPe7TitelDirekt() : l10n().aufgPe7Titel();
    a.inhalt << einwurfWahl();
    if (!direkt)
        a.inhalt << mitSchluessel(new UmschlagAufschrift(nummernZeilen(), l10n().aufgUmschlagBeschriften()),
                                  QStringLiteral("aufgabe-umschlag-aufschrift"));
    a.inhalt << musterPaar(direkt ? std::optional<QString>(l10n().aufgInBriefkasten()) : std::nullopt);
    a.inhalt << mitSchluessel(new AufgabeVerbotBand(l10n().aufgNichtsAufsBlatt()),
                              QStringLiteral("aufgabe-nichts-aufs-blatt"));
    a.inhalt << fotoFeld(QStringLiteral("pe7_eingeworfen"), l10n().aufgFotoBriefkasten());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-pe7"), [this] { m_st->einwerfen(); });
    return a;
}

// ---- by post: envelope, post office ---------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::po6()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo6Titel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgUmschlagGroesse())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgKlebebandHinweis()))});
    a.knoepfe << knopf(
        l10n().aufgHabeUmschlag(), QStringLiteral("aufgabe-umschlag-hat"), [this] { m_st->umschlagWaehlen(true); },
        true, laeuft(), laeuft());
    a.knoepfe << knopf(
        l10n().aufgKeinUmschlag(), QStringLiteral("aufgabe-umschlag-filiale"), [this] { m_st->umschlagWaehlen(false); },
        false, false, laeuft());
    a.knoepfe << andererWeg();
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::filialeAnsicht()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = aufgabe().schritt == QLatin1String("po6a_filiale") ? l10n().aufgPo6aTitel() : l10n().aufgPo11Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("local_post_office"));

    if (!(m_st->standortGefragt() && m_st->standort())) {
        QList<QWidget*> texte{auText(l10n().aufgWoBinIch(), 16, QFont::Bold)};
        if (m_st->standortGefragt())
            texte << mitSchluessel(new AufgabeLeise(l10n().aufgOrtNicht()), QStringLiteral("aufgabe-ort-nicht"));
        std::function<void()> tippen;
        if (!laeuft())
            tippen = [this] { m_st->woBinIch(); };
        auto* frage = new AufgabeFlaeche(symbolReihe(QStringLiteral("my_location"), texte), true, std::move(tippen));
        a.inhalt << mitSchluessel(frage, QStringLiteral("aufgabe-wo-bin-ich"));
    }
    if (m_st->filialen() && m_st->filialen()->isEmpty())
        a.inhalt << mitSchluessel(new AufgabeLeise(l10n().aufgKeineFilialen()), QStringLiteral("aufgabe-keine-filialen"));

    const QString sprache = l10n().localeName();
    const auto sortiert = m_st->filialenSortiert();
    for (qsizetype i = 0; i < std::min<qsizetype>(5, sortiert.size()); ++i) {
        const auto& [filiale, meter] = sortiert[i];
        QList<QWidget*> texte{auText(filiale.name, 16, QFont::Bold)};
        QStringList zeile;
        if (meter)
            zeile << aufgabeEntfernung(*meter, sprache);
        const QString anschrift = filiale.anschrift();
        if (!anschrift.isEmpty())
            zeile << anschrift;
        if (!zeile.isEmpty())
            texte << new AufgabeLeise(zeile.join(QStringLiteral(" · ")));
        if (filiale.oeffnungszeiten)
            texte << new AufgabeLeise(l10n().aufgOeffnung(*filiale.oeffnungszeiten));
        std::function<void()> tippen;
        if (!laeuft())
            tippen = [this, f = filiale] { m_st->filialeWaehlen(f); };
        const bool gewaehlt = m_st->filiale() && m_st->filiale()->id == filiale.id;
        auto* flaeche =
            new AufgabeFlaeche(symbolReihe(QStringLiteral("local_post_office"), texte), gewaehlt, std::move(tippen));
        a.inhalt << mitSchluessel(flaeche, QStringLiteral("aufgabe-filiale-") + QString::number(filiale.id));
    }

    a.knoepfe << ortHinweis();
    a.knoepfe << knopf(
        l10n().aufgAngekommen(), QStringLiteral("aufgabe-in-filiale"), [this] { m_st->inFiliale(); }, true, laeuft(),
        laeuft());
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po6aUmschlag()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgZeigenTitel();
    const std::optional<QString> uebersetzung =
        deutsch() ? std::nullopt : std::optional<QString>(l10n().aufgSatzUmschlag());
    a.inhalt << mitSchluessel(
        new AufgabeSchalterSatz(
            {{QStringLiteral("Guten Tag! Ich möchte bitte einen Briefumschlag, C6 oder DIN lang."), uebersetzung}}, 23),
        QStringLiteral("aufgabe-schalter-satz"));
    a.inhalt << new AufgabeLeise(l10n().aufgTelefonGeben());
    a.knoepfe << knopf(
        l10n().aufgUmschlagBekommen(), QStringLiteral("aufgabe-po6a-umschlag"), [this] { m_st->weiter(); }, true,
        laeuft(), laeuft());
    return a;
}

// ---- by post: the letter at home -------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::po6b()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo6bTitel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgDingUmschlag())),
                                  new AufgabeZeile(QStringLiteral("edit"), auText(l10n().aufgDingStift())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgDingKlebeband())),
                                  new AufgabeZeile(QStringLiteral("description"), auText(l10n().aufgDingBlatt()))});
    a.knoepfe << knopf(
        l10n().aufgHabeAlles(), QStringLiteral("aufgabe-po6b"), [this] { m_st->weiter(); }, true, laeuft(), laeuft());
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po7()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo7Titel();
    QStringList zeilen;
    if (aufgabe().stelle) {
        zeilen << aufgabe().stelle->anzeigeName() << aufgabe().stelle->anschrift();
        zeilen.removeAll(QString());
    }
    a.inhalt << mitSchluessel(new UmschlagVorne(zeilen, l10n().aufgBriefmarke()), QStringLiteral("aufgabe-umschlag-vorne"));
    a.inhalt << new AufgabeLeise(l10n().aufgPo7Hinweis());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po7"));
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po8()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo8Titel();
    QStringList zeilen = aufgabe().absender ? aufgabe().absender->zeilen() : QStringList();
    zeilen << nummernZeilen();
    a.inhalt << mitSchluessel(new UmschlagHinten(zeilen), QStringLiteral("aufgabe-umschlag-hinten"));
    a.inhalt << new AufgabeLeise(l10n().aufgPo8Hinweis());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po8"));
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po9()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo9Titel();
    a.inhalt << new FaltZeichnung(l10n().aufgEinmalFalten(), false, false);
    a.inhalt << musterPaar();
    a.inhalt << mitSchluessel(new AufgabeVerbotBand(l10n().aufgNichtsAufsBlatt()),
                              QStringLiteral("aufgabe-nichts-aufs-blatt"));
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po9"));
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po10()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo10Titel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgPo10Selbst())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgPo10Band()))});
    if (aufgabe().umschlag == QStringLiteral("filiale")) {
        a.inhalt << auText(l10n().aufgInDerFiliale(), 15, QFont::DemiBold, &AufgabeFarben::textLeise);
        const std::optional<QString> uebersetzung =
            deutsch() ? std::nullopt : std::optional<QString>(l10n().aufgSatzKlebeband());
        a.inhalt << mitSchluessel(new AufgabeSchalterSatz({{QStringLiteral("Haben Sie bitte Klebeband?"), uebersetzung}}, 21),
                                  QStringLiteral("aufgabe-schalter-satz"));
    } else {
        a.inhalt << mitSchluessel(new AufgabeLeise(l10n().aufgPo10Zuhause()), QStringLiteral("aufgabe-po10-zuhause"));
    }
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po10"));
    return a;
}

// ---- by post: at the counter -------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::po12()
{
    const std::optional<PortoHeute>& porto = m_st->porto();
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo12Titel();
    struct Art
    {
        const char* key;
        QString icon, titel, text;
        std::optional<qint64> cent;
        QString satz, uebersetzung;
        AufgabeAuSteuerung::Versandart wert;
    };
    const QList<Art> arten{
        {"aufgabe-einschreiben", QStringLiteral("verified"), l10n().aufgEinschreiben(),
         l10n().aufgEinschreibenHinweis(), porto ? std::optional<qint64>(porto->einschreibenCent) : std::nullopt,
         QStringLiteral("Bitte als Einwurf-Einschreiben."), l10n().aufgSatzEinschreiben(),
         AufgabeAuSteuerung::Versandart::einschreiben},
        {"aufgabe-standard", QStringLiteral("mail"), l10n().aufgStandard(), l10n().aufgStandardHinweis(),
         porto ? std::optional<qint64>(porto->standardbriefCent) : std::nullopt,
         QStringLiteral("Bitte als normalen Brief."), l10n().aufgSatzStandard(),
         AufgabeAuSteuerung::Versandart::standard},
    };
    for (const Art& art : arten) {
        WahlArt w;
        w.text = art.text;
        if (art.cent)
            w.rechts = mitSchluessel(auText(euro(*art.cent), 24, QFont::ExtraBold),
                                     QString::fromLatin1(art.key) + QStringLiteral("-preis"));
        auto* satz = new AufgabeDeutscherSatz(art.satz, deutsch() ? std::nullopt : std::optional<QString>(art.uebersetzung),
                                              19);
        auto* rand = new QWidget;
        auto* randLayout = new QVBoxLayout(rand);
        randLayout->setContentsMargins(14, 12, 14, 12);
        randLayout->addWidget(satz);
        w.unten = new AufgabeFlaeche(rand, false, {}, &AufgabeFarben::rosaFlaeche, 16);
        const AufgabeAuSteuerung::Versandart wert = art.wert;
        a.inhalt << wahl(
            art.icon, QString::fromLatin1(art.key), [this, wert] { m_st->versandartWaehlen(wert); }, art.titel, w);
    }
    if (laeuft())
        a.knoepfe << laedtAnzeige();
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::po13()
{
    const std::optional<PortoHeute>& porto = m_st->porto();
    const bool einschreiben = aufgabe().versandart == QStringLiteral("einschreiben");
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo13Titel();

    auto* produkt = new QWidget;
    auto* reihe = new QHBoxLayout(produkt);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(14);
    reihe->addWidget(new AufgabeSymbol(einschreiben ? QStringLiteral("verified") : QStringLiteral("mail")));
    reihe->addWidget(auText(einschreiben ? l10n().aufgKnopfEinschreiben() : l10n().aufgKnopfStandard(), 18,
                            QFont::DemiBold),
                     1);
    if (porto)
        reihe->addWidget(mitSchluessel(
            auText(euro(einschreiben ? porto->einschreibenCent : porto->standardbriefCent), 34, QFont::ExtraBold),
            QStringLiteral("aufgabe-preis")));
    a.inhalt << new AufgabeKarte({produkt});

    if (einschreiben) {
        a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("receipt_long"), auText(l10n().aufgBeleg()))});
        a.inhalt << fotoFeld(QStringLiteral("po13_abgegeben"), l10n().aufgFotoBeleg());
        a.inhalt << new AufgabeLeise(l10n().aufgBelegHinweis());
        m_sendungsnummer->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
        FeldArt art;
        art.label = l10n().aufgSendungsnummer();
        a.inhalt << feld(m_sendungsnummer, art);
    }
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po13"), [this] { m_st->abgegeben(m_sendungsnummer->text()); });
    return a;
}

// ---- end views -----------------------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::danke()
{
    Ansicht a;
    a.abzeichen = new AufgabeAbzeichen(QStringLiteral("favorite"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche);
    a.titel = l10n().aufgDanke();
    const MitgliedAufgabe& auf = aufgabe();
    if (auf.grund == QStringLiteral("arzt_nein")) {
        a.inhalt << mitSchluessel(new AufgabeKarte({auText(l10n().aufgArztNeinText())}),
                                  QStringLiteral("aufgabe-danke-text"));
    } else {
        a.inhalt << new AufgabeOkBand(l10n().aufgAntwortNein());
        QStringList saetze{endetHeute() ? l10n().aufgNeinTextMorgen() : l10n().aufgNeinText(tag(heute()))};
        if (auf.stelle && auf.stelle->istJobcenter())
            saetze << l10n().aufgNeinJobcenter();
        a.inhalt << mitSchluessel(new AufgabeKarte({auText(saetze.join(QLatin1Char(' ')))}),
                                  QStringLiteral("aufgabe-danke-text"));
        a.inhalt << new AufgabeLeise(l10n().aufgNeinChat());
    }
    a.knoepfe << knopf(l10n().close(), QStringLiteral("aufgabe-ende-schliessen"), [this] { schliessen(true); }, false);
    return a;
}

QWidget* AufgabeAuScreen::fertigZeile(const QString& text, const QString& zweite, const QString& icon)
{
    QList<QWidget*> teile{auText(text, 16, QFont::DemiBold)};
    if (!zweite.isEmpty())
        teile << auText(zweite, 13, QFont::Normal, &AufgabeFarben::textLeise);
    return new AufgabeZeile(icon.isEmpty() ? QStringLiteral("check") : icon, auSpalte(teile, 2), &AufgabeFarben::gruen,
                            &AufgabeFarben::gruenFlaeche);
}

QString AufgabeAuScreen::stellenName(const AufgabeStelle& stelle) const
{
    QString name = stelle.anzeigeName();
    if (name.isEmpty())
        name = stelle.istArbeitgeber() ? l10n().aufgArbeitgeber() : QStringLiteral("Agentur für Arbeit");
    return name;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::fertig()
{
    const MitgliedAufgabe& auf = aufgabe();
    const std::optional<PortoHeute>& porto = m_st->porto();
    Ansicht a;
    a.abzeichen = new AufgabeAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    const QString um = auf.erledigtAm ? zeit(*auf.erledigtAm) : QString();
    const bool beideDaten = auf.auVon && auf.auBis;
    QList<QWidget*> zeilen{fertigZeile(l10n().aufgWegArzt())};

    if (auf.keineStelle()) {
        a.titel = l10n().aufgKeineStelleTitel();
        if (beideDaten)
            zeilen << fertigZeile(l10n().aufgFertigAu(dKurz(*auf.auVon), d(*auf.auBis)), um);
        a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-fertig-zeilen"));
        a.inhalt << mitSchluessel(
            new AufgabeKarte({new AufgabeZeile(QStringLiteral("folder"), auText(l10n().aufgKeineStelleText()))}),
            QStringLiteral("aufgabe-keine-stelle"));
    } else {
        a.titel = l10n().aufgFertigTitel();
        if (beideDaten)
            zeilen << fertigZeile(l10n().aufgFertigAu(dKurz(*auf.auVon), d(*auf.auBis)));
        if (auf.faxGesendet() && auf.stelle)
            zeilen << fertigZeile(l10n().aufgFertigFax(stelleAnzeige(auf.stelle)), {}, QStringLiteral("fax"));
        if (auf.weg == QStringLiteral("personal")) {
            zeilen << fertigZeile(l10n().aufgFertigPersoenlich());
            zeilen << fertigZeile(l10n().aufgFertigEingeworfen(), um);
        } else if (auf.weg == QStringLiteral("post")) {
            const bool einschreiben = auf.versandart == QStringLiteral("einschreiben");
            QStringList zweite;
            if (!um.isEmpty())
                zweite << um;
            // Only a price this screen has seen today; the end view asks for none.
            if (porto)
                zweite << euro(einschreiben ? porto->einschreibenCent : porto->standardbriefCent);
            if (auf.sendungsnummer)
                zweite << l10n().aufgFertigSendung();
            zeilen << mitSchluessel(
                fertigZeile(einschreiben ? l10n().aufgFertigEinschreiben() : l10n().aufgFertigStandard(),
                            zweite.join(QStringLiteral(" · "))),
                QStringLiteral("aufgabe-fertig-post"));
        }
        const QList<AufgabeStelle> bescheid = auf.nurBescheid();
        if (!bescheid.isEmpty()) {
            QStringList namen;
            for (const AufgabeStelle& s : bescheid)
                namen << stellenName(s);
            QString zweite = namen.join(QStringLiteral(", "));
            if (!auf.weg && !um.isEmpty())
                zweite += QStringLiteral(" · ") + um;
            zeilen << fertigZeile(l10n().aufgFertigMitgeteilt(), zweite, QStringLiteral("chat_bubble_outline"));
        }
        a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-fertig-zeilen"));
    }
    if (const std::optional<QDate> wieder = auf.naechsteFrage())
        a.inhalt << mitSchluessel(new AufgabeLeise(l10n().aufgNaechsteFrage(tag(*wieder))),
                                  QStringLiteral("aufgabe-naechste-frage"));
    a.knoepfe << knopf(l10n().close(), QStringLiteral("aufgabe-ende-schliessen"), [this] { schliessen(true); }, false);
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::postVorbei()
{
    Ansicht a;
    a.kopf = fortschritt(false);
    a.titel = l10n().aufgJetztPersoenlich();
    if (aufgabe().fristPost)
        a.inhalt << mitSchluessel(
            new AufgabeWarnBand(auText(l10n().aufgPostFristVorbei(tagKurz(*aufgabe().fristPost)))),
            QStringLiteral("aufgabe-post-vorbei"));
    a.inhalt << persoenlichKarte(QStringLiteral("aufgabe-weg-wechseln"), [this] { m_st->wegWechseln(); });
    return a;
}

AufgabeAuScreen::Ansicht AufgabeAuScreen::andererSchritt()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgTitelAu();
    a.knoepfe << knopf(
        weiterText(), QStringLiteral("aufgabe-weiter"), [this] { m_st->weiter(); }, true, laeuft(), laeuft());
    return a;
}

} // namespace norvana
