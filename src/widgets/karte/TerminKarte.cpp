#include "widgets/karte/TerminKarte.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/karte/TerminKarteSteuerung.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/termine/AnreiseWege.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/karte/MapView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

constexpr double kartenStartZoom = 15;
constexpr double kartenHoechsterEinpassZoom = 16;
// Width of the halo around a pin.
constexpr double nadelHof = 3;

// One pin: the label in its box over the dot, the dot's lower edge on the point.
class KartenNadel final : public QWidget
{
public:
    KartenNadel(const QString& text, const QColor& farbe, const std::optional<QString>& icon, bool breit,
                QWidget* parent)
        : QWidget(parent), m_text(text), m_farbe(farbe), m_icon(icon)
    {
        setObjectName(QStringLiteral("termin-karte-nadel"));
        setAccessibleName(text);
        setProperty("farbe", farbe);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(11);
        f.setBold(true);
        setFont(f);
        setFixedSize(breit ? 180 : 72, icon ? 52 : 44);
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const StartFarben& sf = StartFarben::von(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double punkt = m_icon ? 24 : 16;
        const double ring = m_icon ? 2 : 3;
        const QRectF kreis((width() - punkt) / 2, height() - punkt, punkt, punkt);
        // The label: one line, cut with an ellipsis, in a bordered box of the surface colour.
        const QFontMetricsF masse(font());
        constexpr double rand = 1.5;
        const double innenBreite = width() - 2 * 7 - 2 * rand - 2 * nadelHof;
        const QString gezeigt = masse.elidedText(m_text, Qt::ElideRight, innenBreite);
        const double boxBreite =
            std::min<double>(width() - 2 * nadelHof, masse.horizontalAdvance(gezeigt) + 2 * 7 + 2 * rand);
        const double boxHoehe = masse.height() + 2 * 2 + 2 * rand;
        const QRectF box((width() - boxBreite) / 2, kreis.top() - 3 - boxHoehe, boxBreite, boxHoehe);

        // A halo of the surface colour around box, stem and dot keeps the map's own labels
        // from running into the pin.
        QPainterPath hof;
        hof.addRoundedRect(box.adjusted(-nadelHof, -nadelHof, nadelHof, nadelHof), 10 + nadelHof, 10 + nadelHof);
        hof.addEllipse(kreis.adjusted(-nadelHof, -nadelHof, nadelHof, nadelHof));
        hof.addRect(
            QRectF(kreis.center().x() - nadelHof, box.bottom() - 1, 2 * nadelHof, kreis.top() - box.bottom() + 2));
        hof.setFillRule(Qt::WindingFill);
        QColor hofFarbe = sf.card;
        hofFarbe.setAlpha(225);
        p.fillPath(hof.simplified(), hofFarbe);

        p.setPen(Qt::NoPen);
        p.setBrush(sf.card);
        p.drawEllipse(kreis);
        p.setBrush(m_farbe);
        p.drawEllipse(kreis.adjusted(ring, ring, -ring, -ring));
        if (m_icon) {
            const QRectF bild(kreis.center().x() - 7, kreis.center().y() - 7, 14, 14);
            MaterialIcons::malen(p, bild, *m_icon, sf.card);
        }
        p.setPen(QPen(m_farbe, rand));
        p.setBrush(sf.card);
        p.drawRoundedRect(box.adjusted(rand / 2, rand / 2, -rand / 2, -rand / 2), 10, 10);
        p.setPen(sf.text);
        p.drawText(box, Qt::AlignCenter, gezeigt);
    }

private:
    QString m_text;
    QColor m_farbe;
    std::optional<QString> m_icon;
};

QString nadelIcon(const std::optional<QString>& art)
{
    if (art == QLatin1String("bus"))
        return QStringLiteral("directions_bus");
    if (art == QLatin1String("tram"))
        return QStringLiteral("tram");
    if (art == QLatin1String("bahn"))
        return QStringLiteral("train");
    if (art == QLatin1String("fuss"))
        return QStringLiteral("directions_walk");
    return QStringLiteral("directions_car");
}

} // namespace

std::optional<GeoBereich> GeoBereich::um(const QList<GeoPunkt>& punkte)
{
    if (punkte.isEmpty())
        return std::nullopt;
    GeoBereich b{punkte.first().lat, punkte.first().lon, punkte.first().lat, punkte.first().lon};
    for (const GeoPunkt& p : punkte) {
        b.sued = std::min(b.sued, p.lat);
        b.nord = std::max(b.nord, p.lat);
        b.west = std::min(b.west, p.lon);
        b.ost = std::max(b.ost, p.lon);
    }
    return b;
}

TerminKarte::TerminKarte(const Termin& termin, std::optional<double> hoehe, bool breit, bool interaktiv,
                         Verfuegbar verfuegbar, QWidget* parent)
    : QWidget(parent),
      m_steuerung(new TerminKarteSteuerung(termin, Thema::instanz().brightness() == Brightness::dark, this)),
      m_hoehe(hoehe), m_breit(breit), m_interaktiv(interaktiv), m_verfuegbar(std::move(verfuegbar))
{
    if (m_hoehe)
        setFixedHeight(int(std::lround(*m_hoehe)));
    setSizePolicy(QSizePolicy::Expanding, m_hoehe ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    connect(&Thema::instanz(), &Thema::geaendert, this, &TerminKarte::themaGeaendert);
    connect(m_steuerung, &TerminKarteSteuerung::geaendert, this, &TerminKarte::aktualisieren);
    connect(m_steuerung, &TerminKarteSteuerung::geladen, this, [this](bool gezeigt) {
        if (m_verfuegbar)
            m_verfuegbar(gezeigt);
    });
    wegVerbinden();
    m_steuerung->laden();
}

const Termin& TerminKarte::termin() const
{
    return m_steuerung->termin();
}

int TerminKarte::ladeNummer() const
{
    return m_steuerung->ladeNummer();
}

TerminKarte::~TerminKarte() = default;

bool TerminKarte::moeglich(const Termin& termin)
{
    return (termin.treffpunktLat && termin.treffpunktLon) || !termin.location.trimmed().isEmpty();
}

bool TerminKarte::autoDraussen(const std::optional<GeoBereich>& bereich, const std::optional<GeoPunkt>& punkt)
{
    if (!bereich || !punkt)
        return false;
    return punkt->lon < bereich->west || punkt->lon > bereich->ost || punkt->lat < bereich->sued
           || punkt->lat > bereich->nord;
}

QList<GeoPunkt> TerminKarte::kameraPunkte(const QList<GeoPunkt>& nadeln, const std::optional<QList<GeoPunkt>>& route,
                                          const std::optional<GeoPunkt>& begleitung, const QList<GeoPunkt>& weitere)
{
    QList<GeoPunkt> alle = nadeln;
    if (route)
        alle.append(*route);
    if (begleitung)
        alle.append(*begleitung);
    alle.append(weitere);
    return alle;
}

QString TerminKarte::_kurz(const QString& titel)
{
    const QString t = titel.trimmed();
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, t);
    int anzahl = 0;
    qsizetype nach17 = -1;
    while (zeichen.toNextBoundary() >= 0) {
        ++anzahl;
        if (anzahl == 17)
            nach17 = zeichen.position();
        if (anzahl > 18)
            return t.left(nach17) + QStringLiteral("…");
    }
    return t;
}

void TerminKarte::setTermin(const Termin& termin)
{
    const bool andererSchluessel = m_steuerung->termin().schluessel() != termin.schluessel();
    m_steuerung->setTermin(termin);
    if (andererSchluessel)
        wegVerbinden();
}

void TerminKarte::wegVerbinden()
{
    disconnect(m_wegVerbindung);
    m_wegVerbindung =
        connect(&AnreiseWege::fuer(termin()), &AnreiseWegEintrag::geaendert, this, &TerminKarte::aktualisieren);
}

void TerminKarte::themaGeaendert()
{
    const bool dunkel = Thema::instanz().brightness() == Brightness::dark;
    if (m_steuerung->dunkel() == dunkel)
        return;
    // Pins and lines take the new colours now; the style follows when it has loaded.
    aktualisieren();
    m_steuerung->setDunkel(dunkel);
}

std::optional<GeoPunkt> TerminKarte::_auto() const
{
    if (!termin().unterwegs)
        return std::nullopt;
    return GeoPunkt{termin().unterwegs->lat, termin().unterwegs->lon};
}

MapView* TerminKarte::karte() const
{
    return m_karte;
}

TerminKarte::Zustand TerminKarte::zustand() const
{
    switch (m_steuerung->zustand()) {
    case TerminKarteSteuerung::Zustand::gezeigt:
        return Zustand::gezeigt;
    case TerminKarteSteuerung::Zustand::verborgen:
        return Zustand::verborgen;
    case TerminKarteSteuerung::Zustand::laedt:
        break;
    }
    return Zustand::laedt;
}

QSize TerminKarte::sizeHint() const
{
    return QSize(320, m_hoehe ? int(std::lround(*m_hoehe)) : 220);
}

void TerminKarte::paintEvent(QPaintEvent*)
{
    if (m_steuerung->bild())
        return;
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).muted);
}

void TerminKarte::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_karte)
        m_karte->setGeometry(rect());
}

void TerminKarte::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_steuerung->bild())
        aktualisieren();
}

void TerminKarte::aktualisieren()
{
    if (!m_steuerung->bild()) {
        if (m_karte)
            m_karte->hide();
        if (m_steuerung->zustand() == TerminKarteSteuerung::Zustand::verborgen && !m_versteckt) {
            m_versteckt = true;
            hide();
        }
        update();
        return;
    }
    // Shown again only where it hid itself: never turns a view without a parent into a window.
    if (m_versteckt) {
        m_versteckt = false;
        show();
    }
    _karte();
}

void TerminKarte::_karte()
{
    const StartFarben& sf = StartFarben::von(this);
    const AppColors& farben = AppColorsX::colors(this);
    const TerminKarteSteuerung::Bild& bild = *m_steuerung->bild();
    const std::optional<GeoPunkt> begleitung = _auto();
    const AnreiseWegEintrag& eintrag = AnreiseWege::fuer(termin());
    const QList<GeoPunkt> reise = eintrag.wert() ? eintrag.wert()->punkte : QList<GeoPunkt>();
    const std::optional<GeoPunkt> start = eintrag.wert() ? eintrag.wert()->start() : std::nullopt;

    QList<GeoPunkt> nadelPunkte = bild.punkte();
    if (begleitung)
        nadelPunkte.append(*begleitung);
    if (start)
        nadelPunkte.append(*start);
    QList<GeoPunkt> weitere = reise;
    if (start)
        weitere.append(*start);
    const QList<GeoPunkt> kamera = kameraPunkte(bild.punkte(), bild.route, begleitung, weitere);

    const QString schluessel = QString::fromLatin1(begleitung ? "true" : "false") + QLatin1Char('-')
                               + (eintrag.wert() ? QString::number(eintrag.fassung()) : QStringLiteral("null"));
    if (m_kameraGesetzt && schluessel == m_kameraSchluessel) {
        if (autoDraussen(m_kameraBereich, begleitung)) {
            ++m_kameraZaehler;
            m_kameraBereich = GeoBereich::um(kamera);
        }
    } else {
        m_kameraGesetzt = true;
        m_kameraSchluessel = schluessel;
        m_kameraBereich = nadelPunkte.size() >= 2 ? GeoBereich::um(kamera) : std::nullopt;
    }

    // A new identity makes the view afresh and fits the camera again; else the member's own view stays.
    const QString id = m_kameraSchluessel + QLatin1Char('-') + QString::number(m_kameraZaehler);
    if (!m_karte || id != m_kartenId) {
        delete m_karte.data();
        m_kartenId = id;
        m_karte = new MapView(this);
        m_karte->setObjectName(QStringLiteral("termin-karte-ansicht"));
        m_karte->setGeometry(rect());
        m_karte->setZoomGrenzen(5, 18);
        m_karte->setKamera(nadelPunkte.first(), kartenStartZoom);
        if (nadelPunkte.size() >= 2) {
            const double seite = m_breit ? 96 : 40;
            m_karte->kameraEinpassen(kamera, MapRaender{seite, seite, 58, 22}, kartenHoechsterEinpassZoom);
        }
        m_karte->setInteraktiv(m_interaktiv);
    }
    {
        // The map is named by the place it shows, as the member knows the appointment.
        const Termin& t = termin();
        const QString ort = t.location.trimmed();
        m_karte->setAccessibleName(ort.isEmpty() ? t.title : ort);
    }
    m_karte->setHintergrund(sf.muted);
    m_karte->setQuelle(bild.quelle);
    m_karte->setStil(bild.stil);

    QList<MapLinie> linien;
    if (bild.route) {
        MapLinie l;
        l.punkte = *bild.route;
        l.farbe = farben.primary;
        l.breite = 5;
        l.randFarbe = sf.card;
        l.randBreite = 1.5;
        linien.append(l);
    }
    if (reise.size() >= 2) {
        MapLinie l;
        l.punkte = reise;
        l.farbe = sf.accent;
        l.breite = 4;
        l.gepunktet = true;
        linien.append(l);
    }
    m_karte->setLinien(linien);
    _nadeln(begleitung, start);
    QColor grund = sf.card;
    grund.setAlpha(210);
    m_karte->setZuschreibung(QStringLiteral("© OpenStreetMap · Protomaps"), sf.textMuted, grund);
    m_karte->show();
    update();
}

void TerminKarte::_nadeln(const std::optional<GeoPunkt>& begleitung, const std::optional<GeoPunkt>& start)
{
    const StartFarben& sf = StartFarben::von(this);
    const AppLocalizations& t = AppLocalizations::get(this);
    const TerminKarteSteuerung::Bild& bild = *m_steuerung->bild();
    m_karte->markerLeeren();
    const QString mitte = QStringLiteral(" · ");
    if (bild.ort) {
        const QString zeit = uhrzeit(termin().terminDate);
        m_karte->markerSetzen(_nadel(*bild.ort, m_breit ? _kurz(termin().title) + mitte + zeit : zeit, sf.danger),
                              *bild.ort);
    }
    if (bild.treffpunkt) {
        const QString zeit = uhrzeit(termin().treffenUm().value_or(termin().terminDate));
        m_karte->markerSetzen(_nadel(*bild.treffpunkt, m_breit ? t.treffpunktPin() + mitte + zeit : zeit, sf.okText),
                              *bild.treffpunkt);
    }
    if (begleitung)
        m_karte->markerSetzen(_nadel(*begleitung, t.unterwegsAuto(), sf.accent, nadelIcon(termin().unterwegs->art)),
                              *begleitung);
    if (start)
        m_karte->markerSetzen(_nadel(*start, t.anreiseStart(), sf.accent), *start);
}

QWidget* TerminKarte::_nadel(GeoPunkt, const QString& text, const QColor& farbe, const std::optional<QString>& icon)
{
    return new KartenNadel(text, farbe, icon, m_breit, m_karte);
}

} // namespace norvana
