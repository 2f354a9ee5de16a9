#include "widgets/druckkarten/NamensschildVorschau.h"

#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildGrund.h"
#include "utils/Schatten.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>

namespace norvana {

namespace {

constexpr double kBreite = 360;
// Type: the PDF's points at 360 px for 255.12 pt.
constexpr double kTyp = 360 / 255.12;
const QList<Schatten> kSchatten{{QColor(0, 0, 0, 46), QPointF(0, 4), 10, 0}};

QString familie()
{
    try {
        return kartenSchriftLaden().familie;
    } catch (...) {
        return {};
    }
}

QFont schrift(double px, bool fett, const QWidget* w)
{
    QFont f = familie().isEmpty() ? w->font() : QFont(familie());
    // Pixel sizes with fractions: through points at the screen's resolution.
    f.setPointSizeF(px * 72.0 / std::max(1, w->logicalDpiY()));
    f.setWeight(fett ? QFont::Bold : QFont::Normal);
    return f;
}

double zeilenHoehe(const QFont& f)
{
    const QFontMetricsF m(f);
    return m.ascent() + m.descent();
}

void svg(QPainter& p, const QByteArray& daten, const QRectF& ziel)
{
    QSvgRenderer r(daten);
    if (r.isValid())
        r.render(&p, ziel);
}

QByteArray flagge(const QString& code)
{
    try {
        return kartenAsset(QStringLiteral("assets/flags/") + code + QStringLiteral(".svg"));
    } catch (...) {
        return {};
    }
}

QImage symbol(const char* name)
{
    try {
        QImage bild;
        bild.loadFromData(kartenAsset(QStringLiteral("assets/ikonen/") + QLatin1String(name)), "PNG");
        return bild;
    } catch (...) {
        return {};
    }
}

void bildEingepasst(QPainter& p, const QImage& bild, const QRectF& box)
{
    if (bild.isNull())
        return;
    const double f = std::min(box.width() / bild.width(), box.height() / bild.height());
    const QSizeF g = QSizeF(bild.size()) * f;
    p.drawImage(QRectF(box.center().x() - g.width() / 2, box.center().y() - g.height() / 2, g.width(), g.height()),
                bild);
}

} // namespace

NamensschildVorschau::NamensschildVorschau(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("namensschild-vorschau"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void NamensschildVorschau::setzen(const NamensschildDaten& daten, bool rollstuhl, bool gehoerlos, NsSaison saison)
{
    m_daten = daten;
    m_rollstuhl = rollstuhl;
    m_gehoerlos = gehoerlos;
    m_saison = saison;
    updateGeometry();
    update();
}

namespace {

struct Mass
{
    double vereinH, mottoH, reiheH, bandH, namenH, titelH, hoehe;
};

Mass masse(const QWidget* w)
{
    Mass m{};
    m.vereinH = zeilenHoehe(schrift(13 * kTyp, true, w));
    m.mottoH = zeilenHoehe(schrift(7 * kTyp, false, w));
    m.reiheH = std::max(36.0, m.vereinH + 3 + 1.98);
    m.bandH = 7 + m.reiheH + 4 + m.mottoH + 7;
    m.namenH = zeilenHoehe(schrift(24 * kTyp, true, w));
    m.titelH = std::max(12.0, zeilenHoehe(schrift(11 * kTyp, true, w)));
    m.hoehe = m.bandH + 10 + m.namenH + 4 + m.titelH + 6 + 22 + 10 + 20;
    return m;
}

} // namespace

double NamensschildVorschau::schildHoehe() const
{
    return masse(this).hoehe;
}

QSize NamensschildVorschau::sizeHint() const
{
    const QMarginsF r = Schatten::reichweite(kSchatten);
    return QSize(int(std::ceil(kBreite + r.left() + r.right())), int(std::ceil(schildHoehe() + r.top() + r.bottom())));
}

int NamensschildVorschau::heightForWidth(int breite) const
{
    const QSize s = sizeHint();
    const double f = std::min(1.0, double(breite) / s.width());
    return int(std::ceil(s.height() * f));
}

void NamensschildVorschau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize s = sizeHint();
    const double f = std::min(1.0, double(width()) / s.width());
    p.scale(f, f);
    malen(p);
}

void NamensschildVorschau::malen(QPainter& p) const
{
    const Mass m = masse(this);
    const QMarginsF r = Schatten::reichweite(kSchatten);
    const QRectF box(r.left(), r.top(), kBreite, m.hoehe);
    const QColor farbe = nsSaisonFarbe(m_saison);
    Schatten::malen(p, box, 4, kSchatten);
    QPainterPath rand;
    rand.addRoundedRect(box, 4, 4);
    p.fillPath(rand, Qt::white);
    p.save();
    p.setClipPath(rand);
    svg(p, nsSchildGrundSvg(m_saison).toUtf8(), box);

    // Header: the decoration behind the text.
    const QRectF band(box.left(), box.top(), box.width(), m.bandH);
    p.fillRect(band, farbe);
    const QRectF deko(band.right() - 3 - 104, band.top(), 104, band.height());
    {
        const double k = std::min(deko.width() / 100, deko.height() / 66);
        svg(p, nsSaisonKopfSvg(m_saison).toUtf8(),
            QRectF(deko.right() - 100 * k, deko.center().y() - 33 * k, 100 * k, 66 * k));
    }
    const double tx = band.left() + 14;
    const double ty = band.top() + 7;
    const QRectF kreis(tx, ty + (m.reiheH - 36) / 2, 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(kreis);
    svg(p, nsVereinszeichenSvg().toUtf8(), kreis.adjusted(3.6, 3.6, -3.6, -3.6));
    QFont verein = schrift(13 * kTyp, true, this);
    verein.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const double sx = kreis.right() + 10;
    const double sy = ty + (m.reiheH - (m.vereinH + 3 + 1.98)) / 2;
    laufZeichnen(p, {m_daten.verein, verein, Qt::white}, QPointF(sx, sy));
    p.fillRect(QRectF(sx, sy + m.vereinH + 3, 33.87, 1.98), Qt::white);
    laufZeichnen(p, {m_daten.motto, schrift(7 * kTyp, false, this), Qt::white}, QPointF(tx, ty + m.reiheH + 4));

    // Body.
    const double x = box.left() + 14;
    const double innen = box.width() - 28;
    double y = band.bottom() + 10;
    const QColor namenFarbe = QColor::fromRgba(0xFF243B53);
    {
        std::vector<TextLauf> laeufe;
        if (!m_daten.vornamen.isEmpty())
            laeufe.push_back({m_daten.vornamen, schrift(24 * kTyp, false, this), namenFarbe});
        if (!m_daten.vornamen.isEmpty() && !m_daten.nachname.isEmpty())
            laeufe.push_back({QStringLiteral(" "), schrift(24 * kTyp, false, this), namenFarbe});
        if (!m_daten.nachname.isEmpty())
            laeufe.push_back({m_daten.nachname, schrift(24 * kTyp, true, this), namenFarbe});
        double b = 0;
        for (const TextLauf& l : laeufe)
            b += laufBreite(l, p.device());
        const double k = b > innen ? innen / b : 1.0;
        p.save();
        p.translate(x, y + m.namenH * (1 - k) / 2);
        p.scale(k, k);
        double lx = 0;
        for (const TextLauf& l : laeufe) {
            laufZeichnen(p, l, QPointF(lx, 0));
            lx += laufBreite(l, p.device());
        }
        p.restore();
    }
    y += m.namenH + 4;
    const QFont titel = schrift(11 * kTyp, true, this);
    if (m_daten.zweisprachig()) {
        const TextLauf amt{m_daten.amt, titel, farbe};
        const TextLauf zweit{*m_daten.zweitAmt, titel, farbe, nsRtl(m_daten.zweitSprache)};
        const double b = 18 + 5 + laufBreite(amt, p.device()) + 12 + 18 + 5 + laufBreite(zweit, p.device());
        const double k = b > innen ? innen / b : 1.0;
        p.save();
        p.translate(x, y + m.titelH * (1 - k) / 2);
        p.scale(k, k);
        const double fy = (m.titelH - 12) / 2;
        svg(p, flagge(QStringLiteral("de")), QRectF(0, fy, 18, 12));
        double lx = 23;
        laufZeichnen(p, amt, QPointF(lx, (m.titelH - zeilenHoehe(titel)) / 2));
        lx += laufBreite(amt, p.device()) + 12;
        svg(p, flagge(*m_daten.zweitSprache), QRectF(lx, fy, 18, 12));
        lx += 23;
        laufZeichnen(p, zweit, QPointF(lx, (m.titelH - zeilenHoehe(titel)) / 2));
        p.restore();
    } else {
        const QString text = QFontMetricsF(titel).elidedText(m_daten.amt, Qt::ElideRight, innen);
        laufZeichnen(p, {text, titel, farbe}, QPointF(x, y + (m.titelH - zeilenHoehe(titel)) / 2));
    }
    y += m.titelH + 6;

    double fx = x;
    for (const QString& code : m_daten.sprachen) {
        svg(p, flagge(code), QRectF(fx, y + 3, 24, 16));
        fx += 24 + 5;
    }
    double rx = x + innen;
    if (m_gehoerlos) {
        rx -= 22;
        bildEingepasst(p, symbol("symbol_gehoerlos.png"), QRectF(rx, y, 22, 22));
    }
    if (m_rollstuhl) {
        if (m_gehoerlos)
            rx -= 4;
        rx -= 22;
        bildEingepasst(p, symbol("symbol_rollstuhl.png"), QRectF(rx, y, 22, 22));
    }
    p.restore();
}

} // namespace norvana
