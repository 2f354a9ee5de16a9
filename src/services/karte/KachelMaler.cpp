#include "services/karte/KachelMaler.h"

#include "services/karte/KartenStil.h"
#include "services/karte/VektorKachel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvana::kachelMaler {

namespace {

QColor mitDeckkraft(QColor c, double deckkraft)
{
    c.setAlphaF(c.alphaF() * float(std::clamp(deckkraft, 0.0, 1.0)));
    return c;
}

// Drawing a path fills caches inside it, and workers drawing other slots of one tile share
// its paths: each draws a copy of its own.
QPainterPath eigenerPfad(const QPainterPath& pfad)
{
    QPainterPath kopie;
    kopie.addPath(pfad);
    kopie.setFillRule(pfad.fillRule());
    return kopie;
}

QTransform kachelTransform(const KachelPlatz& platz, int ausdehnung)
{
    const double massstab = platz.ziel.width() / ausdehnung;
    QTransform t;
    t.translate(platz.ziel.left(), platz.ziel.top());
    t.scale(massstab, platz.ziel.height() / ausdehnung);
    return t;
}

void flaecheMalen(QPainter& p, const StilEbene& e, const KachelEbene& quelle, double zoom)
{
    const QColor farbe = mitDeckkraft(e.farbe.bei(zoom), e.deckkraft.bei(zoom));
    p.setBrush(farbe);
    if (e.randFarbe.gesetzt()) {
        QPen rand(mitDeckkraft(e.randFarbe.bei(zoom), e.deckkraft.bei(zoom)), 1);
        rand.setCosmetic(true);
        p.setPen(rand);
    } else {
        p.setPen(Qt::NoPen);
    }
    for (const KachelMerkmal& m : quelle.merkmale) {
        if (m.art != KachelGeometrie::flaeche || !e.filter.passt(m))
            continue;
        QPainterPath pfad = eigenerPfad(m.pfad);
        pfad.setFillRule(Qt::OddEvenFill);
        p.drawPath(pfad);
    }
}

void linieMalen(QPainter& p, const StilEbene& e, const KachelEbene& quelle, double zoom)
{
    QPen stift(mitDeckkraft(e.farbe.bei(zoom), e.deckkraft.bei(zoom)), std::max(0.1, e.breite.bei(zoom)));
    // Widths are pixels whatever the tile's scale.
    stift.setCosmetic(true);
    stift.setCapStyle(e.kappe);
    stift.setJoinStyle(e.verbindung);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    for (const KachelMerkmal& m : quelle.merkmale) {
        if (m.art == KachelGeometrie::punkt || !e.filter.passt(m))
            continue;
        p.drawPath(eigenerPfad(m.pfad));
    }
}

QString beschriftungsText(const KachelWert& w)
{
    if (const auto* t = std::get_if<QString>(&w))
        return *t;
    if (const auto* i = std::get_if<qint64>(&w))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&w))
        return QString::number(*d);
    return {};
}

void beschriftungMalen(QPainter& p, const StilEbene& e, const KachelEbene& quelle, const KachelPlatz& platz,
                       double zoom, QList<QRectF>& belegt)
{
    QFont schrift = p.font();
    schrift.setPixelSize(std::max(1, int(std::lround(e.textGroesse.bei(zoom)))));
    const QFontMetricsF masse(schrift);
    const QTransform t = kachelTransform(platz, quelle.ausdehnung);
    const QColor farbe = mitDeckkraft(e.farbe.bei(zoom), e.deckkraft.bei(zoom));
    const double halo = e.randBreite.bei(zoom);
    for (const KachelMerkmal& m : quelle.merkmale) {
        if (m.art != KachelGeometrie::punkt || !e.filter.passt(m))
            continue;
        const QString text = beschriftungsText(m.werte.value(e.textFeld));
        if (text.isEmpty())
            continue;
        for (const QPointF& punkt : m.punkte) {
            const QPointF mitte = t.map(punkt);
            if (!platz.ausschnitt.contains(mitte))
                continue;
            QRectF kasten(QPointF(0, 0), QSizeF(masse.horizontalAdvance(text), masse.height()));
            kasten.moveCenter(mitte);
            bool frei = true;
            for (const QRectF& r : belegt)
                frei = frei && !r.intersects(kasten);
            if (!frei)
                continue;
            belegt.append(kasten);
            QPainterPath pfad;
            pfad.addText(QPointF(kasten.left(), kasten.top() + masse.ascent()), schrift, text);
            if (halo > 0 && e.randFarbe.gesetzt()) {
                QPen haloStift(mitDeckkraft(e.randFarbe.bei(zoom), e.deckkraft.bei(zoom)), 2 * halo);
                haloStift.setJoinStyle(Qt::RoundJoin);
                p.strokePath(pfad, haloStift);
            }
            p.fillPath(pfad, farbe);
        }
    }
}

} // namespace

namespace {

// Areas and lines, labels, or both; gives the area the labels took (empty without any).
QRectF ebenenMalen(QPainter& p, const QList<KachelPlatz>& kacheln, const KartenStil& stil, double zoom, bool grund,
                   bool schrift)
{
    QList<QRectF> belegt;
    for (const StilEbene& e : stil.ebenen()) {
        if (e.art == StilEbene::Art::hintergrund || !e.sichtbarBei(zoom))
            continue;
        const bool beschriftung = e.art == StilEbene::Art::beschriftung;
        if (beschriftung ? !schrift : !grund)
            continue;
        for (const KachelPlatz& platz : kacheln) {
            if (!platz.kachel)
                continue;
            const KachelEbene* quelle = platz.kachel->ebene(e.quellEbene);
            if (!quelle || quelle->merkmale.isEmpty())
                continue;
            p.save();
            if (beschriftung) {
                p.setRenderHint(QPainter::Antialiasing);
                beschriftungMalen(p, e, *quelle, platz, zoom, belegt);
            } else {
                p.setClipRect(platz.ausschnitt, Qt::IntersectClip);
                p.setTransform(kachelTransform(platz, quelle->ausdehnung), true);
                p.setRenderHint(QPainter::Antialiasing);
                if (e.art == StilEbene::Art::flaeche)
                    flaecheMalen(p, e, *quelle, zoom);
                else
                    linieMalen(p, e, *quelle, zoom);
            }
            p.restore();
        }
    }
    QRectF alle;
    for (const QRectF& r : belegt)
        alle = alle.united(r);
    return alle;
}

QImage leeresBild(double groesse, qreal verhaeltnis, const QColor& grund)
{
    const int pixel = std::max(1, int(std::ceil(groesse * verhaeltnis)));
    QImage bild(pixel, pixel, grund.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(grund);
    return bild;
}

} // namespace

void malen(QPainter& p, const QList<KachelPlatz>& kacheln, const KartenStil& stil, double zoom)
{
    ebenenMalen(p, kacheln, stil, zoom, true, true);
}

KachelBild bildMalen(const std::shared_ptr<const VektorKachel>& kachel, const KartenStil& stil,
                     const KachelBildAuftrag& auftrag)
{
    KachelBild bild;
    bild.groesse = auftrag.groesse;
    const QList<KachelPlatz> platz{{kachel, auftrag.ziel, QRectF(0, 0, auftrag.groesse, auftrag.groesse)}};
    bild.grund = leeresBild(auftrag.groesse, auftrag.pixelVerhaeltnis, auftrag.grundFarbe);
    {
        QPainter p(&bild.grund);
        ebenenMalen(p, platz, stil, auftrag.zoom, true, false);
    }
    QImage schrift = leeresBild(auftrag.groesse + 2 * kachelSchriftRand, auftrag.pixelVerhaeltnis, Qt::transparent);
    QRectF belegt;
    {
        QPainter p(&schrift);
        p.translate(kachelSchriftRand, kachelSchriftRand);
        belegt = ebenenMalen(p, platz, stil, auftrag.zoom, false, true);
    }
    if (belegt.isEmpty())
        return bild;
    // Only where labels are, with room for their halo: most slots hold a few small ones.
    const QRectF moeglich(-kachelSchriftRand, -kachelSchriftRand, auftrag.groesse + 2 * kachelSchriftRand,
                          auftrag.groesse + 2 * kachelSchriftRand);
    const QRectF genutzt = belegt.adjusted(-4, -4, 4, 4).intersected(moeglich);
    const qreal v = auftrag.pixelVerhaeltnis;
    const QRect pixel(int(std::floor((genutzt.left() + kachelSchriftRand) * v)),
                      int(std::floor((genutzt.top() + kachelSchriftRand) * v)), int(std::ceil(genutzt.width() * v)) + 1,
                      int(std::ceil(genutzt.height() * v)) + 1);
    bild.schrift = schrift.copy(pixel.intersected(schrift.rect()));
    bild.schrift.setDevicePixelRatio(v);
    const QRect echt = pixel.intersected(schrift.rect());
    bild.schriftRechteck = QRectF(echt.left() / v - kachelSchriftRand, echt.top() / v - kachelSchriftRand,
                                  echt.width() / v, echt.height() / v);
    return bild;
}

pmtiles::KachelZxy quelle(pmtiles::KachelZxy gewollt, int hoechsterZoom)
{
    if (gewollt.z <= hoechsterZoom)
        return gewollt;
    const int tiefer = gewollt.z - hoechsterZoom;
    return {hoechsterZoom, gewollt.x >> tiefer, gewollt.y >> tiefer};
}

QRectF quellRechteck(pmtiles::KachelZxy gewollt, const QRectF& rechteck, pmtiles::KachelZxy quelle)
{
    const int tiefer = gewollt.z - quelle.z;
    if (tiefer <= 0)
        return rechteck;
    const double faktor = std::exp2(tiefer);
    const double dx = gewollt.x - (quint64(quelle.x) << tiefer);
    const double dy = gewollt.y - (quint64(quelle.y) << tiefer);
    return {rechteck.left() - dx * rechteck.width(), rechteck.top() - dy * rechteck.height(), rechteck.width() * faktor,
            rechteck.height() * faktor};
}

QList<QPointF> punktLinie(const QList<QPointF>& linie, double breite)
{
    QList<QPointF> punkte;
    if (linie.size() < 2 || breite <= 0)
        return punkte;
    const double abstand = 1.6 * breite;
    punkte.append(linie.first());
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QPointF a = linie[i - 1];
        const QPointF b = linie[i];
        const double laenge = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (laenge <= 0)
            continue;
        const int schritte = std::max(1, int(std::lround(laenge / abstand)));
        for (int k = 1; k <= schritte; ++k)
            punkte.append(a + (b - a) * (double(k) / schritte));
    }
    return punkte;
}

} // namespace norvana::kachelMaler
