#include "utils/Schatten.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace norvana {

// The blur spreads the colour over about one blur radius; layers of equal alpha from the
// outside in give a linear fall-off.
void Schatten::schichtenMalen(QPainter& p, const QRectF& box, double radius, const QList<Schatten>& schatten)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Schatten& s : schatten) {
        const QRectF kern =
            box.translated(s.versatz).adjusted(-s.ausbreitung, -s.ausbreitung, s.ausbreitung, s.ausbreitung);
        const int anzahl = std::clamp(int(std::ceil(s.unschaerfe)), 1, 12);
        const double schritt = s.unschaerfe / anzahl;
        QColor f = s.farbe;
        f.setAlphaF(s.farbe.alphaF() / anzahl);
        p.setBrush(f);
        for (int i = 0; i < anzahl; ++i) {
            const double aussen = s.unschaerfe / 2 - i * schritt;
            const QRectF r = kern.adjusted(-aussen, -aussen, aussen, aussen);
            const double rr = std::max(0.0, radius + aussen);
            p.drawRoundedRect(r, rr, rr);
        }
    }
    p.restore();
}

namespace {

bool ganz(double v)
{
    return std::abs(v - std::round(v)) < 1e-6;
}

// The shadows of a square box of 2 * kern + 1 device pixels, drawn once into a transparent
// picture with their reach around it. Along a straight edge the layers are the same in every row
// or column, so a box of any larger size is this picture's corners with its middle row and
// column stretched between them: nine blits instead of a dozen antialiased shapes the size of
// the box (which the raster engine also hands to its thread pool, row by row).
struct Neunteilig
{
    QImage bild;
    QRect box; // where the box lies in the picture
    int kern = 0;
};

const Neunteilig& neunteilig(double radius, double skala, const QList<Schatten>& schatten)
{
    // One per thread: a painting thread never waits for another's.
    thread_local QHash<QByteArray, Neunteilig> bilder;
    QByteArray schluessel = QByteArray::number(radius) + '/' + QByteArray::number(skala);
    for (const Schatten& s : schatten)
        schluessel += '/' + QByteArray::number(s.farbe.rgba64(), 16) + ',' + QByteArray::number(s.versatz.x()) + ','
                      + QByteArray::number(s.versatz.y()) + ',' + QByteArray::number(s.unschaerfe) + ','
                      + QByteArray::number(s.ausbreitung);
    auto it = bilder.find(schluessel);
    if (it != bilder.end())
        return *it;
    double weite = 0;
    for (const Schatten& s : schatten)
        weite = std::max(weite, s.unschaerfe / 2 + std::abs(s.ausbreitung)
                                    + std::max(std::abs(s.versatz.x()), std::abs(s.versatz.y())));
    Neunteilig n;
    n.kern = int(std::ceil(skala * (radius + weite))) + 2;
    const QMarginsF r = Schatten::reichweite(schatten);
    const int links = int(std::ceil(std::max(0.0, r.left()) * skala)) + 1;
    const int oben = int(std::ceil(std::max(0.0, r.top()) * skala)) + 1;
    const int rechts = int(std::ceil(std::max(0.0, r.right()) * skala)) + 1;
    const int unten = int(std::ceil(std::max(0.0, r.bottom()) * skala)) + 1;
    const int seite = 2 * n.kern + 1;
    n.box = QRect(links, oben, seite, seite);
    n.bild = QImage(links + seite + rechts, oben + seite + unten, QImage::Format_ARGB32_Premultiplied);
    n.bild.fill(Qt::transparent);
    QPainter q(&n.bild);
    q.translate(links, oben);
    q.scale(skala, skala);
    Schatten::schichtenMalen(q, QRectF(0, 0, seite / skala, seite / skala), radius, schatten);
    q.end();
    return *bilder.insert(schluessel, std::move(n));
}

} // namespace

void Schatten::malen(QPainter& p, const QRectF& box, double radius, const QList<Schatten>& schatten, bool bedeckt)
{
    if (schatten.isEmpty())
        return;
    // In device pixels: a raster device, no rotation, the box on whole pixels.
    const QTransform t = p.deviceTransform();
    const double skala = t.m11();
    const QRectF ziel = t.mapRect(box);
    const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    if (!raster || t.type() > QTransform::TxScale || skala <= 0 || std::abs(t.m22() - skala) > 1e-9
        || !ganz(ziel.left()) || !ganz(ziel.top()) || !ganz(ziel.width()) || !ganz(ziel.height())) {
        schichtenMalen(p, box, radius, schatten);
        return;
    }
    const Neunteilig& n = neunteilig(radius, skala, schatten);
    const QRect z = ziel.toRect();
    const int k = n.kern;
    if (z.width() < 2 * k + 1 || z.height() < 2 * k + 1) {
        schichtenMalen(p, box, radius, schatten);
        return;
    }
    // Columns and rows of the picture and of the target: before the box's corner part, the
    // stretched middle, after it.
    const QRect& b = n.box;
    const int qx[] = {0, b.left() + k, b.left() + k + 1, n.bild.width()};
    const int qy[] = {0, b.top() + k, b.top() + k + 1, n.bild.height()};
    const int zx[] = {z.left() - b.left(), z.left() + k, z.right() + 1 - k,
                      z.right() + 1 + (n.bild.width() - b.right() - 1)};
    const int zy[] = {z.top() - b.top(), z.top() + k, z.bottom() + 1 - k,
                      z.bottom() + 1 + (n.bild.height() - b.bottom() - 1)};
    const QTransform zurueck = t.inverted();
    p.save();
    // The stretched parts are one row or column of equal pixels: no filtering.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRect quelle(QPoint(qx[x], qy[y]), QPoint(qx[x + 1] - 1, qy[y + 1] - 1));
            const QRect dorthin(QPoint(zx[x], zy[y]), QPoint(zx[x + 1] - 1, zy[y + 1] - 1));
            // The middle lies a corner's size inside the box, under its opaque fill when bedeckt.
            if (quelle.isEmpty() || dorthin.isEmpty() || (bedeckt && x == 1 && y == 1))
                continue;
            p.drawImage(zurueck.mapRect(QRectF(dorthin)), n.bild, QRectF(quelle));
        }
    p.restore();
}

QMarginsF Schatten::reichweite(const QList<Schatten>& schatten)
{
    QMarginsF m;
    for (const Schatten& s : schatten) {
        const double r = s.unschaerfe / 2 + s.ausbreitung;
        m.setLeft(std::max(m.left(), r - s.versatz.x()));
        m.setRight(std::max(m.right(), r + s.versatz.x()));
        m.setTop(std::max(m.top(), r - s.versatz.y()));
        m.setBottom(std::max(m.bottom(), r + s.versatz.y()));
    }
    return m;
}

} // namespace norvana
