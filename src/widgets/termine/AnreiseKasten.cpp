#include "widgets/termine/AnreiseKasten.h"

#include "l10n/AppLocalizations.h"
#include "services/termine/AnreiseKastenSteuerung.h"
#include "toolkit/Chip.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <cmath>

namespace norvana {

namespace {

const QString akPunkt = QStringLiteral(" \u00B7 ");

// _zeile: an icon of 20 and its text; a colour paints both, else tertiary and primary.
QWidget* akZeile(QWidget* eltern, const QString& icon, const QString& text, FarbRolle farbe = {})
{
    auto* w = new QWidget(eltern);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 8);
    h->setSpacing(8);
    h->addWidget(new Icon(icon, 20, farbe.gesetzt() ? farbe : FarbRolle(&StartFarben::textFaint), w), 0, Qt::AlignTop);
    h->addWidget(Typo::textZeile(w, {14, QFont::Normal, farbe.gesetzt() ? farbe : FarbRolle(&StartFarben::text)},
                                 {.text = text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}),
                 1);
    return w;
}

// _knopf: a text button with an icon of 18.
Knopf* akKnopf(QWidget* eltern, const QString& icon, const QString& text, const QString& name)
{
    auto* k = new Knopf(text, Knopf::Art::text, Knopf::Ton::primaer, eltern);
    k->setIconName(icon);
    k->setIconSize(QSize(18, 18));
    k->setObjectName(name);
    return k;
}

QString akArtIcon(AnreiseArt art)
{
    switch (art) {
    case AnreiseArt::oepnv:
        return QStringLiteral("directions_bus");
    case AnreiseArt::fuss:
        return QStringLiteral("directions_walk");
    case AnreiseArt::auto_:
        return QStringLiteral("directions_car");
    }
    return {};
}

QString akArtText(const AppLocalizations& t, AnreiseArt art)
{
    switch (art) {
    case AnreiseArt::oepnv:
        return t.anreiseOepnv();
    case AnreiseArt::fuss:
        return t.anreiseFuss();
    case AnreiseArt::auto_:
        return t.anreiseAuto();
    }
    return {};
}

} // namespace

bool anreiseZeigen(const Termin& termin, const QDateTime& jetzt)
{
    return terminOffen(termin, jetzt) && tageBis(jetzt, termin.terminDate) < 31;
}

QString anreiseFehlerText(const AppLocalizations& t, AnreiseFehler fehler)
{
    switch (fehler) {
    case AnreiseFehler::startUnbekannt:
        return t.anreiseFehlerStart();
    case AnreiseFehler::zielUnbekannt:
        return t.anreiseFehlerZiel();
    case AnreiseFehler::keinWeg:
        return t.anreiseFehlerWeg();
    case AnreiseFehler::fahrplanAus:
        return t.anreiseFehlerFahrplan();
    case AnreiseFehler::keineFahrt:
        return t.anreiseFehlerFahrt();
    case AnreiseFehler::sonst:
        break;
    }
    return t.anreiseFehlerSonst();
}

QString AnreiseKasten::_km(double meter, const QString& sprache)
{
    // The locale's decimal sign with plain digits, as every number in a text.
    QString text = QString::number(meter / 1000.0, 'f', 1);
    text.replace(QLatin1Char('.'), QLocale(sprache).decimalPoint());
    return text;
}

QString AnreiseKasten::_schrittText(const AnreiseSchritt& schritt, const QString& sprache)
{
    if (schritt.meter < 1 || schritt.zeichen == 4)
        return schritt.text;
    if (schritt.meter >= 1000)
        return schritt.text + akPunkt + _km(schritt.meter, sprache) + QStringLiteral(" km");
    const qint64 meter = qint64(std::round(schritt.meter / 10.0)) * 10;
    return schritt.text + akPunkt + QString::number(meter) + QStringLiteral(" m");
}

QString AnreiseKasten::_zeichenIcon(qint64 zeichen)
{
    switch (zeichen) {
    case -3:
    case -2:
        return QStringLiteral("turn_sharp_left");
    case -1:
        return QStringLiteral("turn_slight_left");
    case 1:
        return QStringLiteral("turn_slight_right");
    case 2:
    case 3:
        return QStringLiteral("turn_sharp_right");
    case 4:
        return QStringLiteral("flag");
    case 6:
    case -6:
        return QStringLiteral("roundabout_right");
    case 7:
    case -7:
        return QStringLiteral("fork_right");
    case 8:
    case -8:
    case -98:
        return QStringLiteral("u_turn_left");
    default:
        return QStringLiteral("straight");
    }
}

AnreiseKasten::AnreiseKasten(Termin termin, QDateTime jetzt, QWidget* parent)
    : QWidget(parent),
      m_steuerung(new AnreiseKastenSteuerung(std::move(termin), std::move(jetzt), nullptr, nullptr, this))
{
    m_aussen = new QVBoxLayout(this);
    m_aussen->setContentsMargins(0, 0, 0, 0);
    m_aussen->setSpacing(0);
    aufbauen();
    connect(m_steuerung, &AnreiseKastenSteuerung::geaendert, this, [this] { aufbauen(); });
    if (!m_steuerung->abholung())
        m_steuerung->lesenLosschicken();
}

QString AnreiseKasten::_schluessel() const
{
    return m_steuerung->termin().schluessel();
}

std::optional<AnreiseArt> AnreiseKasten::art() const
{
    return m_steuerung->art();
}

const std::optional<AnreiseWeg>& AnreiseKasten::weg() const
{
    return m_steuerung->weg();
}

bool AnreiseKasten::nichts() const
{
    return m_steuerung->nichts();
}

void AnreiseKasten::setzen(Termin termin, QDateTime jetzt)
{
    m_steuerung->setzen(std::move(termin), std::move(jetzt));
}

void AnreiseKasten::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aufbauen();
}

void AnreiseKasten::aufbauen()
{
    if (m_spalte) {
        // Out of the tree at once (a search must not find the old controls), deleted
        // later (one of its buttons may be calling).
        m_spalte->hide();
        m_spalte->setParent(nullptr);
        m_spalte->deleteLater();
        m_spalte = nullptr;
    }
    const AnreiseKastenSteuerung& z = *m_steuerung;
    if (z.nichts()) {
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AppLocalizations& t = AppLocalizations::get(this);
    m_spalte = new QWidget(this);
    m_spalte->setObjectName(QStringLiteral("anreise-") + _schluessel());
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 22, 0, 0);
    l->setSpacing(0);
    l->addWidget(Typo::textZeile(m_spalte, {13, QFont::ExtraBold, &StartFarben::textMuted},
                                 {.text = t.anreiseTitel(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addSpacing(8);
    if (z.abholung()) {
        l->addWidget(akZeile(m_spalte, QStringLiteral("home"), t.anreiseAbholung()));
        m_aussen->addWidget(m_spalte);
        m_spalte->show();
        return;
    }
    l->addWidget(Typo::textZeile(m_spalte, {14, QFont::Bold, &StartFarben::text},
                                 {.text = t.anreiseFrage(), .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    l->addSpacing(8);
    auto* reihe = new QWidget(m_spalte);
    // The choices run in the language's direction, the first where the member starts reading.
    auto* umbruch = new UmbruchLayout({.abstand = 8, .zeilenAbstand = 8, .teilBreiteHoechstens = 120}, reihe);
    for (const AnreiseArt art : {AnreiseArt::oepnv, AnreiseArt::fuss, AnreiseArt::auto_}) {
        auto* chip = new Chip(akArtText(t, art), Chip::Art::auswahl, reihe);
        chip->setObjectName(QStringLiteral("anreise-art-") + art.art());
        chip->setIconName(akArtIcon(art));
        chip->setIconSize(QSize(18, 18));
        chip->setChecked(z.art() == art);
        connect(chip, &QAbstractButton::clicked, this, [this, art] {
            const AnreiseKastenSteuerung& z = *m_steuerung;
            if (z.art() != art || (!z.weg() && !z.laedt()))
                m_alle = false;
            m_steuerung->waehlenLosschicken(art);
        });
        umbruch->addWidget(chip);
    }
    l->addWidget(reihe);
    const auto neuKnopf = [&] {
        Knopf* k = akKnopf(m_spalte, QStringLiteral("refresh"), t.anreiseNeu(), QStringLiteral("anreise-neu"));
        connect(k, &QAbstractButton::clicked, m_steuerung, &AnreiseKastenSteuerung::rechnenLosschicken);
        return k;
    };
    if (z.laedt()) {
        l->addSpacing(12);
        auto* balken = new Fortschrittsbalken(m_spalte);
        balken->setObjectName(QStringLiteral("anreise-laedt"));
        balken->setUnbestimmt();
        l->addWidget(balken);
    } else if (!z.weg() && z.fehler()) {
        l->addSpacing(12);
        l->addWidget(akZeile(m_spalte, QStringLiteral("info_outline"), anreiseFehlerText(t, *z.fehler())));
        l->addWidget(neuKnopf(), 0, Qt::AlignLeading);
    } else if (!z.weg() && z.art()) {
        l->addSpacing(4);
        Knopf* k = akKnopf(m_spalte, QStringLiteral("route"), t.anreiseZeigen(), QStringLiteral("anreise-zeigen"));
        connect(k, &QAbstractButton::clicked, m_steuerung, &AnreiseKastenSteuerung::rechnenLosschicken);
        l->addWidget(k, 0, Qt::AlignLeading);
    } else if (z.weg()) {
        _wegTeile(l, m_spalte);
        l->addWidget(neuKnopf(), 0, Qt::AlignLeading);
    }
    m_aussen->addWidget(m_spalte);
    m_spalte->show();
}

void AnreiseKasten::_wegTeile(QVBoxLayout* l, QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString sprache = t.localeName();
    const AnreiseWeg& w = *m_steuerung->weg();
    l->addSpacing(12);
    if (w.abfahrt && w.ankunft)
        l->addWidget(Typo::textZeile(eltern, {16, QFont::ExtraBold, &StartFarben::okText},
                                     {.text = t.anreiseLosAn(uhrzeit(*w.abfahrt), uhrzeit(*w.ankunft)),
                                      .name = QStringLiteral("anreise-kopf"),
                                      .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    QStringList teile{w.vomStandort ? t.anreiseVonHier() : t.anreiseVonZuhause()};
    if (w.art != AnreiseArt::oepnv && w.sekunden && w.meter) {
        const int minuten = int(std::ceil(double(*w.sekunden) / 60.0));
        QString dauer = t.anreiseDauer(minuten, _km(*w.meter, sprache));
        if (w.verkehr)
            dauer += QLatin1Char(' ') + t.anreiseMitVerkehr();
        teile << dauer;
    }
    l->addWidget(Typo::textZeile(eltern, {13, QFont::Normal, &StartFarben::textMuted},
                                 {.text = teile.join(akPunkt),
                                  .name = QStringLiteral("anreise-summe"),
                                  .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    if (w.zuSpaet) {
        l->addSpacing(6);
        l->addWidget(akZeile(eltern, QStringLiteral("warning_amber"), t.anreiseZuSpaet(), &StartFarben::warnText));
    }
    l->addSpacing(10);
    if (w.art == AnreiseArt::oepnv) {
        for (const AnreiseAbschnitt& a : w.abschnitte)
            l->addWidget(_abschnitt(a, eltern));
        return;
    }
    const qsizetype zahl = m_alle ? w.schritte.size() : std::min<qsizetype>(6, w.schritte.size());
    for (qsizetype i = 0; i < zahl; ++i) {
        QWidget* z = akZeile(eltern, _zeichenIcon(w.schritte[i].zeichen), _schrittText(w.schritte[i], sprache));
        z->setObjectName(QStringLiteral("anreise-schritt-") + QString::number(i));
        l->addWidget(z);
    }
    if (!m_alle && w.schritte.size() > 6) {
        auto* alle =
            new Knopf(t.anreiseAlleSchritte(int(w.schritte.size())), Knopf::Art::text, Knopf::Ton::primaer, eltern);
        alle->setObjectName(QStringLiteral("anreise-alle"));
        connect(alle, &QAbstractButton::clicked, this, [this] {
            m_alle = true;
            aufbauen();
        });
        l->addWidget(alle, 0, Qt::AlignLeading);
    }
}

QWidget* AnreiseKasten::_abschnitt(const AnreiseAbschnitt& a, QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    if (a.zuFuss())
        return akZeile(eltern, QStringLiteral("directions_walk"), t.anreiseZuFussBis(int(a.minuten), a.nach));
    auto* w = new QWidget(eltern);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 8);
    h->setSpacing(12);
    const QString icon = a.art == QLatin1String("tram")   ? QStringLiteral("tram")
                         : a.art == QLatin1String("bahn") ? QStringLiteral("train")
                                                          : QStringLiteral("directions_bus");
    h->addWidget(new Icon(icon, 20, &StartFarben::accent, w), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    const QString linie = a.linie.value_or(QString());
    spalte->addWidget(Typo::textZeile(w, {14, QFont::Bold, &StartFarben::text},
                                      {.text = a.richtung ? t.anreiseRichtung(linie, *a.richtung) : linie,
                                       .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    QString von = uhrzeit(a.ab) + QLatin1Char(' ') + a.von;
    if (a.vonGleis)
        von += QStringLiteral(", ") + t.anreiseGleis(*a.vonGleis);
    QString nach = uhrzeit(a.an) + QLatin1Char(' ') + a.nach;
    if (a.nachGleis)
        nach += QStringLiteral(", ") + t.anreiseGleis(*a.nachGleis);
    spalte->addWidget(Typo::textZeile(w, {14, QFont::Normal, &StartFarben::text},
                                      {.text = von, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    spalte->addWidget(Typo::textZeile(w, {14, QFont::Normal, &StartFarben::text},
                                      {.text = nach, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    h->addLayout(spalte, 1);
    return w;
}

} // namespace norvana
