#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/standort/Standort.h"
#include "toolkit/MaterialIcons.h"
#include "utils/Geodaesie.h"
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

GeoPunkt geo(const AufgabePunkt& p)
{
    return GeoPunkt{p.lat, p.lon};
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

std::optional<QString> AufgabeAuSteuerung::nummerText() const
{
    if (!m_a.stelle)
        return std::nullopt;
    QStringList teile;
    if (m_a.stelle->kundennummer)
        teile << QStringLiteral("Kundennummer ") + *m_a.stelle->kundennummer;
    if (m_a.stelle->bgNummer)
        teile << QStringLiteral("BG-Nummer ") + *m_a.stelle->bgNummer;
    if (teile.isEmpty())
        return std::nullopt;
    return teile.join(QLatin1Char(' ') + l10n().aufgUnd() + QLatin1Char(' '));
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::pe6()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPe6Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("account_balance"));

    const std::optional<AufgabeStelle>& stelle = m_a.stelle;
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
    if (m_a.auVon && m_a.auBis)
        zeilen << new AufgabeZeile(QStringLiteral("description"),
                                   auText(l10n().aufgWorumGeht(dKurz(*m_a.auVon), d(*m_a.auBis))));
    a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-pe6-stelle"));

    const std::optional<AufgabePunkt> ziel = stelle ? stelle->position : std::nullopt;
    if (ziel)
        a.knoepfe << ortHinweis();
    a.knoepfe << angekommenKnopf(QStringLiteral("aufgabe-pe6"), ziel);
    a.knoepfe << andererWeg();
    return a;
}

QWidget* AufgabeAuSteuerung::einwurfWahl()
{
    auto karte = [this](bool direkt, const QString& key, const QString& titel, QWidget* pille) {
        auto* inhalt = new QWidget;
        auto* reihe = new QHBoxLayout(inhalt);
        reihe->setContentsMargins(14, 14, 14, 14);
        reihe->setSpacing(10);
        reihe->addWidget(radioMarke(m_einwurfDirekt == direkt), 0, Qt::AlignTop);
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
        if (!m_laeuft)
            tippen = [this, direkt] {
                m_einwurfDirekt = direkt;
                aktualisieren();
            };
        auto* flaeche = new AufgabeFlaeche(inhalt, m_einwurfDirekt == direkt, std::move(tippen), {}, 20);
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

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::pe7()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = m_einwurfDirekt ? l10n().aufgPe7TitelDirekt() : l10n().aufgPe7Titel();
    a.inhalt << einwurfWahl();
    if (!m_einwurfDirekt)
        a.inhalt << mitSchluessel(new UmschlagAufschrift(nummernZeilen(), l10n().aufgUmschlagBeschriften()),
                                  QStringLiteral("aufgabe-umschlag-aufschrift"));
    a.inhalt << musterPaar(m_einwurfDirekt ? std::optional<QString>(l10n().aufgInBriefkasten()) : std::nullopt);
    a.inhalt << mitSchluessel(new AufgabeVerbotBand(l10n().aufgNichtsAufsBlatt()),
                              QStringLiteral("aufgabe-nichts-aufs-blatt"));
    a.inhalt << fotoFeld(QStringLiteral("pe7_eingeworfen"), l10n().aufgFotoBriefkasten());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-pe7"), [this] {
        schritt({"einwurf", m_einwurfDirekt ? "direkt" : "umschlag"});
    });
    return a;
}

// ---- by post: envelope, post office ---------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po6()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo6Titel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgUmschlagGroesse())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgKlebebandHinweis()))});
    a.knoepfe << knopf(
        l10n().aufgHabeUmschlag(), QStringLiteral("aufgabe-umschlag-hat"),
        [this] {
            schritt({"umschlag", "hat"});
        },
        true, m_laeuft, m_laeuft);
    a.knoepfe << knopf(
        l10n().aufgKeinUmschlag(), QStringLiteral("aufgabe-umschlag-filiale"),
        [this] {
            schritt({"umschlag", "filiale"});
        },
        false, false, m_laeuft);
    a.knoepfe << andererWeg();
    return a;
}

QCoro::Task<> AufgabeAuSteuerung::filialenLaden()
{
    // Asked once per screen: the empty list stands while the request runs.
    if (m_filialen)
        co_return;
    m_filialen = QList<PostFiliale>();
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().filialen();
    QList<PostFiliale> filialen = co_await t;
    if (!self)
        co_return;
    m_filialen = std::move(filialen);
    aktualisieren();
}

QCoro::Task<> AufgabeAuSteuerung::woBinIch()
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    aktualisieren();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self)
        co_return;
    m_laeuft = false;
    m_standortGefragt = true;
    m_standort = hier ? std::optional<AufgabePunkt>(AufgabePunkt{hier->lat, hier->lon}) : std::nullopt;
    // The order changes with the position, so the pick goes.
    m_filiale.reset();
    aktualisieren();
}

QList<FilialeMitAbstand> AufgabeAuSteuerung::filialenSortiert() const
{
    return m_filialen ? nachAbstand(*m_filialen, m_standort) : QList<FilialeMitAbstand>{};
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::filialeAnsicht()
{
    if (!m_filialen)
        filialenLaden();
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = m_a.schritt == QLatin1String("po6a_filiale") ? l10n().aufgPo6aTitel() : l10n().aufgPo11Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("local_post_office"));

    if (!(m_standortGefragt && m_standort)) {
        QList<QWidget*> texte{auText(l10n().aufgWoBinIch(), 16, QFont::Bold)};
        if (m_standortGefragt)
            texte << mitSchluessel(new AufgabeLeise(l10n().aufgOrtNicht()), QStringLiteral("aufgabe-ort-nicht"));
        std::function<void()> tippen;
        if (!m_laeuft)
            tippen = [this] { woBinIch(); };
        auto* frage = new AufgabeFlaeche(symbolReihe(QStringLiteral("my_location"), texte), true, std::move(tippen));
        a.inhalt << mitSchluessel(frage, QStringLiteral("aufgabe-wo-bin-ich"));
    }
    if (m_filialen && m_filialen->isEmpty())
        a.inhalt << mitSchluessel(new AufgabeLeise(l10n().aufgKeineFilialen()), QStringLiteral("aufgabe-keine-filialen"));

    const QString sprache = l10n().localeName();
    const auto sortiert = filialenSortiert();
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
        if (!m_laeuft)
            tippen = [this, f = filiale] {
                m_filiale = f;
                aktualisieren();
            };
        const bool gewaehlt = m_filiale && m_filiale->id == filiale.id;
        auto* flaeche =
            new AufgabeFlaeche(symbolReihe(QStringLiteral("local_post_office"), texte), gewaehlt, std::move(tippen));
        a.inhalt << mitSchluessel(flaeche, QStringLiteral("aufgabe-filiale-") + QString::number(filiale.id));
    }

    a.knoepfe << ortHinweis();
    a.knoepfe << knopf(
        l10n().aufgAngekommen(), QStringLiteral("aufgabe-in-filiale"), [this] { inFiliale(); }, true, m_laeuft,
        m_laeuft);
    return a;
}

QCoro::Task<> AufgabeAuSteuerung::inFiliale()
{
    std::optional<PostFiliale> gewaehlt = m_filiale;
    if (!gewaehlt) {
        const auto sortiert = filialenSortiert();
        if (!sortiert.isEmpty() && sortiert.first().second)
            gewaehlt = sortiert.first().first;
    }
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    aktualisieren();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self)
        co_return;
    std::optional<int> distanz;
    if (hier) {
        if (!gewaehlt && m_filialen) {
            std::optional<double> naechste;
            for (const PostFiliale& f : *m_filialen) {
                if (!f.position)
                    continue;
                const double m = vincentyMeter(*hier, geo(*f.position)).value_or(0);
                if (!naechste || m < *naechste) {
                    naechste = m;
                    gewaehlt = f;
                }
            }
        }
        if (gewaehlt && gewaehlt->position)
            distanz = ganzeMeter(*hier, geo(*gewaehlt->position));
    }
    AufgabeEingaben antworten;
    if (gewaehlt)
        antworten.zahl("filiale_id", gewaehlt->id);
    schritt(std::move(antworten), std::nullopt, distanz);
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po6aUmschlag()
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
        l10n().aufgUmschlagBekommen(), QStringLiteral("aufgabe-po6a-umschlag"), [this] { schritt(); }, true, m_laeuft,
        m_laeuft);
    return a;
}

// ---- by post: the letter at home -------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po6b()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo6bTitel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgDingUmschlag())),
                                  new AufgabeZeile(QStringLiteral("edit"), auText(l10n().aufgDingStift())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgDingKlebeband())),
                                  new AufgabeZeile(QStringLiteral("description"), auText(l10n().aufgDingBlatt()))});
    a.knoepfe << knopf(
        l10n().aufgHabeAlles(), QStringLiteral("aufgabe-po6b"), [this] { schritt(); }, true, m_laeuft, m_laeuft);
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po7()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo7Titel();
    QStringList zeilen;
    if (m_a.stelle) {
        zeilen << m_a.stelle->anzeigeName() << m_a.stelle->anschrift();
        zeilen.removeAll(QString());
    }
    a.inhalt << mitSchluessel(new UmschlagVorne(zeilen, l10n().aufgBriefmarke()), QStringLiteral("aufgabe-umschlag-vorne"));
    a.inhalt << new AufgabeLeise(l10n().aufgPo7Hinweis());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po7"));
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po8()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo8Titel();
    QStringList zeilen = m_a.absender ? m_a.absender->zeilen() : QStringList();
    zeilen << nummernZeilen();
    a.inhalt << mitSchluessel(new UmschlagHinten(zeilen), QStringLiteral("aufgabe-umschlag-hinten"));
    a.inhalt << new AufgabeLeise(l10n().aufgPo8Hinweis());
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po8"));
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po9()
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

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po10()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo10Titel();
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("mail"), auText(l10n().aufgPo10Selbst())),
                                  new AufgabeZeile(QStringLiteral("healing"), auText(l10n().aufgPo10Band()))});
    if (m_a.umschlag == QStringLiteral("filiale")) {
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

QCoro::Task<> AufgabeAuSteuerung::portoLaden()
{
    if (m_portoAngefragt)
        co_return;
    m_portoAngefragt = true;
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().portoHeute();
    std::optional<PortoHeute> porto = co_await t;
    if (!self)
        co_return;
    m_porto = std::move(porto);
    aktualisieren();
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po12()
{
    portoLaden();
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgPo12Titel();
    struct Art
    {
        const char* key;
        QString icon, titel, text;
        std::optional<qint64> cent;
        QString satz, uebersetzung;
        const char* wert;
    };
    const QList<Art> arten{
        {"aufgabe-einschreiben", QStringLiteral("verified"), l10n().aufgEinschreiben(),
         l10n().aufgEinschreibenHinweis(), m_porto ? std::optional<qint64>(m_porto->einschreibenCent) : std::nullopt,
         QStringLiteral("Bitte als Einwurf-Einschreiben."), l10n().aufgSatzEinschreiben(), "einschreiben"},
        {"aufgabe-standard", QStringLiteral("mail"), l10n().aufgStandard(), l10n().aufgStandardHinweis(),
         m_porto ? std::optional<qint64>(m_porto->standardbriefCent) : std::nullopt,
         QStringLiteral("Bitte als normalen Brief."), l10n().aufgSatzStandard(), "standard"},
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
        const QString wert = QString::fromUtf8(art.wert);
        a.inhalt << wahl(
            art.icon, QString::fromLatin1(art.key),
            [this, wert] {
                schritt({"versandart", wert});
            },
            art.titel, w);
    }
    if (m_laeuft)
        a.knoepfe << laedtAnzeige();
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::po13()
{
    portoLaden();
    const bool einschreiben = m_a.versandart == QStringLiteral("einschreiben");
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
    if (m_porto)
        reihe->addWidget(mitSchluessel(
            auText(euro(einschreiben ? m_porto->einschreibenCent : m_porto->standardbriefCent), 34, QFont::ExtraBold),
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
    a.knoepfe << erledigtKnopf(QStringLiteral("aufgabe-po13"), [this, einschreiben] {
        const QString nummer = m_sendungsnummer->text().trimmed();
        if (einschreiben && !nummer.isEmpty())
            schritt({"sendungsnummer", nummer});
        else
            schritt();
    });
    return a;
}

// ---- end views -----------------------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::danke()
{
    Ansicht a;
    a.abzeichen = new AufgabeAbzeichen(QStringLiteral("favorite"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche);
    a.titel = l10n().aufgDanke();
    if (m_a.grund == QStringLiteral("arzt_nein")) {
        a.inhalt << mitSchluessel(new AufgabeKarte({auText(l10n().aufgArztNeinText())}),
                                  QStringLiteral("aufgabe-danke-text"));
    } else {
        a.inhalt << new AufgabeOkBand(l10n().aufgAntwortNein());
        QStringList saetze{endetHeute() ? l10n().aufgNeinTextMorgen() : l10n().aufgNeinText(tag(heute()))};
        if (m_a.stelle && m_a.stelle->istJobcenter())
            saetze << l10n().aufgNeinJobcenter();
        a.inhalt << mitSchluessel(new AufgabeKarte({auText(saetze.join(QLatin1Char(' ')))}),
                                  QStringLiteral("aufgabe-danke-text"));
        a.inhalt << new AufgabeLeise(l10n().aufgNeinChat());
    }
    a.knoepfe << knopf(l10n().close(), QStringLiteral("aufgabe-ende-schliessen"), [this] { schliessen(true); }, false);
    return a;
}

QWidget* AufgabeAuSteuerung::fertigZeile(const QString& text, const QString& zweite, const QString& icon)
{
    QList<QWidget*> teile{auText(text, 16, QFont::DemiBold)};
    if (!zweite.isEmpty())
        teile << auText(zweite, 13, QFont::Normal, &AufgabeFarben::textLeise);
    return new AufgabeZeile(icon.isEmpty() ? QStringLiteral("check") : icon, auSpalte(teile, 2), &AufgabeFarben::gruen,
                            &AufgabeFarben::gruenFlaeche);
}

QString AufgabeAuSteuerung::stellenName(const AufgabeStelle& stelle) const
{
    QString name = stelle.anzeigeName();
    if (name.isEmpty())
        name = stelle.istArbeitgeber() ? l10n().aufgArbeitgeber() : QStringLiteral("Agentur für Arbeit");
    return name;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::fertig()
{
    Ansicht a;
    a.abzeichen = new AufgabeAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    const QString um = m_a.erledigtAm ? zeit(*m_a.erledigtAm) : QString();
    const bool beideDaten = m_a.auVon && m_a.auBis;
    QList<QWidget*> zeilen{fertigZeile(l10n().aufgWegArzt())};

    if (m_a.keineStelle()) {
        a.titel = l10n().aufgKeineStelleTitel();
        if (beideDaten)
            zeilen << fertigZeile(l10n().aufgFertigAu(dKurz(*m_a.auVon), d(*m_a.auBis)), um);
        a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-fertig-zeilen"));
        a.inhalt << mitSchluessel(
            new AufgabeKarte({new AufgabeZeile(QStringLiteral("folder"), auText(l10n().aufgKeineStelleText()))}),
            QStringLiteral("aufgabe-keine-stelle"));
    } else {
        a.titel = l10n().aufgFertigTitel();
        if (beideDaten)
            zeilen << fertigZeile(l10n().aufgFertigAu(dKurz(*m_a.auVon), d(*m_a.auBis)));
        if (m_a.faxGesendet() && m_a.stelle)
            zeilen << fertigZeile(l10n().aufgFertigFax(stelleAnzeige(m_a.stelle)), {}, QStringLiteral("fax"));
        if (m_a.weg == QStringLiteral("personal")) {
            zeilen << fertigZeile(l10n().aufgFertigPersoenlich());
            zeilen << fertigZeile(l10n().aufgFertigEingeworfen(), um);
        } else if (m_a.weg == QStringLiteral("post")) {
            const bool einschreiben = m_a.versandart == QStringLiteral("einschreiben");
            QStringList zweite;
            if (!um.isEmpty())
                zweite << um;
            // Only a price this screen has seen today; the end view asks for none.
            if (m_porto)
                zweite << euro(einschreiben ? m_porto->einschreibenCent : m_porto->standardbriefCent);
            if (m_a.sendungsnummer)
                zweite << l10n().aufgFertigSendung();
            zeilen << mitSchluessel(
                fertigZeile(einschreiben ? l10n().aufgFertigEinschreiben() : l10n().aufgFertigStandard(),
                            zweite.join(QStringLiteral(" · "))),
                QStringLiteral("aufgabe-fertig-post"));
        }
        const QList<AufgabeStelle> bescheid = m_a.nurBescheid();
        if (!bescheid.isEmpty()) {
            QStringList namen;
            for (const AufgabeStelle& s : bescheid)
                namen << stellenName(s);
            QString zweite = namen.join(QStringLiteral(", "));
            if (!m_a.weg && !um.isEmpty())
                zweite += QStringLiteral(" · ") + um;
            zeilen << fertigZeile(l10n().aufgFertigMitgeteilt(), zweite, QStringLiteral("chat_bubble_outline"));
        }
        a.inhalt << mitSchluessel(new AufgabeKarte(zeilen), QStringLiteral("aufgabe-fertig-zeilen"));
    }
    if (const std::optional<QDate> wieder = m_a.naechsteFrage())
        a.inhalt << mitSchluessel(new AufgabeLeise(l10n().aufgNaechsteFrage(tag(*wieder))),
                                  QStringLiteral("aufgabe-naechste-frage"));
    a.knoepfe << knopf(l10n().close(), QStringLiteral("aufgabe-ende-schliessen"), [this] { schliessen(true); }, false);
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::postVorbei()
{
    Ansicht a;
    a.kopf = fortschritt(false);
    a.titel = l10n().aufgJetztPersoenlich();
    if (m_a.fristPost)
        a.inhalt << mitSchluessel(new AufgabeWarnBand(auText(l10n().aufgPostFristVorbei(tagKurz(*m_a.fristPost)))),
                                  QStringLiteral("aufgabe-post-vorbei"));
    a.inhalt << persoenlichKarte(QStringLiteral("aufgabe-weg-wechseln"), [this] { wegWechseln(); });
    return a;
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::andererSchritt()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgTitelAu();
    a.knoepfe << knopf(
        weiterText(), QStringLiteral("aufgabe-weiter"), [this] { schritt(); }, true, m_laeuft, m_laeuft);
    return a;
}

} // namespace norvana
