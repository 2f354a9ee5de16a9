#include "widgets/termine/KalenderKarten.h"

#include "l10n/AppLocalizations.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/KalenderSteuerung.h"
#include "toolkit/Icon.h"
#include "toolkit/Responsive.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "toolkit/ZiehenZumNeuladen.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/BegrenztesLabel.h"
#include "widgets/aufgaben/AufgabeFarben.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/termine/AlleinFrageKasten.h"
#include "widgets/termine/CheckinVerlauf.h"
#include "widgets/termine/TerminPille.h"
#include "widgets/termine/TreffpunktUhr.h"
#include "widgets/termine/UnterwegsBand.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kkInnen = 14;
const QString kkPunkt = QStringLiteral(" \u00B7 ");

QString kkTreffpunktIcon(std::optional<int> nummer)
{
    switch (nummer.value_or(0)) {
    case 1:
        return QStringLiteral("place");
    case 2:
        return QStringLiteral("home");
    case 3:
        return QStringLiteral("train");
    case 4:
        return QStringLiteral("directions_bus");
    case 5:
        return QStringLiteral("storefront");
    default:
        return QStringLiteral("help_outline");
    }
}

TerminPille* kkKindPille(QWidget* eltern, const QString& text)
{
    const AufgabeFarben& rosa = AufgabeFarben::von(eltern);
    auto* p = new TerminPille(text, QStringLiteral("child_care"), rosa.rosaText, rosa.rosaFlaeche, eltern);
    p->setObjectName(QStringLiteral("termin-kind"));
    return p;
}

// Out of the list at once (a search for its keys finds the new card), deleted
// later: the card may be the sender of the signal that rebuilds the list.
void kkWeg(QWidget* w)
{
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// The attendance box, or the result line of a decided appointment.
void kkAllein(QBoxLayout* spalte, QWidget* eltern, const Termin& t, const KartenKontext& k)
{
    const std::optional<QString> kind = alleinKind(t, k.mitgliedernummer);
    if (alleinFrageZeigen(t, k.jetzt)) {
        auto* kasten = new AlleinFrageKasten(t, kind, k.allein.data(), eltern);
        kasten->setObjectName(QStringLiteral("allein-frage-") + t.schluessel());
        spalte->addWidget(kasten);
    } else if (alleinErgebnisZeigen(t)) {
        spalte->addWidget(AlleinErgebnisZeile::von(t, kind, eltern));
    }
}

QWidget* kkTreffpunktFrage(QWidget* eltern, const Termin& t, const KartenKontext& k)
{
    auto* frage = new TreffpunktFrageKasten([a = k.aktionen, t] { laufenLassen(a.treffpunktWaehlen(t)); }, eltern);
    frage->setObjectName(QStringLiteral("treffpunkt-frage-") + t.schluessel());
    return frage;
}

// _TreffenKasten: the meeting clock beside the time and place of the meeting.
QWidget* kkTreffenKasten(QWidget* eltern, const AppLocalizations& tx, const Termin& t, const QDateTime& jetzt)
{
    auto* kasten = new Tastflaeche(Qt::Horizontal, eltern);
    kasten->setObjectName(QStringLiteral("termin-treffen-") + t.schluessel());
    kasten->setNurFlaeche(true);
    kasten->setFarben(&StartFarben::okFill);
    kasten->setRadius(12);
    kasten->setInnenabstand(12, 10);
    kasten->inhalt()->addWidget(new TreffpunktUhr(t, jetzt, 58, kasten), 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(Typo::textZeile(kasten, {15, QFont::ExtraBold, &StartFarben::accent},
                                      {.text = tx.treffpunktTreffenUm(uhrzeit(t.treffenUm().value_or(t.terminDate)))}));
    const TreffpunktWorte worte = treffpunktWorte(tx, t);
    if (!worte.ort.isEmpty())
        spalte->addWidget(Typo::textZeile(kasten, {13, QFont::Normal, &StartFarben::text},
                                          {.text = worte.detail ? worte.ort + kkPunkt + *worte.detail : worte.ort}));
    kasten->inhalt()->addLayout(spalte, 1);
    return kasten;
}

} // namespace

// ---- TerminKasten ------------------------------------------------------------

TerminKasten::TerminKasten(bool ausgewaehlt, QWidget* parent)
    : Tastflaeche(Qt::Vertical, parent), m_ausgewaehlt(ausgewaehlt)
{
    if (ausgewaehlt)
        setFarben(&StartFarben::card, &StartFarben::selectedBorder, 2);
    else
        setFarben(&StartFarben::card, &StartFarben::cardBorder, 1);
    setSchatten(StartFarben::von(this).cardShadow);
    setRadius(16);
    setInnenabstand(kkInnen, kkInnen);
    inhalt()->setSpacing(10);
}

// ---- KleinerTerminKasten -----------------------------------------------------

KleinerTerminKasten::KleinerTerminKasten(const Termin& t, const KartenKontext& k, bool ausgewaehlt, QWidget* parent)
    : TerminKasten(ausgewaehlt, parent)
{
    setObjectName(QStringLiteral("termin-klein-") + t.schluessel());
    const AppLocalizations& tx = AppLocalizations::get(this);
    const bool vorbei = !(k.jetzt < t.terminEndTime());
    const FarbRolle haupt = vorbei ? FarbRolle(&StartFarben::textFaint) : FarbRolle(&StartFarben::text);

    m_oben = new QHBoxLayout;
    m_oben->setSpacing(8);
    if (vorbei)
        m_oben->addWidget(new Icon(QStringLiteral("check_circle"), 18, &StartFarben::textFaint, this), 0, Qt::AlignTop);
    m_oben->addWidget(Typo::textZeile(this, {15, QFont::ExtraBold, haupt},
                                      {.text = uhrzeit(t.terminDate), .name = QStringLiteral("termin-zeit")}),
                      0, Qt::AlignTop);
    m_mitte = new QVBoxLayout;
    m_mitte->setSpacing(2);
    if (const std::optional<QString> kind = t.forKindBadge(k.mitgliedernummer))
        m_mitte->addWidget(kkKindPille(this, *kind), 0, Qt::AlignLeft);
    auto* titel = new BegrenztesLabel(t.title, 2, this);
    titel->setObjectName(QStringLiteral("termin-titel"));
    Typo::anwenden(titel, {15, QFont::Bold, haupt});
    m_mitte->addWidget(titel);
    QStringList detail;
    const QString ort = t.location.section(QLatin1Char(','), 0, 0).trimmed();
    if (!ort.isEmpty())
        detail << ort;
    detail << (t.brauchtMich ? tx.termineMitBegleitung() : tx.termineOhneBegleitung());
    m_detail = Typo::textZeile(this, {13, QFont::Normal, &StartFarben::textMuted},
                               {.text = detail.join(kkPunkt), .name = QStringLiteral("termin-detail")});
    m_mitte->addWidget(m_detail);
    m_oben->addLayout(m_mitte, 1);
    inhalt()->addLayout(m_oben);

    // The status: the day's own text for a past appointment, else the reply pill.
    const std::optional<QString> statusText = vorbei ? bisZumTermin(tx, t, k.jetzt) : std::nullopt;
    if (statusText)
        m_status = Typo::textZeile(this, {13, QFont::Normal, &StartFarben::textFaint},
                                   {.text = *statusText, .name = QStringLiteral("termin-status")});
    else
        m_status = new TerminStatusPille(t.response, this);
    if (!m_status->objectName().startsWith(QLatin1String("termin-status")))
        m_status->setObjectName(QStringLiteral("termin-status"));
    statusSetzen(false);

    if (t.checkin && t.checkin->checkinAm)
        inhalt()->addWidget(new CheckinZeile(*t.checkin, this));
    kkAllein(inhalt(), this, t, k);
    if (!vorbei && t.brauchtMich && t.treffenUm()) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("termin-treffen-zeile"));
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        l->addWidget(new Icon(kkTreffpunktIcon(t.treffpunktNummer()), 18, &StartFarben::accent, zeile));
        QStringList teile{tx.treffpunktTreffenUm(uhrzeit(*t.treffenUm()))};
        const TreffpunktWorte worte = treffpunktWorte(tx, t);
        if (!worte.ort.isEmpty())
            teile << worte.ort;
        l->addWidget(Typo::textZeile(zeile, {13, QFont::Bold, &StartFarben::accent}, {.text = teile.join(kkPunkt)}), 1);
        inhalt()->addWidget(zeile);
    }
    if (!vorbei && treffpunktFrageZeigen(t, k.jetzt))
        inhalt()->addWidget(kkTreffpunktFrage(this, t, k));
    if (!vorbei && KalenderSteuerung::_antwortOffen(t, k.jetzt))
        inhalt()->addWidget(new TerminKnoepfe(t, k.aktionen, false, this));
    connect(this, &QAbstractButton::clicked, this, [oeffnen = k.oeffnen, t] {
        if (oeffnen)
            oeffnen(t);
    });
}

void KleinerTerminKasten::statusSetzen(bool breit)
{
    m_breit = breit;
    m_oben->removeWidget(m_status);
    m_mitte->removeWidget(m_status);
    if (breit) {
        m_oben->addWidget(m_status, 0, Qt::AlignTop);
    } else {
        m_mitte->insertWidget(m_mitte->indexOf(m_detail) + 1, m_status, 0, Qt::AlignLeft);
    }
}

void KleinerTerminKasten::resizeEvent(QResizeEvent* e)
{
    TerminKasten::resizeEvent(e);
    const double innen = width() - 2 * kkInnen;
    const bool breit = istBreit(innen, Responsive::textScaler(this).faktor());
    if (breit != m_breit)
        statusSetzen(breit);
}

// ---- GrosserTerminKasten -----------------------------------------------------

GrosserTerminKasten::GrosserTerminKasten(const Termin& t, const KartenKontext& k, bool ausgewaehlt, TerminKarte* karte,
                                         QWidget* parent)
    : TerminKasten(ausgewaehlt, parent)
{
    setObjectName(QStringLiteral("termin-gross-") + t.schluessel());
    const AppLocalizations& tx = AppLocalizations::get(this);
    if (karte) {
        karte->setParent(this);
        inhalt()->addWidget(karte);
        karte->show();
    }
    auto* zeit = new UmbruchLayout({.abstand = 8, .zeilenAbstand = 6, .spiegeln = false, .teilBreiteHoechstens = 120});
    zeit->addWidget(Typo::textZeile(this, {22, QFont::ExtraBold, &StartFarben::text},
                                    {.text = zeitspanne(t), .name = QStringLiteral("termin-spanne")}));
    if (const std::optional<QString> bis = bisZumTermin(tx, t, k.jetzt)) {
        auto* pille =
            new TerminPille(*bis, QStringLiteral("timer"), &StartFarben::accentText, &StartFarben::accentFill, this);
        pille->setObjectName(QStringLiteral("termin-countdown"));
        zeit->addWidget(pille);
    }
    inhalt()->addLayout(zeit);
    if (const std::optional<QString> kind = t.forKindBadge(k.mitgliedernummer))
        inhalt()->addWidget(kkKindPille(this, *kind), 0, Qt::AlignLeft);
    inhalt()->addWidget(Typo::textZeile(this, {18, QFont::ExtraBold, &StartFarben::text},
                                        {.text = t.title, .name = QStringLiteral("termin-titel")}));
    if (!t.location.isEmpty())
        inhalt()->addWidget(Typo::textZeile(this, {14, QFont::Normal, &StartFarben::textMuted},
                                            {.text = t.location, .name = QStringLiteral("termin-ort")}));
    auto* pillen =
        new UmbruchLayout({.abstand = 8, .zeilenAbstand = 6, .spiegeln = false, .teilBreiteHoechstens = 120});
    if (t.brauchtMich) {
        auto* b = new TerminPille(tx.termineBegleitungChip(), QStringLiteral("person_pin_circle"), &StartFarben::okText,
                                  &StartFarben::okFill, this);
        b->setObjectName(QStringLiteral("termin-begleitung"));
        pillen->addWidget(b);
    }
    auto* status = new TerminStatusPille(t.response, this);
    status->setObjectName(QStringLiteral("termin-status"));
    pillen->addWidget(status);
    inhalt()->addLayout(pillen);
    if (t.unterwegs)
        inhalt()->addWidget(new UnterwegsBand(*t.unterwegs, this));
    if (t.brauchtMich && t.treffpunktNummer())
        inhalt()->addWidget(kkTreffenKasten(this, tx, t, k.jetzt));
    if (treffpunktFrageZeigen(t, k.jetzt))
        inhalt()->addWidget(kkTreffpunktFrage(this, t, k));
    kkAllein(inhalt(), this, t, k);
    if (KalenderSteuerung::_antwortOffen(t, k.jetzt))
        inhalt()->addWidget(new TerminKnoepfe(t, k.aktionen, false, this));
    connect(this, &QAbstractButton::clicked, this, [oeffnen = k.oeffnen, t] {
        if (oeffnen)
            oeffnen(t);
    });
}

// ---- KalenderListe -----------------------------------------------------------

KalenderListe::KalenderListe(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("termine-liste"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* ziehen = new ZiehenZumNeuladen(this);
    connect(ziehen, &ZiehenZumNeuladen::neuladen, this, &KalenderListe::neuladen);
    m_inhalt = new QWidget;
    m_inhalt->setAutoFillBackground(false);
    m_spalte = new QVBoxLayout(m_inhalt);
    m_spalte->setContentsMargins(16, 8, 16, 24);
    m_spalte->setSpacing(10);
    setWidget(m_inhalt);
}

KartenZeichen KartenZeichen::von(const Termin& t, bool gross, bool ausgewaehlt, const QDateTime& jetzt,
                                 const AppLocalizations& tx)
{
    KartenZeichen z;
    z.termin = t;
    z.gross = gross;
    z.ausgewaehlt = ausgewaehlt;
    z.mitKarte = gross && TerminKarte::moeglich(t);
    z.vorbei = !(jetzt < t.terminEndTime());
    z.bis = bisZumTermin(tx, t, jetzt);
    z.alleinFrage = alleinFrageZeigen(t, jetzt);
    z.alleinErgebnis = alleinErgebnisZeigen(t);
    z.treffpunktFrage = treffpunktFrageZeigen(t, jetzt);
    z.antwortOffen = KalenderSteuerung::_antwortOffen(t, jetzt);
    if (gross && t.brauchtMich && t.treffpunktNummer())
        z.uhrMinute = jetzt.toSecsSinceEpoch() / 60;
    return z;
}

void KalenderListe::verwerfen()
{
    m_neuBauen = true;
}

TerminKasten* KalenderListe::kasten(const QString& schluessel) const
{
    return m_eintraege.value(schluessel).kasten.data();
}

void KalenderListe::setzen(const QList<Termin>& termine, const std::optional<Termin>& gross, const KartenKontext& k,
                           bool breit, const std::optional<QString>& gezeigt)
{
    const int position = verticalScrollBar()->value();
    QWidget* fokus = QApplication::focusWidget();
    const AppLocalizations& tx = AppLocalizations::get(this);

    // Take everything out of the column; what stays is put back in order.
    while (QLayoutItem* item = m_spalte->takeAt(0))
        delete item;

    QHash<QString, Eintrag> eintraege;
    QHash<QDate, QPointer<QLabel>> tage;
    QHash<QString, QPointer<TerminKarte>> karten;
    std::optional<QDate> tag;
    for (const Termin& t : termine) {
        const QDate d = t.terminDate.date();
        if (!tag || *tag != d) {
            tag = d;
            QPointer<QLabel> kopf = m_tage.take(d);
            const QString text = tagUeberschrift(tx, t.terminDate, k.jetzt);
            if (!kopf) {
                kopf = Typo::textZeile(m_inhalt, {14, QFont::ExtraBold, &StartFarben::textMuted}, {.text = text});
                kopf->setObjectName(QStringLiteral("termin-tag-") + d.toString(Qt::ISODate));
            } else if (kopf->text() != text) {
                kopf->setText(text);
            }
            m_spalte->addSpacing(6);
            m_spalte->addWidget(kopf);
            kopf->show();
            tage.insert(d, kopf);
        }
        const QString schluessel = t.schluessel();
        if (eintraege.contains(schluessel))
            continue;
        const bool istGross = gross && gross->schluessel() == schluessel;
        const bool gewaehlt = breit && gezeigt && *gezeigt == schluessel;
        const KartenZeichen zeichen = KartenZeichen::von(t, istGross, gewaehlt, k.jetzt, tx);
        Eintrag alt = m_eintraege.take(schluessel);
        if (!m_neuBauen && alt.kasten && alt.zeichen == zeichen) {
            m_spalte->addWidget(alt.kasten);
            if (QPointer<TerminKarte> karte = m_karten.value(schluessel))
                karten.insert(schluessel, karte);
            eintraege.insert(schluessel, alt);
            continue;
        }
        const bool hatteFokus = alt.kasten && fokus && (alt.kasten == fokus || alt.kasten->isAncestorOf(fokus));
        const QString fokusName = hatteFokus && fokus != alt.kasten ? fokus->objectName() : QString();
        // The map of a large card lives on from one build of the card to the next.
        QPointer<TerminKarte> karte = m_karten.value(schluessel);
        if (karte)
            karte->setParent(nullptr);
        if (alt.kasten)
            kkWeg(alt.kasten);
        TerminKasten* neu;
        if (istGross) {
            TerminKarte* mitKarte = nullptr;
            if (zeichen.mitKarte) {
                mitKarte = karte ? karte.data() : new TerminKarte(t, 164, false, false);
                if (karte)
                    karte->setTermin(t);
                mitKarte->setObjectName(QStringLiteral("termin-gross-karte-") + schluessel);
                karten.insert(schluessel, mitKarte);
            } else if (karte) {
                karte->deleteLater();
            }
            neu = new GrosserTerminKasten(t, k, gewaehlt, mitKarte, m_inhalt);
        } else {
            if (karte)
                karte->deleteLater();
            neu = new KleinerTerminKasten(t, k, gewaehlt, m_inhalt);
        }
        m_spalte->addWidget(neu);
        neu->show();
        if (hatteFokus) {
            // The rebuilt card's control of the same key keeps the focus, else the card.
            QWidget* ziel = neu;
            if (!fokusName.isEmpty())
                for (QWidget* w : neu->findChildren<QWidget*>(fokusName))
                    if (Tastatur::erreichbar(w)) {
                        ziel = w;
                        break;
                    }
            ziel->setFocus(Qt::OtherFocusReason);
        }
        eintraege.insert(schluessel, Eintrag{neu, zeichen});
    }
    m_spalte->addStretch(1);
    // What is no longer in the list goes.
    for (Eintrag& e : m_eintraege)
        if (e.kasten)
            kkWeg(e.kasten);
    for (QPointer<QLabel>& kopf : m_tage)
        if (kopf)
            kkWeg(kopf);
    m_eintraege = std::move(eintraege);
    m_tage = std::move(tage);
    m_karten = std::move(karten);
    m_neuBauen = false;
    verticalScrollBar()->setValue(position);
}

} // namespace norvana
