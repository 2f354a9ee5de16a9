#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/Zeitgeber.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

// The views from the start question to the choice of the way.

namespace norvana {

namespace {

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

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::start()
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
        a.titel = l10n().aufgStartFrageHeute(tag(*m_a.quelleAuEnde));
    else
        a.titel = l10n().aufgStartFrage(m_a.quelleAuEnde ? tag(*m_a.quelleAuEnde) : QString());

    const std::optional<AufgabeArzt>& arzt = m_a.arzt;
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

    a.knoepfe << knopf(
        l10n().aufgJa(), QStringLiteral("aufgabe-ja"), [this] { antwort(QStringLiteral("ja")); }, true, m_laeuft);
    a.knoepfe << knopf(
        l10n().aufgNein(), QStringLiteral("aufgabe-nein"), [this] { antwort(QStringLiteral("nein")); }, false, false,
        m_laeuft);
    a.knoepfe << link(
        l10n().later(), QStringLiteral("aufgabe-spaeter"), [this] { antwort(QStringLiteral("spaeter")); }, m_laeuft);
    return a;
}

// ---- doctor ---------------------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::p1()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP1Titel();
    a.inhalt << new AufgabeKartenFlaeche(QStringLiteral("medical_services"));
    QList<QWidget*> zeilen;
    const std::optional<AufgabeArzt>& arzt = m_a.arzt;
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

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::p2()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP2Titel();
    const bool jc = m_a.stelle && m_a.stelle->istJobcenter();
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

    const QString ja = jc && m_a.papierNoetig ? l10n().aufgP2JaJc() : l10n().aufgP2Ja();
    a.knoepfe << knopf(
        ja, QStringLiteral("aufgabe-p2-ja"),
        [this] {
            schritt({"antwort", "erhalten"});
        },
        true, m_laeuft);
    a.knoepfe << knopf(
        l10n().aufgP2Nein(), QStringLiteral("aufgabe-p2-nein"),
        [this] {
            schritt({"antwort", "nicht_erhalten"});
        },
        false, false, m_laeuft);
    return a;
}

// ---- certificate data -----------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::p3()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP3Titel();
    DatumArt von{true, QStringLiteral("aufgabe-von"), true};
    DatumArt bis{true, QStringLiteral("aufgabe-bis"), true};
    QWidget* vonFeld = datumFeld(
        QStringLiteral("arbeitsunfähig seit"), m_auVon ? d(*m_auVon) : l10n().aufgDatumWaehlen(), !m_auVon,
        [this] { p3Datum(false); }, von);
    QWidget* bisFeld = datumFeld(
        QStringLiteral("voraussichtlich bis"), m_auBis ? d(*m_auBis) : l10n().aufgDatumWaehlen(), !m_auBis,
        [this] { p3Datum(true); }, bis);
    a.inhalt << auSpalte({auReihe({vonFeld, bisFeld}), new AufgabeLeise(l10n().aufgP3Hinweis())}, 8);
    a.inhalt << fotoFeld(QStringLiteral("p3_daten"), l10n().aufgFotoBlatt());

    auto* haken = new Haken(m_bestaetigt);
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
        reihe, m_bestaetigt, m_laeuft ? std::function<void()>() : [this] {
            m_bestaetigt = !m_bestaetigt;
            m_bestaetigtGeaendert = true;
            aktualisieren();
        });
    bestaetigen->setObjectName(QStringLiteral("aufgabe-bestaetigen"));
    bestaetigen->setAccessibleName(l10n().aufgP3BestaetigungFett() + QStringLiteral(" ") +
                                   l10n().aufgP3BestaetigungRest());
    bestaetigen->setAccessibleDescription(m_bestaetigt ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    bestaetigen->setProperty("angehakt", m_bestaetigt);
    a.inhalt << bestaetigen;
    if (m_bestaetigtGeaendert) {
        m_bestaetigtGeaendert = false;
        haken->einblenden();
    }

    a.knoepfe << knopf(
        weiterText(), QStringLiteral("aufgabe-p3"),
        [this] {
            if (!m_auVon || !m_auBis) {
                m_fehler = l10n().aufgP3DatumFehlt();
            } else if (*m_auBis < *m_auVon) {
                m_fehler = l10n().aufgP3BisVorVon();
            } else if (!m_bestaetigt) {
                m_fehler = l10n().aufgP3BestaetigenFehlt();
            } else {
                schritt(AufgabeEingaben("au_von", m_auVon->toString(QStringLiteral("yyyy-MM-dd")))
                            .text("au_bis", m_auBis->toString(QStringLiteral("yyyy-MM-dd")))
                            .wahrheit("bestaetigt", true));
                return;
            }
            aktualisieren();
        },
        true, m_laeuft);
    return a;
}

QCoro::Task<> AufgabeAuSteuerung::p3Datum(bool bisFeld)
{
    QPointer<AufgabeAuSteuerung> self(this);
    const std::optional<QDate> anfang = bisFeld ? (m_auBis ? m_auBis : m_auVon) : m_auVon;
    auto t = datumWaehlen(anfang);
    const std::optional<QDate> tag = co_await t;
    if (!self || !tag)
        co_return;
    (bisFeld ? m_auBis : m_auVon) = *tag;
    aktualisieren();
}

// ---- institutions ----------------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::p4()
{
    Ansicht a;
    a.kopf = fortschritt();
    a.titel = l10n().aufgP4Titel();
    const QString haupt = m_a.stelle ? m_a.stelle->typ : QStringLiteral("keine");
    const QList<AufgabeStelle> nur = m_a.nurBescheid();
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
            pille = m_a.papierNoetig ? l10n().aufgPillPapier() : l10n().aufgPillElektronisch();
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

    const std::optional<QString> nummern = m_a.stelle ? m_a.stelle->nummern() : std::nullopt;
    const bool keine = haupt == QLatin1String("keine") && nur.isEmpty();
    if (nummern || m_a.faxGesendet() || keine) {
        QList<QWidget*> zeilen;
        if (nummern && !nurArten.contains(haupt))
            zeilen << new AufgabeZeile(QStringLiteral("sell"), auText(*nummern));
        if (m_a.faxGesendet()) {
            QString text = l10n().aufgFaxGesendet(m_a.stelle ? m_a.stelle->anzeigeName() : QString());
            if (m_a.papierNoetig)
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
        l10n().aufgFirmaLink(), QStringLiteral("aufgabe-firma"),
        [this] {
            m_firmaModus = true;
            m_fehler.reset();
            aktualisieren();
        },
        m_laeuft);

    const bool mitteilen = !m_a.papierNoetig && !nur.isEmpty();
    a.knoepfe << knopf(
        mitteilen ? l10n().aufgMitteilenKnopf() : l10n().aufgP4Ok(), QStringLiteral("aufgabe-p4"),
        [this, mitteilen] {
            schritt({"antwort", mitteilen ? "mitgeteilt" : "bestaetigt"});
        },
        true, m_laeuft);
    return a;
}

// ---- employer entry ----------------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::firmaAnsicht()
{
    Ansicht a;
    a.kopf = fortschritt(true, QStringLiteral("p4_stelle"));
    a.titel = l10n().aufgFirmaTitel();
    if (!m_firmaFrei) {
        a.inhalt << feld(m_suche, FeldArt{l10n().aufgFirmaSuchen(), {}, QStringLiteral("search")});
        for (const KatalogFirma& firma : std::as_const(m_firmen)) {
            auto* reihe = new QWidget;
            auto* rl = new QHBoxLayout(reihe);
            rl->setContentsMargins(14, 12, 14, 12);
            rl->setSpacing(12);
            rl->addWidget(new AufgabeSymbol(QStringLiteral("business")));
            rl->addWidget(auText(firma.name, 16, QFont::DemiBold), 1);
            if (firma.ort)
                rl->addWidget(new AufgabePille(*firma.ort, &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise));
            const bool gewaehlt = m_firma && m_firma->id == firma.id;
            auto* flaeche = new AufgabeFlaeche(reihe, gewaehlt, m_laeuft ? std::function<void()>() : [this, firma] {
                m_firma = firma;
                aktualisieren();
            }, {}, 18);
            flaeche->setObjectName(QStringLiteral("aufgabe-firma-") + QString::number(firma.id));
            a.inhalt << flaeche;
        }
        a.inhalt << link(
            l10n().aufgFirmaSelbst(), QStringLiteral("aufgabe-firma-frei"),
            [this] {
                m_firmaFrei = true;
                m_firma.reset();
                aktualisieren();
            },
            m_laeuft);
    } else {
        a.inhalt << feld(m_firmaName, FeldArt{{}, l10n().aufgFirmaName(), {}});
        a.inhalt << feld(m_firmaOrt, FeldArt{{}, l10n().aufgFirmaOrt(), {}});
    }
    QWidget* seit = datumFeld(
        l10n().aufgBeschaeftigtSeit(), m_seit ? d(*m_seit) : l10n().aufgDatumWaehlen(), !m_seit,
        [this] { firmaDatum(false); }, DatumArt{false, QStringLiteral("aufgabe-firma-seit"), false});
    QWidget* bis = datumFeld(
        l10n().aufgBeschaeftigtBis(), m_bis ? d(*m_bis) : l10n().aufgUnbefristet(), false, [this] { firmaDatum(true); },
        DatumArt{false, QStringLiteral("aufgabe-firma-bis"), false});
    a.inhalt << auSpalte({auReihe({seit, bis}), new AufgabeLeise(l10n().aufgFirmaHinweis())}, 8);

    a.knoepfe << knopf(
        l10n().save(), QStringLiteral("aufgabe-firma-speichern"), [this] { firmaSpeichern(); }, true, m_laeuft);
    a.knoepfe << link(
        l10n().cancel(), QStringLiteral("aufgabe-firma-abbrechen"),
        [this] {
            m_firmaModus = false;
            aktualisieren();
        },
        m_laeuft);
    return a;
}

QCoro::Task<> AufgabeAuSteuerung::firmaDatum(bool bisFeld)
{
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = datumWaehlen(bisFeld ? (m_bis ? m_bis : m_seit) : m_seit);
    const std::optional<QDate> tag = co_await t;
    if (!self)
        co_return;
    if (bisFeld)
        m_bis = tag; // dismissed: open-ended again
    else if (tag)
        m_seit = tag;
    aktualisieren();
}

void AufgabeAuSteuerung::firmaSpeichern()
{
    const QString name = m_firma ? m_firma->name : m_firmaName->text().trimmed();
    if (name.isEmpty() || !m_seit) {
        m_fehler = l10n().aufgFirmaFehlt();
        aktualisieren();
        return;
    }
    const QString ort = m_firma ? m_firma->ort.value_or(QString()) : m_firmaOrt->text().trimmed();
    AufgabeEingaben firma;
    if (m_firma)
        firma.zahl("katalog_id", m_firma->id);
    else
        firma.leer("katalog_id");
    firma.text("name", name);
    if (!ort.isEmpty())
        firma.text("ort", ort);
    AufgabeEingaben antworten("antwort", "firma");
    antworten.objekt("firma", firma).text("beschaeftigt_seit", m_seit->toString(QStringLiteral("yyyy-MM-dd")));
    if (m_bis)
        antworten.text("beschaeftigt_bis", m_bis->toString(QStringLiteral("yyyy-MM-dd")));
    else
        antworten.leer("beschaeftigt_bis");
    schritt(std::move(antworten), QStringLiteral("p4_stelle"));
}

void AufgabeAuSteuerung::suchen(const QString& text)
{
    m_suchTakt->stop();
    if (text.trimmed().size() < 2) {
        m_firmen.clear();
        aktualisieren();
        return;
    }
    m_suchTakt->start(350);
}

QCoro::Task<> AufgabeAuSteuerung::sucheSenden(QString q)
{
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().arbeitgeberSuchen(q);
    const ApiErgebnis<FirmenSuche> antwort = co_await t;
    if (!self)
        co_return;
    // An older search that answers late must not replace the current one's results.
    if (q != m_suche->text().trimmed())
        co_return;
    m_firmen = antwort ? antwort->firmen : QList<KatalogFirma>();
    if (!antwort || !antwort->erfolg)
        m_firmaFrei = true;
    aktualisieren();
}

// ---- choice of way ------------------------------------------------------------------------------

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::p5()
{
    Ansicht a;
    a.kopf = fortschritt(false, QStringLiteral("p5_weg"));
    a.titel = l10n().aufgP5Titel();
    a.inhalt << persoenlichKarte(QStringLiteral("aufgabe-personal"), [this] {
        schritt({"weg", "personal"}, QStringLiteral("p5_weg"));
    });
    WahlArt post;
    post.aus = vorbei(m_a.fristPost);
    if (m_a.fristPost) {
        const QString text = post.aus                   ? l10n().aufgFristVorbei()
                             : istHeute(*m_a.fristPost) ? l10n().aufgPostHeute()
                                                        : fristText(*m_a.fristPost);
        post.marke = fristPille(text, QStringLiteral("aufgabe-frist-post"), post.aus);
    }
    a.inhalt << wahl(
        QStringLiteral("mail"), QStringLiteral("aufgabe-post"),
        [this] {
            schritt({"weg", "post"}, QStringLiteral("p5_weg"));
        },
        l10n().aufgPost(), post);
    if (m_laeuft)
        a.knoepfe << laedtAnzeige();
    return a;
}

} // namespace norvana
