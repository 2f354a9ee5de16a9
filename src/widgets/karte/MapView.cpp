#include "widgets/karte/MapView.h"

#include "services/karte/KachelBildSpeicher.h"
#include "services/karte/KachelMaler.h"
#include "services/karte/KachelWerkstatt.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/karte/VektorKachel.h"
#include "toolkit/Fokusring.h"
#include "utils/karte/Mercator.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QFocusEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

// One wheel notch (120) zooms by half a level; a double click by one.
constexpr double zoomJeRaste = 0.5;
// An arrow key pans by this many pixels; + and - zoom by a whole level.
constexpr double pfeilSchritt = 80;
constexpr int schwungSchrittMs = 16;
constexpr double schwungDaempfung = 0.85;
constexpr double schwungMindestTempo = 0.02; // px per ms
constexpr qint64 schwungNachLoslassenMs = 60;
// A failed tile waits 2 s before it is asked again, then twice as long each time, at most a minute.
constexpr qint64 ersteWartezeitMs = 2000;
constexpr qint64 laengsteWartezeitMs = 60000;
// More slots than this in one view means a zoom far below its tiles: nothing is drawn.
constexpr qsizetype meisteKachelPlaetze = 1024;

quint64 bildSchluesselVon(quint64 slotId, int viertel)
{
    return slotId * 4 + quint64(viertel);
}

// The attribution in its corner: small text on a translucent box, its top left corner rounded.
class MapZuschreibungsFeld : public QWidget
{
public:
    explicit MapZuschreibungsFeld(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("karte-zuschreibung"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(9);
        setFont(f);
    }
    void setzen(const QString& text, const QColor& textFarbe, const QColor& grund)
    {
        m_text = text;
        m_textFarbe = textFarbe;
        m_grund = grund;
        setAccessibleName(text);
        const QFontMetrics masse(font());
        resize(masse.horizontalAdvance(m_text) + 2 * 6, masse.height() + 2 * 2);
        setVisible(!m_text.isEmpty());
        update();
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        constexpr double radius = 6;
        QPainterPath form;
        form.moveTo(r.left(), r.bottom() + 1);
        form.lineTo(r.left(), r.top() + radius);
        form.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
        form.lineTo(r.right() + 1, r.top());
        form.lineTo(r.right() + 1, r.bottom() + 1);
        form.closeSubpath();
        p.fillPath(form, m_grund);
        p.setPen(m_textFarbe);
        p.drawText(rect().adjusted(6, 2, -6, -2), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_textFarbe;
    QColor m_grund;
};

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    grabGesture(Qt::PinchGesture);
    m_zuschreibung = new MapZuschreibungsFeld(this);
    m_zuschreibung->hide();
    m_schwung = new Zeitgeber(this);
    m_schwung->setIntervall(schwungSchrittMs);
    connect(m_schwung, &Zeitgeber::timeout, this, &MapView::schwungSchritt);
    m_ansicht = KachelBildSpeicher::geteilt().anmelden();
}

MapView::~MapView()
{
    KachelBildSpeicher::geteilt().abmelden(m_ansicht);
    if (m_archiv)
        m_archiv->leserAbmelden();
}

void MapView::bilderLeeren()
{
    KachelBildSpeicher::geteilt().leeren(m_ansicht);
    m_gezeigt.clear();
}

std::shared_ptr<const KachelBild> MapView::bildVon(quint64 schluessel)
{
    if (auto b = KachelBildSpeicher::geteilt().holen(m_ansicht, schluessel))
        return b;
    return m_gezeigt.value(schluessel);
}

void MapView::hideEvent(QHideEvent* event)
{
    // A hidden view shows nothing: its pictures make room for the others'.
    KachelBildSpeicher::geteilt().bedarfSetzen(m_ansicht, 0);
    m_gezeigt.clear();
    QWidget::hideEvent(event);
}

void MapView::setQuelle(std::shared_ptr<PmtilesArchiv> archiv)
{
    if (archiv == m_archiv)
        return;
    if (m_archiv)
        m_archiv->leserAbmelden();
    m_archiv = std::move(archiv);
    if (m_archiv)
        m_archiv->leserAnmelden();
    ++m_generation;
    m_kacheln.clear();
    bilderLeeren();
    m_laufend.clear();
    m_malend.clear();
    m_fehlerhaft.clear();
    kameraSetzen(m_weltMitte, m_zoom);
    update();
}

void MapView::setStil(std::shared_ptr<const KartenStil> stil)
{
    if (stil == m_stil)
        return;
    m_stil = std::move(stil);
    // The pictures were drawn with the old style (a theme change).
    ++m_generation;
    bilderLeeren();
    m_malend.clear();
    update();
}

void MapView::setHintergrund(const QColor& farbe)
{
    if (farbe == m_hintergrund)
        return;
    m_hintergrund = farbe;
    // The pictures are opaque on it.
    ++m_generation;
    bilderLeeren();
    m_malend.clear();
    update();
}

QColor MapView::grundFarbe(double zoom) const
{
    const QColor unten = m_hintergrund.isValid() ? m_hintergrund : palette().window().color();
    const QColor oben = m_stil ? m_stil->hintergrund(zoom) : QColor(Qt::transparent);
    if (oben.alpha() == 255 || !unten.isValid())
        return oben;
    const double a = oben.alphaF();
    const double b = unten.alphaF() * (1 - a);
    const double summe = a + b;
    if (summe <= 0)
        return QColor(Qt::transparent);
    return QColor::fromRgbF(float((oben.redF() * a + unten.redF() * b) / summe),
                            float((oben.greenF() * a + unten.greenF() * b) / summe),
                            float((oben.blueF() * a + unten.blueF() * b) / summe), float(summe));
}

void MapView::setZoomGrenzen(double minimum, double maximum)
{
    m_minZoom = std::min(minimum, maximum);
    m_maxZoom = std::max(minimum, maximum);
    kameraSetzen(m_weltMitte, m_zoom);
}

void MapView::setKamera(GeoPunkt mitte, double zoom)
{
    m_einpassen.reset();
    kameraSetzen(mercator::welt(mitte), zoom);
}

GeoPunkt MapView::mitte() const
{
    return mercator::geo(m_weltMitte);
}

void MapView::kameraSetzen(QPointF weltMitte, double zoom)
{
    double x = weltMitte.x() - std::floor(weltMitte.x());
    const double y = std::clamp(weltMitte.y(), 0.0, 1.0);
    const double z = std::clamp(zoom, untersterZoom(), m_maxZoom);
    if (QPointF(x, y) == m_weltMitte && z == m_zoom)
        return;
    m_weltMitte = QPointF(x, y);
    m_zoom = z;
    markerStellen();
    update();
    emit kameraGeaendert();
}

double MapView::untersterZoom() const
{
    if (!m_archiv)
        return m_minZoom;
    return std::min(m_maxZoom, std::max(m_minZoom, double(m_archiv->kopf().minZoom)));
}

void MapView::kameraEinpassen(const QList<GeoPunkt>& punkte, MapRaender raender, double hoechsterZoom)
{
    if (punkte.isEmpty())
        return;
    m_einpassen = Einpassen{punkte, raender, hoechsterZoom};
    einpassenAnwenden();
}

void MapView::einpassenAnwenden()
{
    if (!m_einpassen || width() <= 0 || height() <= 0)
        return;
    const Einpassen& e = *m_einpassen;
    QPointF min = mercator::welt(e.punkte.first());
    QPointF max = min;
    for (const GeoPunkt& g : e.punkte) {
        const QPointF w = mercator::welt(g);
        min = QPointF(std::min(min.x(), w.x()), std::min(min.y(), w.y()));
        max = QPointF(std::max(max.x(), w.x()), std::max(max.y(), w.y()));
    }
    const double frei = std::max(1.0, width() - e.raender.links - e.raender.rechts);
    const double hoch = std::max(1.0, height() - e.raender.oben - e.raender.unten);
    double zoom = e.hoechsterZoom;
    const double dx = max.x() - min.x();
    const double dy = max.y() - min.y();
    if (dx > 0)
        zoom = std::min(zoom, std::log2(frei / (dx * mercator::kachelPixel)));
    if (dy > 0)
        zoom = std::min(zoom, std::log2(hoch / (dy * mercator::kachelPixel)));
    zoom = std::clamp(zoom, untersterZoom(), m_maxZoom);
    // The points' centre goes to the centre of the padded view, not of the whole one.
    const double welt = mercator::weltPixel(zoom);
    const QPointF gepolstert(e.raender.links + frei / 2, e.raender.oben + hoch / 2);
    const QPointF ansicht(width() / 2.0, height() / 2.0);
    const QPointF mitte = (min + max) / 2 - (gepolstert - ansicht) / welt;
    kameraSetzen(mitte, zoom);
}

void MapView::setInteraktiv(bool interaktiv)
{
    m_interaktiv = interaktiv;
    // Clicks, wheels and gestures pass to what lies below, markers included.
    setAttribute(Qt::WA_TransparentForMouseEvents, !interaktiv);
    setFocusPolicy(interaktiv ? Qt::StrongFocus : Qt::NoFocus);
    if (!interaktiv) {
        m_ziehenVon.reset();
        m_schwung->stop();
    }
}

void MapView::setLinien(const QList<MapLinie>& linien)
{
    m_linien = linien;
    update();
}

void MapView::markerSetzen(QWidget* marker, GeoPunkt ort)
{
    marker->setParent(this);
    if (marker->size().isEmpty() || !marker->testAttribute(Qt::WA_Resized))
        marker->resize(marker->sizeHint());
    m_marker.append({marker, ort});
    marker->show();
    m_zuschreibung->raise();
    markerStellen();
}

void MapView::markerLeeren()
{
    for (const Marker& m : m_marker)
        delete m.widget.data();
    m_marker.clear();
}

void MapView::setZuschreibung(const QString& text, const QColor& textFarbe, const QColor& grund)
{
    static_cast<MapZuschreibungsFeld*>(m_zuschreibung)->setzen(text, textFarbe, grund);
    m_zuschreibung->raise();
    zuschreibungStellen();
}

QWidget* MapView::zuschreibung() const
{
    return m_zuschreibung;
}

QPointF MapView::pixelVon(GeoPunkt punkt) const
{
    const double welt = mercator::weltPixel(m_zoom);
    QPointF d = mercator::welt(punkt) - m_weltMitte;
    // The nearer copy of the world across the date line.
    d.setX(d.x() - std::round(d.x()));
    return QPointF(width() / 2.0, height() / 2.0) + d * welt;
}

GeoPunkt MapView::geoVon(QPointF pixel) const
{
    const double welt = mercator::weltPixel(m_zoom);
    return mercator::geo(m_weltMitte + (pixel - QPointF(width() / 2.0, height() / 2.0)) / welt);
}

void MapView::markerStellen()
{
    for (const Marker& m : m_marker) {
        if (!m.widget)
            continue;
        const QPointF p = pixelVon(m.ort);
        m.widget->move(int(std::lround(p.x() - m.widget->width() / 2.0)), int(std::lround(p.y())) - m.widget->height());
    }
}

void MapView::zuschreibungStellen()
{
    m_zuschreibung->move(width() - m_zuschreibung->width(), height() - m_zuschreibung->height());
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    einpassenAnwenden();
    markerStellen();
    zuschreibungStellen();
}

MapView::Stufe MapView::stufe() const
{
    Stufe st;
    const int unten = m_archiv ? m_archiv->kopf().minZoom : 0;
    st.z = std::clamp(int(std::floor(m_zoom + 1e-9)), unten, 30);
    st.viertel = std::clamp(int(std::floor((m_zoom - st.z) * 4 + 1e-9)), 0, 3);
    st.zoom = st.z + st.viertel / 4.0;
    st.groesse = mercator::kachelPixel * std::exp2(st.viertel / 4.0);
    return st;
}

QList<MapView::Platz> MapView::plaetze(const Stufe& st) const
{
    QList<Platz> alle;
    if (!m_archiv || width() <= 0 || height() <= 0)
        return alle;
    const pmtiles::Kopf& kopf = m_archiv->kopf();
    const double welt = mercator::weltPixel(m_zoom);
    const double kachel = welt / std::exp2(st.z);
    const QPointF oben = m_weltMitte * welt - QPointF(width() / 2.0, height() / 2.0);
    const auto anzahl = static_cast<qint64>(1) << st.z;
    const auto x0 = static_cast<qint64>(std::floor(oben.x() / kachel));
    const auto x1 = static_cast<qint64>(std::floor((oben.x() + width()) / kachel));
    const qint64 y0 = std::max<qint64>(0, static_cast<qint64>(std::floor(oben.y() / kachel)));
    const qint64 y1 = std::min<qint64>(anzahl - 1, static_cast<qint64>(std::floor((oben.y() + height()) / kachel)));
    if ((x1 - x0 + 1) * std::max<qint64>(0, y1 - y0 + 1) > meisteKachelPlaetze)
        return alle;
    for (qint64 x = x0; x <= x1; ++x) {
        for (qint64 y = y0; y <= y1; ++y) {
            const pmtiles::KachelZxy gewollt{st.z, static_cast<quint32>(((x % anzahl) + anzahl) % anzahl),
                                             static_cast<quint32>(y)};
            const pmtiles::KachelZxy quelle = kachelMaler::quelle(gewollt, kopf.maxZoom);
            Platz p;
            p.bildSchluessel = bildSchluesselVon(pmtiles::kachelId(gewollt.z, gewollt.x, gewollt.y), st.viertel);
            p.quellId = pmtiles::kachelId(quelle.z, quelle.x, quelle.y);
            p.quellZ = quelle.z;
            p.quellX = quelle.x;
            p.quellY = quelle.y;
            // On whole pixels: neighbouring pictures meet without a seam.
            const double links = x * kachel - oben.x();
            const double hoch = y * kachel - oben.y();
            p.rechteck = QRectF(QPointF(std::round(links), std::round(hoch)),
                                QPointF(std::round(links + kachel), std::round(hoch + kachel)));
            p.ziel = kachelMaler::quellRechteck(gewollt, QRectF(0, 0, st.groesse, st.groesse), quelle);
            p.z = gewollt.z;
            p.x = gewollt.x;
            p.y = gewollt.y;
            alle.append(p);
        }
    }
    return alle;
}

// Every visible slot without its picture: its tile read, or its picture drawn.
void MapView::bilderAnfordern()
{
    if (!m_archiv || !m_stil)
        return;
    const Stufe st = stufe();
    const qint64 jetzt = Uhr::monoton();
    for (const Platz& p : plaetze(st)) {
        if (KachelBildSpeicher::geteilt().enthaelt(m_ansicht, p.bildSchluessel) || m_gezeigt.contains(p.bildSchluessel)
            || m_malend.contains(p.bildSchluessel))
            continue;
        if (auto* k = m_kacheln.object(p.quellId)) {
            auto malen = bildMalen(p, st, *k);
            continue;
        }
        if (m_laufend.contains(p.quellId))
            continue;
        const auto fehler = m_fehlerhaft.constFind(p.quellId);
        if (fehler != m_fehlerhaft.cend() && jetzt < fehler->wiederAbMs)
            continue;
        auto laden = kachelLaden(p.quellId, p.quellZ, p.quellX, p.quellY);
    }
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), grundFarbe(m_zoom));
    if (m_archiv && m_stil) {
        bilderAnfordern();
        const Stufe st = stufe();
        struct Schrift
        {
            std::shared_ptr<const KachelBild> bild;
            QRectF rechteck;
        };
        QList<Schrift> schriften;
        const auto zeichnen = [&](const std::shared_ptr<const KachelBild>& bild, const QRectF& ganz,
                                  const QRectF& platz, bool genau) {
            // A stand-in is there for a moment only: no filtering for it.
            p.setRenderHint(QPainter::SmoothPixmapTransform, genau && ganz.width() != bild->groesse);
            if (ganz == platz) {
                p.drawImage(ganz, bild->grund);
            } else {
                p.save();
                p.setClipRect(platz, Qt::IntersectClip);
                p.drawImage(ganz, bild->grund);
                p.restore();
            }
            if (!bild->schrift.isNull()) {
                const double massstab = ganz.width() / bild->groesse;
                const QRectF& r = bild->schriftRechteck;
                const QRectF ziel(ganz.left() + r.left() * massstab, ganz.top() + r.top() * massstab,
                                  r.width() * massstab, r.height() * massstab);
                // A coarser picture standing in for several slots brings its labels once, not once
                // per slot: each would blend over the whole view again.
                const bool schonDa = std::any_of(schriften.cbegin(), schriften.cend(), [&](const Schrift& s) {
                    return s.bild == bild && s.rechteck == ziel;
                });
                if (!schonDa)
                    schriften.append({bild, ziel});
            }
        };
        QHash<quint64, std::shared_ptr<const KachelBild>> gezeigt;
        const QList<Platz> sichtbar = plaetze(st);
        qsizetype gezeigtBytes = 0;
        for (const Platz& platz : sichtbar) {
            if (auto b = bildVon(platz.bildSchluessel)) {
                zeichnen(b, platz.rechteck, platz.rechteck, true);
                gezeigtBytes += b->bytes();
                gezeigt.insert(platz.bildSchluessel, std::move(b));
                continue;
            }
            // Until its picture is there: the same slot at another quarter level, else a coarser slot.
            bool gezeichnet = false;
            const quint64 slot = platz.bildSchluessel / 4;
            for (int v = 0; v < 4 && !gezeichnet; ++v) {
                if (auto b = bildVon(bildSchluesselVon(slot, v))) {
                    zeichnen(b, platz.rechteck, platz.rechteck, false);
                    gezeichnet = true;
                }
            }
            for (int hoeher = 1; hoeher <= 4 && !gezeichnet && platz.z - hoeher >= 0; ++hoeher) {
                const quint64 ahn = pmtiles::kachelId(platz.z - hoeher, platz.x >> hoeher, platz.y >> hoeher);
                for (int v = 0; v < 4 && !gezeichnet; ++v) {
                    if (auto b = bildVon(bildSchluesselVon(ahn, v))) {
                        const double faktor = std::exp2(hoeher);
                        const double dx = platz.x - (quint64(platz.x >> hoeher) << hoeher);
                        const double dy = platz.y - (quint64(platz.y >> hoeher) << hoeher);
                        const QRectF ganz(platz.rechteck.left() - dx * platz.rechteck.width(),
                                          platz.rechteck.top() - dy * platz.rechteck.height(),
                                          platz.rechteck.width() * faktor, platz.rechteck.height() * faktor);
                        zeichnen(b, ganz, platz.rechteck, false);
                        gezeichnet = true;
                    }
                }
            }
        }
        m_gezeigt = std::move(gezeigt);
        // What this view shows at once, for the shared cache's bound; a slot still on its way
        // counts as much as the drawn ones (or as a full picture with labels when none is there).
        const qsizetype fehlend = sichtbar.size() - m_gezeigt.size();
        const double seite = st.groesse * devicePixelRatioF();
        const double schriftSeite = (st.groesse + 2 * kachelSchriftRand) * devicePixelRatioF();
        const qsizetype jePlatz = m_gezeigt.isEmpty() ? qsizetype(4 * (seite * seite + schriftSeite * schriftSeite))
                                                      : gezeigtBytes / m_gezeigt.size();
        KachelBildSpeicher::geteilt().bedarfSetzen(m_ansicht, gezeigtBytes + fehlend * jePlatz);
        // Labels over every slot's areas and lines, so that a neighbour never covers one.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const Schrift& s : schriften)
            p.drawImage(s.rechteck, s.bild->schrift);
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const MapLinie& l : m_linien) {
        QList<QPointF> punkte;
        for (const GeoPunkt& g : l.punkte)
            punkte.append(pixelVon(g));
        if (punkte.size() < 2)
            continue;
        if (l.gepunktet) {
            p.setPen(Qt::NoPen);
            p.setBrush(l.farbe);
            for (const QPointF& c : kachelMaler::punktLinie(punkte, l.breite))
                p.drawEllipse(c, l.breite / 2, l.breite / 2);
            continue;
        }
        QPainterPath pfad(punkte.first());
        for (qsizetype i = 1; i < punkte.size(); ++i)
            pfad.lineTo(punkte[i]);
        p.setBrush(Qt::NoBrush);
        if (l.randBreite > 0 && l.randFarbe.isValid()) {
            p.setPen(QPen(l.randFarbe, l.breite + 2 * l.randBreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(pfad);
        }
        p.setPen(QPen(l.farbe, l.breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(pfad);
    }
    // The ring stands on the tiles, so it is measured against the map's ground.
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 0, this, grundFarbe(m_zoom));
}

QCoro::Task<> MapView::kachelLaden(quint64 id, int z, quint32 x, quint32 y)
{
    QPointer<MapView> self(this);
    std::shared_ptr<PmtilesArchiv> archiv = m_archiv;
    m_laufend.insert(id);
    std::shared_ptr<const VektorKachel> kachel;
    bool gelesen = false;
    try {
        auto lesen = archiv->kachel(z, x, y);
        const std::optional<QByteArray> roh = co_await lesen;
        gelesen = true;
        if (roh) {
            auto dekodieren = kachelWerkstatt::lesen(*roh);
            kachel = co_await dekodieren;
        } else {
            kachel = std::make_shared<const VektorKachel>();
        }
    } catch (...) {
        // The rest of the map still draws; this tile is asked again after its pause.
    }
    if (!self || self->m_archiv != archiv)
        co_return;
    m_laufend.remove(id);
    if (kachel) {
        m_fehlerhaft.remove(id);
        m_kacheln.insert(id, new std::shared_ptr<const VektorKachel>(kachel), 1 + int(kachel->punkte / 1024));
        bilderAnfordern();
    } else {
        Fehlversuch& f = m_fehlerhaft[id];
        // A tile that arrived and does not decode will not mend itself: it waits the longest.
        f.anzahl = gelesen ? 32 : f.anzahl + 1;
        f.wiederAbMs = Uhr::monoton() + std::min(laengsteWartezeitMs, ersteWartezeitMs << std::min(f.anzahl - 1, 5));
    }
    update();
    fertigMelden();
}

QCoro::Task<> MapView::bildMalen(Platz platz, Stufe st, std::shared_ptr<const VektorKachel> kachel)
{
    QPointer<MapView> self(this);
    const quint64 generation = m_generation;
    m_malend.insert(platz.bildSchluessel);
    KachelBildAuftrag auftrag;
    auftrag.ziel = platz.ziel;
    auftrag.groesse = st.groesse;
    auftrag.zoom = st.zoom;
    auftrag.pixelVerhaeltnis = devicePixelRatioF();
    auftrag.grundFarbe = grundFarbe(st.zoom);
    std::shared_ptr<const KachelBild> bild;
    try {
        auto malen = kachelWerkstatt::malen(std::move(kachel), m_stil, auftrag);
        bild = co_await malen;
    } catch (...) {
    }
    if (!self || self->m_generation != generation)
        co_return;
    m_malend.remove(platz.bildSchluessel);
    if (bild) {
        ++m_vektorZeichnungen;
        KachelBildSpeicher::geteilt().ablegen(m_ansicht, platz.bildSchluessel, bild);
        // Wanted on screen: held until the next frame decides, whatever the cache keeps.
        m_gezeigt.insert(platz.bildSchluessel, bild);
    }
    update();
    fertigMelden();
}

QString MapView::unterwegs() const
{
    const auto zxy = [](quint64 id) {
        const pmtiles::KachelZxy k = pmtiles::zxyAusId(id);
        return QStringLiteral("%1/%2/%3").arg(k.z).arg(k.x).arg(k.y);
    };
    QStringList lesen;
    for (quint64 id : m_laufend)
        lesen.append(zxy(id));
    QStringList malen;
    for (quint64 schluessel : m_malend)
        malen.append(zxy(schluessel / 4) + QLatin1Char('+') + QString::number(schluessel % 4));
    lesen.sort();
    malen.sort();
    return QStringLiteral("lesen %1; malen %2").arg(lesen.join(QLatin1Char(' ')), malen.join(QLatin1Char(' ')));
}

void MapView::fertigMelden()
{
    if (kachelnBereit())
        emit kachelnGeladen();
}

void MapView::verschieben(QPointF pixel)
{
    m_einpassen.reset();
    kameraSetzen(m_weltMitte - pixel / mercator::weltPixel(m_zoom), m_zoom);
}

void MapView::zoomenUm(double neuerZoom, QPointF anker)
{
    m_einpassen.reset();
    const double z = std::clamp(neuerZoom, untersterZoom(), m_maxZoom);
    const QPointF vonMitte = anker - QPointF(width() / 2.0, height() / 2.0);
    // The world point under the anchor stays under it.
    const QPointF unterAnker = m_weltMitte + vonMitte / mercator::weltPixel(m_zoom);
    kameraSetzen(unterAnker - vonMitte / mercator::weltPixel(z), z);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (!m_interaktiv || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_schwung->stop();
    m_ziehenVon = event->position();
    m_tempo = {};
    m_letzteBewegungMs = Uhr::monoton();
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interaktiv || !m_ziehenVon) {
        event->ignore();
        return;
    }
    const QPointF d = event->position() - *m_ziehenVon;
    const qint64 jetzt = Uhr::monoton();
    const qint64 dauer = std::max<qint64>(1, jetzt - m_letzteBewegungMs);
    m_tempo = d / double(dauer);
    m_letzteBewegungMs = jetzt;
    m_ziehenVon = event->position();
    verschieben(d);
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_interaktiv || !m_ziehenVon) {
        event->ignore();
        return;
    }
    m_ziehenVon.reset();
    const double tempo = std::hypot(m_tempo.x(), m_tempo.y());
    if (Uhr::monoton() - m_letzteBewegungMs <= schwungNachLoslassenMs && tempo > 5 * schwungMindestTempo)
        m_schwung->start();
    event->accept();
}

void MapView::schwungSchritt()
{
    const QPointF schritt = m_tempo * double(schwungSchrittMs);
    m_tempo *= schwungDaempfung;
    if (std::hypot(m_tempo.x(), m_tempo.y()) < schwungMindestTempo)
        m_schwung->stop();
    verschieben(schritt);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_interaktiv) {
        event->ignore();
        return;
    }
    m_ziehenVon.reset();
    zoomenUm(m_zoom + 1, event->position());
    event->accept();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    if (!m_interaktiv) {
        event->ignore();
        return;
    }
    const double rasten = event->angleDelta().y() / 120.0;
    if (rasten != 0)
        zoomenUm(m_zoom + rasten * zoomJeRaste, event->position());
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    if (!m_interaktiv) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The map keeps north up in every language: the arrows are not mirrored.
    const QPointF mitte(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Left:
        verschieben(QPointF(pfeilSchritt, 0));
        break;
    case Qt::Key_Right:
        verschieben(QPointF(-pfeilSchritt, 0));
        break;
    case Qt::Key_Up:
        verschieben(QPointF(0, pfeilSchritt));
        break;
    case Qt::Key_Down:
        verschieben(QPointF(0, -pfeilSchritt));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomenUm(m_zoom + 1, mitte);
        break;
    case Qt::Key_Minus:
        zoomenUm(m_zoom - 1, mitte);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_schwung->stop();
    event->accept();
}

void MapView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void MapView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool MapView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        if (!m_interaktiv)
            return false;
        auto* geste = static_cast<QNativeGestureEvent*>(event);
        if (geste->gestureType() == Qt::ZoomNativeGesture) {
            zoomenUm(m_zoom + std::log2(std::max(0.01, 1 + geste->value())), geste->position());
            return true;
        }
    }
    if (event->type() == QEvent::Gesture) {
        if (!m_interaktiv)
            return false;
        auto* gesten = static_cast<QGestureEvent*>(event);
        if (auto* zwick = static_cast<QPinchGesture*>(gesten->gesture(Qt::PinchGesture))) {
            if (zwick->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomenUm(m_zoom + std::log2(std::max(0.01, zwick->scaleFactor())), mapFromGlobal(zwick->centerPoint()));
            if (zwick->changeFlags() & QPinchGesture::CenterPointChanged)
                verschieben(zwick->centerPoint() - zwick->lastCenterPoint());
            gesten->accept(zwick);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace norvana
