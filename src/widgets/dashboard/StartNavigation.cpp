#include "widgets/dashboard/StartNavigation.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Responsive.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/eastern/EasterAppBarPainter.h"
#include "widgets/eastern/SeasonalBackground.h"
#include "widgets/Tastflaeche.h"
#include "widgets/dashboard/StartPlakette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimeZone>
#include <algorithm>

namespace norvana {

namespace {

struct ZielArt
{
    StartZiel ziel;
    const char* name;
    const char* icon;
};

// The Material font has one form of these glyphs: the current item is marked
// by its pill and colours.
constexpr ZielArt ziele[] = {
    {StartZiel::start, "start", "home"},
    {StartZiel::termine, "termine", "calendar_month"},
    {StartZiel::tickets, "tickets", "confirmation_number"},
    {StartZiel::chat, "chat", "forum"},
    {StartZiel::profil, "profil", "person"},
};

bool dunkel(const QObject* kontext)
{
    return &StartFarben::von(kontext) == &StartFarben::dark();
}

QString beschriftung(StartZiel ziel, const AppLocalizations& t)
{
    switch (ziel) {
    case StartZiel::start: return t.startZielStart();
    case StartZiel::termine: return t.appointments();
    case StartZiel::tickets: return t.tickets();
    case StartZiel::chat: return t.startZielChat();
    case StartZiel::profil: return t.startZielProfil();
    }
    return {};
}

} // namespace

QString startZielName(StartZiel ziel)
{
    for (const ZielArt& z : ziele)
        if (z.ziel == ziel)
            return QString::fromLatin1(z.name);
    return {};
}

QString startZielText(StartZiel ziel)
{
    return QStringLiteral("StartZiel.") + startZielName(ziel);
}

double StartNavigation::_hoehe()
{
    return 72 * Responsive::uiScaleOfView();
}

StartNavigation::StartNavigation(StartZiel aktuell, int terminAnzahl, int ticketAnzahl, int chatAnzahl,
                                 std::function<void(StartZiel)> gewaehlt, QWidget* parent)
    : QWidget(parent), m_aktuell(aktuell), m_gewaehlt(std::move(gewaehlt)),
      m_osterDeko(SeasonalBackground::isEasterSeason()), m_monatswechsel(new Zeitgeber(this))
{
    m_monatswechsel->setEinmalig(true);
    connect(m_monatswechsel, &Zeitgeber::timeout, this, &StartNavigation::monatPruefen);
    monatWecken();

    const AppLocalizations& texte = AppLocalizations::get();
    const bool nacht = dunkel(this);
    const QColor fuellung = nacht ? QColor::fromRgba(0x3D4D7CFF) : QColor::fromRgba(0xFFDCE8F8);
    const QColor gewaehltFarbe = nacht ? QColor::fromRgba(0xFFE9EDF5) : QColor::fromRgba(0xFF123E6E);
    const QColor andereFarbe = nacht ? QColor::fromRgba(0xFFA6B0C2) : QColor::fromRgba(0xFF4E5869);

    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(6, 8, 6, 8);
    aussen->setSpacing(0);
    auto* reihe = new QWidget(this);
    reihe->setMaximumWidth(680);
    aussen->addWidget(reihe);
    auto* zeile = new QHBoxLayout(reihe);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);

    for (const ZielArt& art : ziele) {
        const StartZiel ziel = art.ziel;
        const bool markiert = ziel == aktuell;
        const int anzahl = ziel == StartZiel::termine   ? terminAnzahl
                           : ziel == StartZiel::tickets ? ticketAnzahl
                           : ziel == StartZiel::chat    ? chatAnzahl
                                                        : 0;
        const QString text = beschriftung(ziel, texte);
        const QColor farbe = markiert ? gewaehltFarbe : andereFarbe;

        auto* knopf = new Tastflaeche(Qt::Vertical, reihe);
        knopf->setObjectName(QStringLiteral("start-ziel-") + QString::fromLatin1(art.name));
        knopf->setFarben(FarbRolle(QColor(Qt::transparent)));
        knopf->setRadius(16);
        knopf->setInnenabstand(0, 0);
        knopf->setCheckable(true);
        knopf->setChecked(markiert);
        knopf->inhalt()->setSpacing(4);
        knopf->inhalt()->setAlignment(Qt::AlignCenter);

        auto* pille = new Tastflaeche(Qt::Horizontal, knopf);
        pille->setNurFlaeche(true);
        pille->setFixedSize(64, 32);
        pille->setInnenabstand(0, 0);
        pille->setRadius(16);
        pille->setFarben(FarbRolle(markiert ? fuellung : QColor(Qt::transparent)));
        pille->inhalt()->setAlignment(Qt::AlignCenter);
        pille->inhalt()->addWidget(new Icon(QString::fromLatin1(art.icon), 24, FarbRolle(farbe), pille));
        knopf->inhalt()->addWidget(pille, 0, Qt::AlignHCenter);
        m_ziele.append({ziel, QString::fromLatin1(art.name), text, knopf, pille});
        anzahlZeigen(m_ziele.last(), anzahl);

        auto* label = Typo::textZeile(knopf, TextStil{12, markiert ? QFont::Bold : QFont::DemiBold, FarbRolle(farbe)});
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        knopf->inhalt()->addWidget(label);

        connect(knopf, &QAbstractButton::clicked, this, [this, ziel] {
            // The checkable state only carries the mark for accessibility.
            if (auto* k = findChild<Tastflaeche*>(QStringLiteral("start-ziel-") + startZielName(ziel)))
                k->setChecked(ziel == m_aktuell);
            if (m_gewaehlt)
                m_gewaehlt(ziel);
        });
        zeile->addWidget(knopf, 1);
    }
}

void StartNavigation::anzahlZeigen(const Ziel& z, int anzahl)
{
    z.knopf->setAccessibleName(anzahl >= 1 ? z.text + QStringLiteral(", ") + QString::number(anzahl) : z.text);
    StartPlakette* plakette = this->plakette(z.ziel);
    if (anzahl <= 0) {
        delete plakette;
        return;
    }
    if (!plakette) {
        plakette = new StartPlakette(anzahl, z.pille);
        plakette->setObjectName(QStringLiteral("start-plakette-") + z.name);
        plakette->move(36, 0);
        plakette->show();
    } else if (plakette->anzahl() == anzahl) {
        return;
    }
    plakette->setAnzahl(anzahl);
    plakette->adjustSize();
    plakette->raise();
}

void StartNavigation::setzeAnzahlen(int terminAnzahl, int ticketAnzahl, int chatAnzahl)
{
    for (const Ziel& z : std::as_const(m_ziele))
        anzahlZeigen(z, z.ziel == StartZiel::termine   ? terminAnzahl
                        : z.ziel == StartZiel::tickets ? ticketAnzahl
                        : z.ziel == StartZiel::chat    ? chatAnzahl
                                                       : 0);
}

// The dashboard stays open for days: the decoration follows the month without a rebuild.
void StartNavigation::monatWecken()
{
    const QDateTime jetzt = Uhr::jetzt().toLocalTime();
    const QDate erster = jetzt.date().addMonths(1);
    const QDateTime wechsel(QDate(erster.year(), erster.month(), 1), QTime(0, 0), jetzt.timeZone());
    m_monatswechsel->start(std::max<qint64>(jetzt.msecsTo(wechsel), 0) + 1000);
}

void StartNavigation::monatPruefen()
{
    const bool deko = SeasonalBackground::isEasterSeason();
    if (deko != m_osterDeko) {
        m_osterDeko = deko;
        update();
    }
    monatWecken();
}

StartPlakette* StartNavigation::plakette(StartZiel ziel) const
{
    return findChild<StartPlakette*>(QStringLiteral("start-plakette-") + startZielName(ziel));
}

QSize StartNavigation::sizeHint() const
{
    return {QWIDGETSIZE_MAX, qRound(_hoehe())};
}

void StartNavigation::paintEvent(QPaintEvent*)
{
    const StartFarben& f = StartFarben::von(this);
    QPainter p(this);
    p.fillRect(rect(), f.card);
    p.fillRect(QRect(0, height() - 1, width(), 1), f.line);
    // Over the background and its line, under the destinations; it takes no taps.
    if (m_osterDeko)
        EasterAppBarPainter().paint(p, size());
}

} // namespace norvana
