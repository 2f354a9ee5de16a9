#include "widgets/termine/TerminAnsicht.h"

#include "l10n/AppLocalizations.h"
#include "services/background/HintergrundPause.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/KalenderSteuerung.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/aufgaben/AufgabeFarben.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/termine/AnreiseKasten.h"
#include "widgets/termine/CheckinVerlauf.h"
#include "widgets/termine/TerminPille.h"
#include "widgets/termine/TreffpunktUhr.h"
#include "widgets/termine/UnterwegsBand.h"
#include "widgets/termine/UnterwegsIchKasten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <chrono>

namespace norvana {

namespace {

const QString taPunkt = QStringLiteral(" \u00B7 ");

QString taTreffpunktIcon(std::optional<int> nummer)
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

// _Abschnitt: a heading with 22 above and 8 below.
void taAbschnitt(QVBoxLayout* spalte, QWidget* eltern, const QString& text)
{
    spalte->addSpacing(22);
    spalte->addWidget(Typo::textZeile(eltern, {13, QFont::Black, &StartFarben::textMuted}, {.text = text}));
    spalte->addSpacing(8);
}

// _Zeile: icon, 12 of space, the text at the top; 8 below.
void taZeile(QVBoxLayout* spalte, QWidget* eltern, const QString& icon, const QString& text, const char* name)
{
    auto* zeile = new QWidget(eltern);
    zeile->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new Icon(icon, 20, &StartFarben::textFaint, zeile), 0, Qt::AlignTop);
    l->addWidget(Typo::textZeile(zeile, {14, QFont::Normal, &StartFarben::text}, {.text = text}), 1, Qt::AlignTop);
    spalte->addWidget(zeile);
    spalte->addSpacing(8);
}

// _UhrKasten: the meeting clock and the time still to go, on the success background.
QWidget* taUhrKasten(QWidget* eltern, const AppLocalizations& t, const Termin& termin, const QDateTime& jetzt)
{
    auto* kasten = new Tastflaeche(Qt::Horizontal, eltern);
    kasten->setObjectName(QStringLiteral("termin-uhr-kasten"));
    kasten->setNurFlaeche(true);
    kasten->setFarben(&StartFarben::okFill);
    kasten->setRadius(14);
    kasten->setInnenabstand(14, 12);
    kasten->inhalt()->addWidget(new TreffpunktUhr(termin, jetzt, 64, kasten), 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(
        Typo::textZeile(kasten, {15, QFont::Bold, &StartFarben::okText},
                        {.text = t.treffpunktBisZumTreffen(uhrzeit(termin.treffenUm().value_or(termin.terminDate)))}));
    const TreffpunktWorte worte = treffpunktWorte(t, termin);
    if (!worte.ort.isEmpty())
        spalte->addWidget(Typo::textZeile(kasten, {14, QFont::Normal, &StartFarben::text}, {.text = worte.ort}));
    kasten->inhalt()->addLayout(spalte, 1);
    return kasten;
}

// _TreffpunktZeile: kind icon, time and place, the detail below; the change button when allowed.
QWidget* taTreffpunktZeile(QWidget* eltern, const AppLocalizations& t, const Termin& termin,
                           std::function<void()> aendern)
{
    auto* zeile = new QWidget(eltern);
    zeile->setObjectName(QStringLiteral("termin-treffpunkt-zeile"));
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new Icon(taTreffpunktIcon(termin.treffpunktNummer()), 22, &StartFarben::okText, zeile), 0,
                 Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    const TreffpunktWorte worte = treffpunktWorte(t, termin);
    QString kopf = uhrzeit(termin.treffenUm().value_or(termin.terminDate));
    if (!worte.ort.isEmpty())
        kopf += taPunkt + worte.ort;
    spalte->addWidget(Typo::textZeile(zeile, {14, QFont::Bold, &StartFarben::text}, {.text = kopf}));
    if (worte.detail)
        spalte->addWidget(
            Typo::textZeile(zeile, {13, QFont::Normal, &StartFarben::textMuted}, {.text = *worte.detail}));
    l->addLayout(spalte, 1);
    if (aendern) {
        auto* knopf = new Knopf(t.treffpunktAendern(), Knopf::Art::text, Knopf::Ton::primaer, zeile);
        knopf->setObjectName(QStringLiteral("treffpunkt-aendern"));
        knopf->setIconName(QStringLiteral("edit"));
        QObject::connect(knopf, &QPushButton::clicked, zeile, [aendern] { aendern(); });
        l->addWidget(knopf, 0, Qt::AlignVCenter);
    }
    return zeile;
}

} // namespace

// ---- TerminKnoepfe -----------------------------------------------------------

TerminKnoepfe::TerminKnoepfe(const Termin& termin, TerminAktionen aktionen, bool leiste, QWidget* parent)
    : QWidget(parent), m_leiste(leiste)
{
    setObjectName(QStringLiteral("termin-knoepfe-") + QString::number(termin.id));
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString antwort = termin.response.value_or(QStringLiteral("pending"));
    auto* reihe = new UmbruchLayout({.abstand = 8, .zeilenAbstand = 8, .teilBreiteHoechstens = 120}, this);
    if (leiste)
        reihe->setContentsMargins(16, 12, 16, 12);
    const QString id = QStringLiteral("termin-") + QString::number(termin.id);
    if (leiste && antwort != QLatin1String("pending"))
        reihe->addWidget(new TerminStatusPille(termin.response, this));
    const auto knopf = [&](const QString& text, Knopf::Art art, const QString& name) {
        auto* k = new Knopf(text, art, Knopf::Ton::primaer, this);
        k->setObjectName(id + name);
        reihe->addWidget(k);
        return k;
    };
    if (antwort != QLatin1String("confirmed")) {
        Knopf* k = knopf(t.confirm(), Knopf::Art::gefuellt, QStringLiteral("-zusagen"));
        k->setIconName(QStringLiteral("check"));
        connect(k, &QPushButton::clicked, this,
                [aktionen, termin] { laufenLassen(aktionen.antworten(termin, QStringLiteral("confirmed"))); });
    }
    if (antwort != QLatin1String("declined")) {
        Knopf* k = knopf(t.decline(), Knopf::Art::umrandet, QStringLiteral("-absagen"));
        connect(k, &QPushButton::clicked, this,
                [aktionen, termin] { laufenLassen(aktionen.antworten(termin, QStringLiteral("declined"))); });
    }
    if (antwort != QLatin1String("rescheduling")) {
        Knopf* k = knopf(t.reschedule(), Knopf::Art::umrandet, QStringLiteral("-verschieben"));
        connect(k, &QPushButton::clicked, this, [aktionen, termin] { laufenLassen(aktionen.verschieben(termin)); });
    }
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void TerminKnoepfe::paintEvent(QPaintEvent*)
{
    if (!m_leiste)
        return;
    QPainter p(this);
    const StartFarben& f = StartFarben::von(this);
    p.fillRect(rect(), f.card);
    p.fillRect(QRect(0, 0, width(), 1), f.cardBorder);
}

// ---- TreffpunktFrageKasten ---------------------------------------------------

TreffpunktFrageKasten::TreffpunktFrageKasten(std::function<void()> tippen, QWidget* parent)
    : Tastflaeche(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("treffpunkt-frage"));
    const AppLocalizations& t = AppLocalizations::get(this);
    setFarben(&StartFarben::warnFill, &StartFarben::warnBorder, 1);
    setRadius(12);
    setInnenabstand(14, 12);
    inhalt()->addWidget(new Icon(QStringLiteral("help_outline"), 22, &StartFarben::warnIcon, this), 0,
                        Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(
        Typo::textZeile(this, {14, QFont::Bold, &StartFarben::warnText}, {.text = t.treffpunktKurzfrage()}));
    spalte->addWidget(
        Typo::textZeile(this, {13, QFont::Normal, &StartFarben::warnText}, {.text = t.treffpunktWaehlenHinweis()}));
    inhalt()->addLayout(spalte, 1);
    inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 22, &StartFarben::warnText, this), 0,
                        Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [tippen] {
        if (tippen)
            tippen();
    });
}

// ---- TerminAnsicht -----------------------------------------------------------

TerminAnsicht::TerminAnsicht(const Termin& termin, const QDateTime& jetzt, QString mitgliedernummer,
                             TerminAktionen aktionen, QWidget* karte, QWidget* parent)
    : QWidget(parent), m_termin(termin), m_jetzt(jetzt), m_nummer(std::move(mitgliedernummer)),
      m_aktionen(std::move(aktionen)), m_karte(karte)
{
    m_aussen = new QVBoxLayout(this);
    m_aussen->setContentsMargins(0, 0, 0, 0);
    m_aussen->setSpacing(0);
    m_rollen = new QScrollArea(this);
    m_rollen->setObjectName(QStringLiteral("termin-ansicht-liste"));
    m_rollen->setFrameShape(QFrame::NoFrame);
    m_rollen->setWidgetResizable(true);
    m_rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollen->viewport()->setAutoFillBackground(false);
    m_aussen->addWidget(m_rollen, 1);
    bauen();
}

void TerminAnsicht::setzen(const Termin& termin, const QDateTime& jetzt)
{
    m_termin = termin;
    m_jetzt = jetzt;
    bauen();
}

QWidget* TerminAnsicht::karteNehmen()
{
    QWidget* k = m_karte;
    if (k)
        k->setParent(nullptr);
    m_karte = nullptr;
    return k;
}

void TerminAnsicht::bauen()
{
    const int position = m_rollen->verticalScrollBar()->value();
    // The map moves from the old column into the new one.
    if (m_karte)
        m_karte->setParent(nullptr);
    for (QWidget* kasten : {static_cast<QWidget*>(m_unterwegsIch.data()), static_cast<QWidget*>(m_anreise.data())})
        if (kasten)
            kasten->setParent(nullptr);
    if (QWidget* alt = m_rollen->takeWidget())
        alt->deleteLater();
    if (m_knoepfe) {
        m_knoepfe->deleteLater();
        m_knoepfe = nullptr;
    }

    const AppLocalizations& t = AppLocalizations::get(this);
    const Termin& tm = m_termin;
    const QDateTime& n = m_jetzt;
    m_inhalt = new QWidget;
    m_inhalt->setObjectName(QStringLiteral("termin-ansicht-inhalt"));
    m_inhalt->setAutoFillBackground(false);
    auto* s = new QVBoxLayout(m_inhalt);
    s->setContentsMargins(20, 16, 20, 24);
    s->setSpacing(0);

    // 1. The embedded map.
    if (m_karte) {
        m_karte->setParent(m_inhalt);
        s->addWidget(m_karte);
        m_karte->show();
        s->addSpacing(16);
    }
    // 2. The badge of a member in care.
    if (const std::optional<QString> kind = tm.forKindBadge(m_nummer)) {
        const AufgabeFarben& rosa = AufgabeFarben::von(this);
        auto* pille = new TerminPille(*kind, QStringLiteral("child_care"), rosa.rosaText, rosa.rosaFlaeche, m_inhalt);
        pille->setObjectName(QStringLiteral("termin-kind"));
        s->addWidget(pille, 0, Qt::AlignLeft);
        s->addSpacing(8);
    }
    // 3. The title; 4. the date line.
    s->addWidget(Typo::textZeile(m_inhalt, {21, QFont::Black, &StartFarben::text},
                                 {.text = tm.title, .name = QStringLiteral("termin-titel")}));
    s->addSpacing(4);
    QStringList datum{grossAnfang(datumLang(t, tm.terminDate)), zeitspanne(tm)};
    if (const std::optional<QString> bis = bisZumTermin(t, tm, n))
        datum << *bis;
    s->addWidget(Typo::textZeile(m_inhalt, {14, QFont::Normal, &StartFarben::textMuted},
                                 {.text = datum.join(taPunkt), .name = QStringLiteral("termin-datum")}));
    // 5. The companion on the way.
    if (tm.unterwegs) {
        s->addSpacing(16);
        s->addWidget(new UnterwegsBand(*tm.unterwegs, m_inhalt));
    }
    // 6. The meeting clock of today.
    if (treffenHeuteNochVor(tm, n)) {
        s->addSpacing(16);
        s->addWidget(taUhrKasten(m_inhalt, t, tm, n));
    }
    // 7. Where we meet.
    if (tm.brauchtMich) {
        taAbschnitt(s, m_inhalt, t.treffpunktTitel());
        const bool zeile = tm.treffpunktNummer().has_value();
        if (zeile) {
            std::function<void()> aendern;
            if (tm.treffpunktWaehlbarUm(n))
                aendern = [a = m_aktionen, tm] { laufenLassen(a.treffpunktWaehlen(tm)); };
            s->addWidget(taTreffpunktZeile(m_inhalt, t, tm, std::move(aendern)));
        }
        if (treffpunktFrageZeigen(tm, n)) {
            if (zeile)
                s->addSpacing(10);
            s->addWidget(
                new TreffpunktFrageKasten([a = m_aktionen, tm] { laufenLassen(a.treffpunktWaehlen(tm)); }, m_inhalt));
        }
    }
    const QString teilnehmer = tm.participantUserId ? QString::number(*tm.participantUserId) : QStringLiteral("null");
    const QString boxKey = QString::number(tm.id) + QLatin1Char('-') + teilnehmer;
    // 8. On my way; 9. the route.
    // A box of another appointment, or one no longer shown, goes.
    if (m_unterwegsIch && (m_unterwegsIch->_schluessel() != boxKey || !unterwegsIchZeigen(tm)))
        delete m_unterwegsIch.data();
    if (m_anreise && (m_anreise->_schluessel() != boxKey || !anreiseZeigen(tm, n)))
        delete m_anreise.data();
    if (unterwegsIchZeigen(tm)) {
        if (m_unterwegsIch) {
            m_unterwegsIch->setParent(m_inhalt);
            m_unterwegsIch->setzen(tm, n);
        } else {
            m_unterwegsIch = new UnterwegsIchKasten(tm, n, m_inhalt, m_aktionen.unterwegsIch.data());
            m_unterwegsIch->setObjectName(QStringLiteral("unterwegs-ich-kasten-") + boxKey);
        }
        s->addWidget(m_unterwegsIch);
        m_unterwegsIch->show();
    }
    if (anreiseZeigen(tm, n)) {
        if (m_anreise) {
            m_anreise->setParent(m_inhalt);
            m_anreise->setzen(tm, n);
        } else {
            m_anreise = new AnreiseKasten(tm, n, m_inhalt);
            m_anreise->setObjectName(QStringLiteral("anreise-kasten-") + boxKey);
        }
        s->addWidget(m_anreise);
        m_anreise->show();
    }
    // 10. The check-in history.
    if (tm.checkin && tm.checkin->checkinAm) {
        taAbschnitt(s, m_inhalt, t.checkinAbschnitt());
        s->addWidget(new CheckinVerlauf(tm, *tm.checkin, m_inhalt));
    }
    // 11. The appointment.
    taAbschnitt(s, m_inhalt, t.termineAbschnittTermin());
    if (!tm.location.isEmpty())
        taZeile(s, m_inhalt, QStringLiteral("place"), tm.location, "termin-zeile-ort");
    if (tm.brauchtMich)
        taZeile(s, m_inhalt, QStringLiteral("person_pin_circle"), t.termineBegleitungSatz(), "termin-zeile-begleitung");
    if (!tm.description.isEmpty())
        taZeile(s, m_inhalt, QStringLiteral("description"), tm.description, "termin-zeile-beschreibung");
    if (tm.ticketId)
        taZeile(s, m_inhalt, QStringLiteral("confirmation_number"),
                (QStringLiteral("#") + QString::number(*tm.ticketId) + QLatin1Char(' ')
                 + tm.ticketSubject.value_or(QString()))
                    .trimmed(),
                "termin-zeile-ticket");
    if (tm.createdByName)
        taZeile(s, m_inhalt, QStringLiteral("person"), t.createdByLabel() + QStringLiteral(": ") + *tm.createdByName,
                "termin-zeile-erstellt");
    if (tm.reschedulingReason && !tm.reschedulingReason->isEmpty())
        taZeile(s, m_inhalt, QStringLiteral("schedule"), t.reasonLabel(*tm.reschedulingReason), "termin-zeile-grund");
    // 12. The reminders already sent.
    if (!tm.erinnerungen.isEmpty()) {
        taAbschnitt(s, m_inhalt, t.termineErinnerungenTitel());
        for (const TerminErinnerung& e : tm.erinnerungen)
            taZeile(s, m_inhalt, QStringLiteral("notifications_active"), erinnerungZeile(t, e),
                    "termin-zeile-erinnerung");
    }
    s->addStretch(1);
    m_rollen->setWidget(m_inhalt);
    m_rollen->verticalScrollBar()->setValue(position);

    if (terminOffen(tm, n)) {
        m_knoepfe = new TerminKnoepfe(tm, m_aktionen, true, this);
        m_aussen->addWidget(m_knoepfe);
    }
}

// ---- TerminSeite -------------------------------------------------------------

TerminSeite::TerminSeite(Termin termin, TerminListe* liste, QString mitgliedernummer, TerminAktionen aktionen,
                         QWidget* parent)
    : QWidget(parent), m_geoeffnet(std::move(termin)), m_liste(liste), m_nummer(std::move(mitgliedernummer)),
      m_aktionen(std::move(aktionen)), m_pause(new HintergrundPause(this))
{
    setObjectName(QStringLiteral("termin-seite"));
    m_aktuell = m_liste ? _aktuell(m_geoeffnet, m_liste->werte()) : m_geoeffnet;
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    m_platz = new QWidget(this);
    m_platz->setObjectName(QStringLiteral("termin-seite-platz"));
    m_platz->setFixedHeight(obenFrei() + 56);
    m_spalte->addWidget(m_platz);
    m_pause->taktSetzen(QStringLiteral("uhr"), std::chrono::milliseconds(KalenderSteuerung::uhrMs),
                        [this] { aktualisieren(); });
    if (!TerminKarte::moeglich(m_geoeffnet)) {
        m_kartenFlag = false;
    } else {
        QPointer<TerminSeite> self(this);
        m_karteWidget = new TerminKarte(
            m_aktuell, obenFrei() + 240, true, true,
            [self](bool verfuegbar) {
                if (self)
                    self->_kartenMeldung(verfuegbar);
            },
            this);
        m_karteWidget->setObjectName(QStringLiteral("termin-seite-karte"));
        m_spalte->insertWidget(0, m_karteWidget);
    }
    m_ansicht = new TerminAnsicht(m_aktuell, terminJetzt(), m_nummer, m_aktionen, nullptr, this);
    m_ansicht->setObjectName(QStringLiteral("termin-ansicht-") + m_aktuell.schluessel());
    // On the window's background of the theme in force (its palette's).
    m_ansicht->setAutoFillBackground(true);
    m_spalte->addWidget(m_ansicht, 1);

    const AppLocalizations& t = AppLocalizations::get(this);
    m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), t.qtZurueck(), this);
    m_zurueck->setObjectName(QStringLiteral("termin-zurueck"));
    m_zurueck->setArt(IconKnopf::Art::tonal);
    m_zurueck->setFarbe(&StartFarben::text);
    m_zurueck->resize(m_zurueck->sizeHint());
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        Navigator* n = Navigator::von(this);
        if (n && n->canPop() && n->current() == this)
            n->pop();
    });
    // Escape leaves the page as its back arrow does.
    Tastatur::alsWegZurueck(m_zurueck);
    if (m_liste)
        connect(m_liste, &TerminListe::geaendert, this, &TerminSeite::aktualisieren);
    aktualisieren();
}

TerminSeite::~TerminSeite()
{
    m_pause->dispose();
}

Termin TerminSeite::_aktuell(const Termin& geoeffnet, const QList<Termin>& liste)
{
    for (const Termin& t : liste)
        if (t.id == geoeffnet.id && t.participantUserId == geoeffnet.participantUserId)
            return t;
    return geoeffnet;
}

void TerminSeite::_kartenMeldung(bool verfuegbar)
{
    if (m_kartenFlag == verfuegbar)
        return;
    m_kartenFlag = verfuegbar;
    aktualisieren();
}

void TerminSeite::aktualisieren()
{
    if (m_liste)
        m_aktuell = _aktuell(m_geoeffnet, m_liste->werte());
    const bool karte = m_kartenFlag != false && m_karteWidget;
    if (m_karteWidget) {
        m_karteWidget->setVisible(karte);
        if (karte)
            m_karteWidget->setTermin(m_aktuell);
    }
    m_platz->setVisible(!karte);
    m_ansicht->setzen(m_aktuell, terminJetzt());
    m_zurueck->raise();
}

void TerminSeite::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_zurueck->move(8, obenFrei() + 8);
    m_zurueck->raise();
}

void TerminSeite::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).page);
}

} // namespace norvana
