#include "widgets/dashboard/StartSeite.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Satzteile.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "services/account/BeitragText.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "widgets/Tastflaeche.h"
#include "widgets/beitrag/BeitragKarte.h"
#include "widgets/wetter/WetterKarte.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <memory>

namespace norvana {

namespace {

const QString statusNeu = QStringLiteral("neu");

Tastflaeche* pille(QWidget* eltern, const QString& text, FarbRolle hinten, FarbRolle schrift, const QString& icon,
                   FarbRolle iconFarbe, FarbRolle rand, std::function<void()> tipp)
{
    auto* p = new Tastflaeche(Qt::Horizontal, eltern);
    p->setFarben(hinten, rand, rand.farbe().isValid() ? 1 : 0);
    p->setRadius(18);
    p->setNurFlaeche(!tipp);
    p->setMinimumHeight(tipp ? 36 : 30);
    p->inhalt()->setContentsMargins(icon.isEmpty() ? 12 : 8, 5, tipp ? 8 : 12, 5);
    p->inhalt()->setSpacing(6);
    if (!icon.isEmpty())
        p->inhalt()->addWidget(new Icon(icon, 18, iconFarbe.farbe().isValid() ? iconFarbe : schrift, p));
    auto* label = Typo::textZeile(p, TextStil{13, QFont::DemiBold, schrift});
    label->setText(text);
    label->setWordWrap(true);
    // One line while there is room; a wrapping label alone would always ask for the narrowest.
    label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(text) + 2, 420));
    p->inhalt()->addWidget(label, 1);
    if (tipp) {
        p->inhalt()->addSpacing(2 - 6);
        p->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 18, schrift, p));
        QObject::connect(p, &QAbstractButton::clicked, p, [tipp] { tipp(); });
    }
    p->setAccessibleName(text);
    return p;
}

QWidget* karte(QWidget* eltern)
{
    auto* k = new Tastflaeche(Qt::Vertical, eltern);
    k->setNurFlaeche(true);
    k->setFarben(FarbRolle(&StartFarben::card), FarbRolle(&StartFarben::cardBorder), 1);
    k->setRadius(24);
    k->setInnenabstand(18, 18);
    k->setSchatten(StartFarben::von(eltern).cardShadow);
    return k;
}

QBoxLayout* inhaltVon(QWidget* karte)
{
    return static_cast<Tastflaeche*>(karte)->inhalt();
}

} // namespace

// ---- progress ---------------------------------------------------------------

StartFortschritt::StartFortschritt(int gesamt, int erledigt, QWidget* parent)
    : QWidget(parent), m_gesamt(std::max(gesamt, 0)), m_erledigt(erledigt)
{
    setObjectName(QStringLiteral("start-fortschritt"));
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<QColor> StartFortschritt::segmentFarben() const
{
    const StartFarben& f = StartFarben::von(this);
    QList<QColor> farben;
    for (int i = 0; i < m_gesamt; ++i)
        farben << (i < m_erledigt ? f.progress : i == m_erledigt ? f.warnIcon : f.progressTrack);
    return farben;
}

void StartFortschritt::paintEvent(QPaintEvent*)
{
    if (m_gesamt <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QList<QColor> farben = segmentFarben();
    const double breite = (width() - 4.0 * (m_gesamt - 1)) / m_gesamt;
    // The first step stands at the leading edge: right to left on the right.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_gesamt; ++i) {
        p.setBrush(farben.at(i));
        const double x = i * (breite + 4);
        p.drawRoundedRect(QRectF(rtl ? width() - x - breite : x, 0, breite, 8), 4, 4);
    }
}

// ---- texts ------------------------------------------------------------------

QString StartSeite::grussFuer(int stunde, const AppLocalizations& t)
{
    if (stunde >= 6 && stunde <= 10)
        return t.goodMorning();
    if (stunde >= 11 && stunde <= 17)
        return t.goodDay();
    if (stunde >= 18 && stunde <= 21)
        return t.goodEvening();
    return t.goodNight();
}

QString StartSeite::_getGreeting(const QObject* kontext)
{
    return grussFuer(Uhr::jetzt().toLocalTime().time().hour(), AppLocalizations::get(kontext));
}

QString StartSeite::vornameAus(const QString& name)
{
    const QString getrimmt = name.trimmed();
    if (getrimmt.isEmpty())
        return {};
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    return getrimmt.split(leer).first().remove(QLatin1Char(','));
}

QString StartSeite::grussZeile(const QString& gruss, const QString& name, const QString& status)
{
    const QString vorname = vornameAus(name);
    if (vorname.isEmpty())
        return gruss;
    if (status == statusNeu)
        return AppLocalizations::get().startWillkommen(vorname);
    return gruss + l10n::komma(AppLocalizations::get().localeName()) + vorname;
}

QString StartSeite::stufenName(const AppLocalizations& t, int stufe)
{
    switch (stufe) {
    case 1: return t.stufe1_name();
    case 2: return t.stufe2_name();
    case 3: return t.stufe3_name();
    case 4: return t.stufe4_name();
    default: return t.stufe5_name();
    }
}

QString StartSeite::datumText(const QDate& datum, const QString& locale, const char16_t* skelett)
{
    return datumNachSkelett(datum, locale, skelett);
}

// ---- page -------------------------------------------------------------------

StartSeite::StartSeite(StartDaten daten, QWidget* parent) : QScrollArea(parent), m_daten(std::move(daten))
{
    setObjectName(QStringLiteral("start-seite"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const AppLocalizations& t = AppLocalizations::get(this);
    const StartDaten& d = m_daten;
    const bool neu = d.status == statusNeu;

    auto* flaeche = new QWidget;
    auto* aussen = new QHBoxLayout(flaeche);
    aussen->setContentsMargins(16, 18, 16, 24);
    auto* spalte = new QWidget(flaeche);
    spalte->setMaximumWidth(680);
    aussen->addWidget(spalte);
    auto* liste = new QVBoxLayout(spalte);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(0);

    auto* kopf = new QVBoxLayout;
    kopf->setContentsMargins(4, 0, 4, 0);
    kopf->setSpacing(0);
    auto* datum = Typo::textZeile(spalte, TextStil{14, QFont::Medium, FarbRolle(&StartFarben::textMuted)});
    datum->setObjectName(QStringLiteral("start-datum"));
    datum->setText(datumText(Uhr::jetzt().toLocalTime().date(), t.localeName(), u"MMMMEEEEd"));
    kopf->addWidget(datum);
    kopf->addSpacing(2);
    auto* gruss = Typo::textZeile(spalte, TextStil{28, QFont::Bold, FarbRolle(&StartFarben::text), false, -0.3});
    gruss->setObjectName(QStringLiteral("start-gruss"));
    gruss->setWordWrap(true);
    gruss->setText(grussZeile(d.gruss, d.name, d.status));
    kopf->addWidget(gruss);
    if (QWidget* reihe = pillen(d, t)) {
        kopf->addSpacing(12);
        kopf->addWidget(reihe);
    }
    liste->addLayout(kopf);

    // The check-in area brings its own space above its cards and takes none while empty.
    if (d.checkinBereich) {
        d.checkinBereich->setParent(spalte);
        liste->addWidget(d.checkinBereich);
    }
    if (d.aufgabeKarte) {
        d.aufgabeKarte->setParent(spalte);
        liste->addSpacing(16);
        liste->addWidget(d.aufgabeKarte);
    }

    if (neu) {
        liste->addSpacing(22);
        auto* ueber = Typo::textZeile(spalte, TextStil{17, QFont::Bold, FarbRolle(&StartFarben::text)});
        ueber->setText(t.startKontoVervollstaendigen());
        ueber->setContentsMargins(4, 0, 4, 0);
        liste->addWidget(ueber);
        liste->addSpacing(10);
        liste->addWidget(verifizierungKarte(d, t));
    } else if (d.beitrag && d.beitrag->offen()) {
        liste->addSpacing(22);
        liste->addWidget(beitragKarte(d, t));
    }
    liste->addSpacing(22);
    liste->addWidget(new WetterKarte(d.wetter, spalte));
    liste->addStretch(1);
    setWidget(flaeche);
}

QWidget* StartSeite::pillen(const StartDaten& d, const AppLocalizations& t)
{
    QList<QWidget*> alle;
    const bool neu = d.status == statusNeu;
    if (neu) {
        auto* p = pille(nullptr, t.startKontoNichtVerifiziert(), FarbRolle(&StartFarben::warnFill),
                        FarbRolle(&StartFarben::warnText), QStringLiteral("pending"), {}, {}, {});
        p->setObjectName(QStringLiteral("start-status-pille"));
        alle << p;
    } else if (d.status == QLatin1String("active") || d.status == QLatin1String("aktiv")) {
        auto* p = pille(nullptr, t.startAktivesMitglied(), FarbRolle(&StartFarben::okFill),
                        FarbRolle(&StartFarben::okText), QStringLiteral("verified"), {}, {}, {});
        p->setObjectName(QStringLiteral("start-status-pille"));
        alle << p;
    }
    if (neu && !d.mitgliedernummer.isEmpty()) {
        auto* p = pille(nullptr, d.mitgliedernummer, FarbRolle(&StartFarben::card), FarbRolle(&StartFarben::textMuted),
                        {}, {}, FarbRolle(&StartFarben::cardBorder), {});
        p->setObjectName(QStringLiteral("start-nummer-pille"));
        alle << p;
    }
    if (!neu && d.beitrag) {
        alle << beitragPille(d, t);
    } else if (!neu && d.beitragBezahlt) {
        auto* p = pille(nullptr, t.startBeitragBezahlt(QString::number(d.beitragJahr)), FarbRolle(&StartFarben::card),
                        FarbRolle(&StartFarben::textMuted), QStringLiteral("check_circle"),
                        FarbRolle(&StartFarben::okText), FarbRolle(&StartFarben::cardBorder), {});
        p->setObjectName(QStringLiteral("start-bezahlt-pille"));
        alle << p;
    }
    if (alle.isEmpty())
        return nullptr;
    auto* reihe = new QWidget(this);
    auto* zeile = new QHBoxLayout(reihe);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);
    for (QWidget* p : alle) {
        p->setParent(reihe);
        zeile->addWidget(p);
    }
    zeile->addStretch(1);
    return reihe;
}

QWidget* StartSeite::beitragPille(const StartDaten& d, const AppLocalizations& t)
{
    const BeitragStand& b = *d.beitrag;
    Tastflaeche* p = nullptr;
    if (b.offen()) {
        p = pille(nullptr, t.beitragPilleOffen(beitragEuro(t, b.offenBetrag)), FarbRolle(&StartFarben::warnFill),
                  FarbRolle(&StartFarben::warnText), QStringLiteral("euro"), {}, FarbRolle(&StartFarben::warnBorder),
                  d.beitragDetails);
    } else if (b.monatJetzt == QStringLiteral("pruefen")) {
        p = pille(nullptr, t.beitragPilleGeprueft(), FarbRolle(&StartFarben::neutralFill),
                  FarbRolle(&StartFarben::neutralText), QStringLiteral("hourglass_empty"), {},
                  FarbRolle(&StartFarben::neutralBorder), d.beitragDetails);
    } else {
        const std::optional<BeitragMonat>& bis = b.bezahltBis;
        QString text;
        if (const std::optional<QDate> befreit = b.befreitBisTag(Uhr::jetzt().toLocalTime()))
            text = t.beitragPilleBefreit(datumText(*befreit, t.localeName(), u"yMd"));
        else if (!bis)
            text = t.beitragTitel();
        else if (b.befreitMonate <= 0)
            text = t.beitragPilleBezahlt(beitragMonatKurz(t, *bis));
        else
            text = t.beitragErledigtBis(beitragMonatKurz(t, *bis));
        p = pille(nullptr, text, FarbRolle(&StartFarben::card), FarbRolle(&StartFarben::textMuted),
                  QStringLiteral("check_circle"), FarbRolle(&StartFarben::okText), FarbRolle(&StartFarben::cardBorder),
                  d.beitragDetails);
    }
    p->setObjectName(QStringLiteral("start-beitrag-pille"));
    return p;
}

QWidget* StartSeite::beitragKarte(const StartDaten& d, const AppLocalizations&)
{
    return new BeitragKarte(*d.beitrag, d.beitragZahlen, d.beitragDetails, this);
}

QWidget* StartSeite::verifizierungKarte(const StartDaten& d, const AppLocalizations& t)
{
    QWidget* k = karte(this);
    k->setObjectName(QStringLiteral("start-verifizierung-karte"));
    QBoxLayout* inhalt = inhaltVon(k);
    inhalt->setSpacing(14);
    const std::optional<VerifizierungFortschritt>& v = d.verifizierung;

    auto fristZeile = [&] {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(8);
        zeile->addWidget(new Icon(QStringLiteral("event"), 18, FarbRolle(&StartFarben::warnText), k));
        const QDateTime frist = d.frist.value_or(Uhr::jetzt().addDays(d.daysRemaining));
        auto* text = Typo::textZeile(k, TextStil{13, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
        text->setObjectName(QStringLiteral("start-frist"));
        text->setWordWrap(true);
        text->setText(t.startBisAbschliessen(d.daysRemaining,
                                             datumText(frist.toLocalTime().date(), t.localeName(), u"yMMMMd")));
        zeile->addWidget(text, 1);
        inhalt->addLayout(zeile);
    };
    auto knopf = [&](const QString& text) {
        auto* b = new Knopf(text, Knopf::Art::gefuellt, Knopf::Ton::primaer, k);
        b->setObjectName(QStringLiteral("start-weiter-verifizierung"));
        b->setMinimumHeight(48);
        connect(b, &QAbstractButton::clicked, this, [f = d.zurVerifizierung] {
            if (f)
                f();
        });
        inhalt->addWidget(b);
    };

    if (v && v->anzahlErledigt >= v->anzahlStufen) {
        auto* fertig = Typo::textZeile(k, TextStil{18, QFont::Bold, FarbRolle(&StartFarben::text)});
        fertig->setText(t.stepsCompleted(v->anzahlErledigt, v->anzahlStufen));
        inhalt->addWidget(fertig);
        auto* vorstand = Typo::textZeile(k, TextStil{14, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
        vorstand->setText(t.confirmedByBoard());
        inhalt->addWidget(vorstand);
        return k;
    }
    if (!v || !v->ersteOffeneStufe) {
        fristZeile();
        knopf(t.startZurVerifizierung());
        return k;
    }
    auto* zaehler = new QHBoxLayout;
    auto* noch = Typo::textZeile(k, TextStil{18, QFont::Bold, FarbRolle(&StartFarben::text)});
    noch->setObjectName(QStringLiteral("start-noch-schritte"));
    noch->setText(t.startNochSchritte(v->anzahlStufen - v->anzahlErledigt, v->anzahlStufen));
    zaehler->addWidget(noch);
    zaehler->addStretch(1);
    auto* erledigt = Typo::textZeile(k, TextStil{14, QFont::Bold, FarbRolle(&StartFarben::accentText)});
    erledigt->setText(t.startSchritteErledigt(v->anzahlErledigt, v->anzahlStufen));
    zaehler->addWidget(erledigt);
    inhalt->addLayout(zaehler);
    inhalt->addWidget(new StartFortschritt(v->anzahlStufen, v->anzahlErledigt, k));

    auto* box = new Tastflaeche(Qt::Horizontal, k);
    box->setNurFlaeche(true);
    box->setRadius(16);
    box->setFarben(FarbRolle(&StartFarben::warnFillSoft));
    box->setInnenabstand(12, 12);
    box->inhalt()->setSpacing(12);
    auto* kreis = new Tastflaeche(Qt::Horizontal, box);
    kreis->setNurFlaeche(true);
    kreis->setRadius(18);
    kreis->setFarben(FarbRolle(&StartFarben::warnFill));
    kreis->setInnenabstand(0, 0);
    kreis->setFixedSize(36, 36);
    auto* nummer = Typo::textZeile(kreis, TextStil{16, QFont::Bold, FarbRolle(&StartFarben::warnText)});
    nummer->setText(QString::number(*v->ersteOffeneStufe));
    nummer->setAlignment(Qt::AlignCenter);
    kreis->inhalt()->addWidget(nummer, 1);
    box->inhalt()->addWidget(kreis, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    auto* ueber = Typo::textZeile(box, TextStil{12, QFont::DemiBold, FarbRolle(&StartFarben::textFaint)});
    ueber->setText(t.startNaechsterSchritt());
    spalte->addWidget(ueber);
    auto* stufe = Typo::textZeile(box, TextStil{16, QFont::Bold, FarbRolle(&StartFarben::text)});
    stufe->setObjectName(QStringLiteral("start-naechster-schritt"));
    stufe->setText(stufenName(t, *v->ersteOffeneStufe));
    spalte->addWidget(stufe);
    box->inhalt()->addLayout(spalte, 1);
    inhalt->addWidget(box);

    knopf(t.startWeiterMitSchritt(*v->ersteOffeneStufe));
    fristZeile();
    return k;
}

} // namespace norvana
