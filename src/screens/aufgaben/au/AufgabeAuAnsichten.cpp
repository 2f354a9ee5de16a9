#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>

// The views from the start question to the choice of the way.

namespace norvana {

namespace {

// Ukrainian says "on Wednesday" with "у" and the accusative: середа → у середу,
// п’ятниця → у п’ятницю; the other weekdays keep their form. The sentence holds the "у".
// The apostrophe is the catalogue's ’, where CLDR writes ʼ.
QString alsZeitpunkt(const QString& tag, const QString& sprache)
{
    if (sprache != u"uk")
        return tag;
    QString text = tag;
    text.replace(QChar(0x02BC), QChar(0x2019));
    const qsizetype komma = text.indexOf(u',');
    const qsizetype ende = komma < 0 ? text.size() : komma;
    if (ende == 0)
        return text;
    if (text.at(ende - 1) == u'а')
        text[ende - 1] = u'у';
    else if (text.at(ende - 1) == u'я')
        text[ende - 1] = u'ю';
    return text;
}

// The tick box of the certificate view: empty with a muted border, or pink
// with a white check; it moves between the two in 150 ms.
class Haken : public QWidget
{
public:
    Haken(bool an, QWidget* parent = nullptr) : QWidget(parent), m_an(an)
    {
        setFixedSize(28, 28);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_wert = an ? 1.0 : 0.0;
    }
    // From the other state to this one.
    void einblenden()
    {
        const double ziel = m_an ? 1.0 : 0.0;
        auto* anim = new QVariantAnimation(this);
        anim->setStartValue(1.0 - ziel);
        anim->setEndValue(ziel);
        anim->setDuration(150);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_wert = v.toDouble();
            update();
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AufgabeFarben& f = AufgabeFarben::von(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QColor rosa = QColor::fromRgba(0xFFC2185B);
        QColor rand = f.textLeise;
        rand.setAlphaF(float(0.6 * (1 - m_wert)));
        rosa.setAlphaF(float(m_wert));
        p.setPen(QPen(rand, 2));
        p.setBrush(rosa);
        p.drawRoundedRect(r, 7, 7);
        if (m_wert > 0.01) {
            QColor weiss(Qt::white);
            weiss.setAlphaF(float(m_wert));
            MaterialIcons::malen(p, r.adjusted(2, 2, -2, -2), QStringLiteral("check"), weiss);
        }
    }

private:
    bool m_an;
    double m_wert = 0;
};

// The display name, or the kind's own word when even that is empty.
QString stelleName(const AufgabeStelle& s, const AppLocalizations& l10n)
{
    const QString name = s.anzeigeName();
    if (!name.isEmpty())
        return name;
    return s.typ == QLatin1String("arbeitgeber") ? l10n.aufgArbeitgeber() : QStringLiteral("Agentur für Arbeit");
}

QString artIcon(const QString& typ)
{
    if (typ == QLatin1String("jobcenter"))
        return QStringLiteral("account_balance");
    if (typ == QLatin1String("arbeitgeber"))
        return QStringLiteral("business");
    return QStringLiteral("work");
}

} // namespace

// ---- start question ----------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::start()
{
    Ansicht a;
    auto* pille = new AufgabePille(l10n().aufgDerWoche(), &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosa);
    auto* kopf = new QWidget;
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(pille);
    kl->addStretch(1);
    a.kopf = kopf;
    a.abzeichen = new AufgabeAbzeichen(QStringLiteral("event_repeat"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche);
    if (endetHeute())
        a.titel = l10n().aufgStartFrageHeute(tag(*aufgabe().quelleAuEnde));
    else
        a.titel = l10n().aufgStartFrage(
            aufgabe().quelleAuEnde ? alsZeitpunkt(tag(*aufgabe().quelleAuEnde), l10n().localeName()) : QString());

    const std::optional<AufgabeArzt>& arzt = aufgabe().arzt;
    const std::optional<QString> name = arzt ? arzt->anzeigeName() : std::nullopt;
    QString von;
    if (name)
        von = l10n().aufgStartVon(*name);
    else if (arzt && arzt->praxis)
        von = l10n().aufgStartVon(*arzt->praxis);
    else
        von = l10n().aufgStartVonArzt();
    QLabel* erste = auText(von, 16, QFont::DemiBold);
    erste->setObjectName(QStringLiteral("aufgabe-start-arzt"));
    QList<QWidget*> zeilen{erste};
    if (name) {
        if (const std::optional<QString> zusatz = arzt->praxisZusatz())
            zeilen << new AufgabeLeise(*zusatz);
    }
    zeilen << new AufgabeLeise(QStringLiteral("Folgebescheinigung"));
    a.inhalt << new AufgabeKarte({new AufgabeZeile(QStringLiteral("person"), auSpalte(zeilen, 3))});
    a.inhalt << new AufgabeLeise(l10n().aufgStartHinweis());

    using Antwort = AufgabeAuSteuerung::StartAntwort;
    a.knoepfe << knopf(
        l10n().aufgJa(), QStringLiteral("aufgabe-ja"), [this] { m_st->antworten(Antwort::ja); }, true, laeuft());
    a.knoepfe << knopf(
        l10n().aufgNein(), QStringLiteral("aufgabe-nein"), [this] { m_st->antworten(Antwort::nein); }, false, false,
        laeuft());
    a.knoepfe << link(
        l10n().later(), QStringLiteral("aufgabe-spaeter"), [this] { m_st->antworten(Antwort::spaeter); }, laeuft());
    return a;
}

// ---- doctor ---------------------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::p1()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP1Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("medical_services"));
    QList<QWidget*> zeilen;
    const std::optional<AufgabeArzt>& arzt = aufgabe().arzt;
    if (!arzt) {
        zeilen << auText(l10n().aufgKeinArzt());
    } else {
        if (const std::optional<QString> name = arzt->anzeigeName()) {
            QList<QWidget*> teile{auText(*name, 17, QFont::Bold)};
            if (const std::optional<QString> zusatz = arzt->praxisZusatz())
                teile << new AufgabeLeise(*zusatz);
            zeilen << new AufgabeZeile(QStringLiteral("person"), auSpalte(teile, 2));
        } else if (arzt->praxis) {
            zeilen << new AufgabeZeile(QStringLiteral("local_hospital"), auSpalte({auText(*arzt->praxis, 17, QFont::Bold)}));
        }
        const QStringList anschrift = arzt->anschrift();
        if (!anschrift.isEmpty())
            zeilen << new AufgabeZeile(QStringLiteral("place"), auText(anschrift.join(QStringLiteral(", "))));
        if (arzt->telefon)
            zeilen << new AufgabeZeile(QStringLiteral("phone"), auText(*arzt->telefon));
    }
    auto* karte = new AufgabeKarte(zeilen);
    karte->setObjectName(QStringLiteral("aufgabe-p1-arzt"));
    a.inhalt << karte;
    const std::optional<AufgabePunkt> ziel = arzt ? arzt->position : std::nullopt;
    if (ziel)
        a.knoepfe << ortHinweis();
    a.knoepfe << angekommenKnopf(QStringLiteral("aufgabe-p1"), ziel);
    return a;
}

// ---- certificate request -------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::p2()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP2Titel();
    const bool jc = aufgabe().stelle && aufgabe().stelle->istJobcenter();
    QList<std::pair<QString, bool>> teile{{QStringLiteral("„"), false},
                                          {QStringLiteral("Bitte stellen Sie mir eine Folgebescheinigung für einen "
                                                          "Monat aus"),
                                           false}};
    if (jc) {
        teile << std::pair{QStringLiteral(" – "), false} << std::pair{QStringLiteral("ohne Krankengeld"), true}
              << std::pair{QStringLiteral(", ich beziehe Bürgergeld. Bitte drucken Sie mir auch die "), false}
              << std::pair{QStringLiteral("Ausfertigung zur Vorlage beim Arbeitgeber"), true}
              << std::pair{QStringLiteral(" für das Jobcenter aus."), false};
    } else {
        teile << std::pair{QStringLiteral("."), false};
    }
    teile << std::pair{QStringLiteral("“"), false};
    std::optional<QString> uebersetzung;
    if (!deutsch())
        uebersetzung = jc ? l10n().aufgP2Satz() + QStringLiteral(" ") + l10n().aufgP2SatzJc() : l10n().aufgP2Satz();
    auto* satz = new AufgabeArztSatz(teile, uebersetzung);
    QString ohneZeichen;
    for (qsizetype i = 1; i + 1 < teile.size(); ++i)
        ohneZeichen += teile[i].first;
    // Screen readers read the sentence without the quotation marks.
    satz->setAccessibleName(ohneZeichen);
    auto* vorlesen = new QWidget;
    vorlesen->setObjectName(QStringLiteral("aufgabe-p2-satz"));
    vorlesen->setAccessibleName(ohneZeichen);
    vorlesen->setFixedHeight(0);
    a.inhalt << satz << vorlesen;

    const QString ja = jc && aufgabe().papierNoetig ? l10n().aufgP2JaJc() : l10n().aufgP2Ja();
    a.knoepfe << knopf(
        ja, QStringLiteral("aufgabe-p2-ja"), [this] { m_st->auErhalten(true); }, true, laeuft());
    a.knoepfe << knopf(
        l10n().aufgP2Nein(), QStringLiteral("aufgabe-p2-nein"), [this] { m_st->auErhalten(false); }, false, false,
        laeuft());
    return a;
}

// ---- certificate data -----------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::p3()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP3Titel();
    DatumArt von{true, QStringLiteral("aufgabe-von"), true};
    DatumArt bis{true, QStringLiteral("aufgabe-bis"), true};
    using Feld = AufgabeAuSteuerung::DatumFeld;
    const std::optional<QDate>& auVon = m_st->auVon();
    const std::optional<QDate>& auBis = m_st->auBis();
    QWidget* vonFeld = datumFeld(
        QStringLiteral("arbeitsunfähig seit"), auVon ? d(*auVon) : l10n().aufgDatumWaehlen(), !auVon,
        [this] { datumWaehlen(Feld::auVon); }, von);
    QWidget* bisFeld = datumFeld(
        QStringLiteral("voraussichtlich bis"), auBis ? d(*auBis) : l10n().aufgDatumWaehlen(), !auBis,
        [this] { datumWaehlen(Feld::auBis); }, bis);
    a.inhalt << auSpalte({auReihe({vonFeld, bisFeld}), new AufgabeLeise(l10n().aufgP3Hinweis())}, 8);
    a.inhalt << fotoFeld(QStringLiteral("p3_daten"), l10n().aufgFotoBlatt());

    const bool bestaetigt = m_st->bestaetigt();
    auto* haken = new Haken(bestaetigt);
    auto* text = auText(QString(), 15);
    text->setTextFormat(Qt::RichText);
    text->setText(QStringLiteral("<b>%1</b> %2")
                      .arg(l10n().aufgP3BestaetigungFett().toHtmlEscaped(),
                           l10n().aufgP3BestaetigungRest().toHtmlEscaped()));
    auto* reihe = new QWidget;
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(18, 18, 18, 18);
    rl->setSpacing(14);
    rl->addWidget(haken, 0, Qt::AlignTop);
    rl->addWidget(text, 1);
    auto* bestaetigen = new AufgabeFlaeche(
        reihe, bestaetigt, laeuft() ? std::function<void()>() : [this] { m_st->bestaetigenUmschalten(); });
    bestaetigen->setObjectName(QStringLiteral("aufgabe-bestaetigen"));
    bestaetigen->setAccessibleName(l10n().aufgP3BestaetigungFett() + QStringLiteral(" ") +
                                   l10n().aufgP3BestaetigungRest());
    bestaetigen->setAccessibleDescription(bestaetigt ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    bestaetigen->setProperty("angehakt", bestaetigt);
    a.inhalt << bestaetigen;
    // Only a change of the tick animates; a rebuild for anything else does not.
    if (m_bestaetigtGezeigt && *m_bestaetigtGezeigt != bestaetigt)
        haken->einblenden();
    m_bestaetigtGezeigt = bestaetigt;

    a.knoepfe << knopf(
        weiterText(), QStringLiteral("aufgabe-p3"), [this] { m_st->datenSenden(); }, true, laeuft());
    return a;
}

// ---- institutions ----------------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::p4()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP4Titel();
    const MitgliedAufgabe& auf = aufgabe();
    const QString haupt = auf.stelle ? auf.stelle->typ : QStringLiteral("keine");
    const QList<AufgabeStelle> nur = auf.nurBescheid();
    QSet<QString> nurArten;
    for (const AufgabeStelle& s : nur)
        nurArten.insert(s.typ);

    QList<QWidget*> artZeilen;
    for (const QString& art : {QStringLiteral("jobcenter"), QStringLiteral("arbeitgeber"),
                               QStringLiteral("arbeitsagentur")}) {
        if (nurArten.contains(art))
            continue;
        const bool istHaupt = art == haupt;
        const QString name = art == QLatin1String("jobcenter")     ? QStringLiteral("Jobcenter")
                             : art == QLatin1String("arbeitgeber") ? l10n().aufgArbeitgeber()
                                                                   : QStringLiteral("Agentur für Arbeit");
        QString pille;
        if (art == QLatin1String("arbeitgeber"))
            pille = istHaupt ? l10n().aufgPillElektronisch() : l10n().aufgPillNichtBeschaeftigt();
        else if (istHaupt)
            pille = auf.papierNoetig ? l10n().aufgPillPapier() : l10n().aufgPillElektronisch();
        else
            pille = l10n().aufgPillNein();
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(12);
        rl->addWidget(istHaupt ? new AufgabeSymbol(artIcon(art))
                               : new AufgabeSymbol(artIcon(art), &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche));
        rl->addWidget(istHaupt ? auText(name, 16, QFont::Bold) : auText(name, 16, QFont::Normal, &AufgabeFarben::textLeise),
                      1);
        rl->addWidget(istHaupt ? new AufgabePille(pille, &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosa)
                               : new AufgabePille(pille, &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise));
        reihe->setObjectName(QStringLiteral("aufgabe-p4-zeile-") + art);
        artZeilen << reihe;
    }
    if (!artZeilen.isEmpty())
        a.inhalt << new AufgabeKarte(artZeilen);

    const std::optional<QString> nummern = auf.stelle ? auf.stelle->nummern() : std::nullopt;
    const bool keine = haupt == QLatin1String("keine") && nur.isEmpty();
    if (nummern || auf.faxGesendet() || keine) {
        QList<QWidget*> zeilen;
        if (nummern && !nurArten.contains(haupt))
            zeilen << new AufgabeZeile(QStringLiteral("sell"), auText(*nummern));
        if (auf.faxGesendet()) {
            QString text = l10n().aufgFaxGesendet(auf.stelle ? auf.stelle->anzeigeName() : QString());
            if (auf.papierNoetig)
                text += QStringLiteral(" ") + l10n().aufgBlattTrotzdem();
            zeilen << new AufgabeZeile(QStringLiteral("fax"), auText(text));
        }
        if (keine)
            zeilen << auText(l10n().aufgKeineStelle());
        if (!zeilen.isEmpty())
            a.inhalt << new AufgabeKarte(zeilen);
    }

    if (!nur.isEmpty()) {
        QList<QWidget*> zeilen;
        zeilen << new AufgabeZeile(QStringLiteral("chat_bubble_outline"),
                                   auSpalte({auText(l10n().aufgNurBescheid(), 16, QFont::Bold)}));
        for (const AufgabeStelle& s : nur) {
            QList<QWidget*> teile{auText(stelleName(s, l10n()), 16, QFont::Bold)};
            if (s.ort)
                teile << auText(*s.ort, 13, QFont::Normal, &AufgabeFarben::textLeise);
            if (const std::optional<QString> n = s.nummern())
                teile << auText(*n, 13, QFont::Normal, &AufgabeFarben::textLeise);
            auto* zeile = new AufgabeZeile(artIcon(s.typ), auSpalte(teile, 2));
            zeile->setObjectName(QStringLiteral("aufgabe-bescheid-") + s.typ);
            zeilen << zeile;
        }
        zeilen << new AufgabeLeise(l10n().aufgNurBescheidText());
        auto* karte = new AufgabeKarte(zeilen);
        karte->setObjectName(QStringLiteral("aufgabe-nur-bescheid"));
        a.inhalt << karte;
    }

    a.inhalt << link(
        l10n().aufgFirmaLink(), QStringLiteral("aufgabe-firma"), [this] { m_st->firmaOeffnen(); }, laeuft());

    const bool mitteilen = !auf.papierNoetig && !nur.isEmpty();
    a.knoepfe << knopf(
        mitteilen ? l10n().aufgMitteilenKnopf() : l10n().aufgP4Ok(), QStringLiteral("aufgabe-p4"),
        [this] { m_st->stelleBestaetigen(); }, true, laeuft());
    return a;
}

// ---- employer entry ----------------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::firmaAnsicht()
{
    Ansicht a;
    a.kopf = fortschritt(true, QStringLiteral("p4_stelle"));
    a.titel = l10n().aufgFirmaTitel();
    using Feld = AufgabeAuSteuerung::DatumFeld;
    if (!m_st->firmaFrei()) {
        a.inhalt << feld(m_suche, FeldArt{l10n().aufgFirmaSuchen(), {}, QStringLiteral("search")});
        for (const KatalogFirma& firma : m_st->firmen()) {
            auto* reihe = new QWidget;
            auto* rl = new QHBoxLayout(reihe);
            rl->setContentsMargins(14, 12, 14, 12);
            rl->setSpacing(12);
            rl->addWidget(new AufgabeSymbol(QStringLiteral("business")));
            rl->addWidget(auText(firma.name, 16, QFont::DemiBold), 1);
            if (firma.ort)
                rl->addWidget(new AufgabePille(*firma.ort, &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise));
            const bool gewaehlt = m_st->firma() && m_st->firma()->id == firma.id;
            auto* flaeche = new AufgabeFlaeche(
                reihe, gewaehlt, laeuft() ? std::function<void()>() : [this, firma] { m_st->firmaWaehlen(firma); }, {},
                18);
            flaeche->setObjectName(QStringLiteral("aufgabe-firma-") + QString::number(firma.id));
            a.inhalt << flaeche;
        }
        a.inhalt << link(
            l10n().aufgFirmaSelbst(), QStringLiteral("aufgabe-firma-frei"), [this] { m_st->firmaSelbstEingeben(); },
            laeuft());
    } else {
        a.inhalt << feld(m_firmaName, FeldArt{{}, l10n().aufgFirmaName(), {}});
        a.inhalt << feld(m_firmaOrt, FeldArt{{}, l10n().aufgFirmaOrt(), {}});
    }
    const std::optional<QDate>& seitTag = m_st->beschaeftigtSeit();
    const std::optional<QDate>& bisTag = m_st->beschaeftigtBis();
    QWidget* seit = datumFeld(
        l10n().aufgBeschaeftigtSeit(), seitTag ? d(*seitTag) : l10n().aufgDatumWaehlen(), !seitTag,
        [this] { datumWaehlen(Feld::beschaeftigtSeit); }, DatumArt{false, QStringLiteral("aufgabe-firma-seit"), false});
    QWidget* bis = datumFeld(
        l10n().aufgBeschaeftigtBis(), bisTag ? d(*bisTag) : l10n().aufgUnbefristet(), false,
        [this] { datumWaehlen(Feld::beschaeftigtBis); }, DatumArt{false, QStringLiteral("aufgabe-firma-bis"), false});
    a.inhalt << auSpalte({auReihe({seit, bis}), new AufgabeLeise(l10n().aufgFirmaHinweis())}, 8);

    a.knoepfe << knopf(
        l10n().save(), QStringLiteral("aufgabe-firma-speichern"),
        [this] {
            m_st->firmaSpeichern({m_firmaName->text(), m_firmaOrt->text()});
        },
        true, laeuft());
    a.knoepfe << link(
        l10n().cancel(), QStringLiteral("aufgabe-firma-abbrechen"), [this] { m_st->zurueck(); }, laeuft());
    return a;
}

// ---- choice of way ------------------------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::p5()
{
    Ansicht a;
    a.kopf = fortschritt(false, QStringLiteral("p5_weg"));
    a.titel = l10n().aufgP5Titel();
    using Weg = AufgabeAuSteuerung::Weg;
    a.inhalt << persoenlichKarte(QStringLiteral("aufgabe-personal"), [this] { m_st->wegWaehlen(Weg::personal); });
    WahlArt post;
    const std::optional<QDate>& fristPost = aufgabe().fristPost;
    post.aus = vorbei(fristPost);
    if (fristPost) {
        const QString text = post.aus               ? l10n().aufgFristVorbei()
                             : istHeute(*fristPost) ? l10n().aufgPostHeute()
                                                    : fristText(*fristPost);
        post.marke = fristPille(text, QStringLiteral("aufgabe-frist-post"), post.aus);
    }
    a.inhalt << wahl(
        QStringLiteral("mail"), QStringLiteral("aufgabe-post"), [this] { m_st->wegWaehlen(Weg::post); },
        l10n().aufgPost(), post);
    if (laeuft())
        a.knoepfe << laedtAnzeige();
    return a;
}

} // namespace norvana
