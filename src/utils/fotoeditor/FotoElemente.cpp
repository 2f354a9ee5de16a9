#include "utils/fotoeditor/FotoElemente.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace norvana {

namespace {

using Art = FotoElement::Art;

// Texts are laid out at this pixel size and scaled to their height on the photo.
constexpr double kSatzGroesse = 100;
constexpr double kTextRandX = 22, kTextRandY = 8, kTextEcke = 14;
// Points of a circle's outline when the eraser cuts it.
constexpr int kKreisPunkte = 72;
constexpr double kKleinsteSeite = 1e-3;

bool istStrich(Art a)
{
    return a == Art::strich || a == Art::linie || a == Art::pfeil;
}

bool istBereich(Art a)
{
    return a == Art::verpixeln || a == Art::weichzeichnen;
}

// Filled shapes and the pixelated and blurred areas: the eraser makes gaps in them.
bool istFlaeche(const FotoElement& e)
{
    return istBereich(e.art) || ((e.art == Art::rechteck || e.art == Art::kreis) && e.fuellung);
}

QRectF ecken(const FotoElement& e)
{
    if (e.punkte.isEmpty())
        return {};
    return QRectF(e.punkte.first(), e.punkte.last()).normalized();
}

QPointF umrissMitte(const QList<QPointF>& punkte)
{
    if (punkte.isEmpty())
        return {};
    double l = punkte[0].x(), r = l, o = punkte[0].y(), u = o;
    for (const QPointF& p : punkte) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        o = std::min(o, p.y());
        u = std::max(u, p.y());
    }
    return {(l + r) / 2, (o + u) / 2};
}

double pfeilSpitze(const FotoElement& e)
{
    return std::max(3.5 * e.linienstaerke, 0.02);
}

struct TextSatz
{
    QFont schrift;
    QStringList zeilen;
    QList<double> breiten;
    double zeilenHoehe = 0;
    double aufstieg = 0;
    double breite = 0;
    double hoehe = 0;
};

TextSatz textSatz(const FotoElement& e)
{
    TextSatz s;
    s.schrift.setPixelSize(int(kSatzGroesse));
    s.schrift.setWeight(QFont::DemiBold);
    const QFontMetricsF fm(s.schrift);
    s.zeilen = e.text.split(QLatin1Char('\n'));
    s.zeilenHoehe = fm.height();
    s.aufstieg = fm.ascent();
    for (const QString& z : s.zeilen) {
        s.breiten << fm.horizontalAdvance(z);
        s.breite = std::max(s.breite, s.breiten.last());
    }
    s.hoehe = s.zeilenHoehe * s.zeilen.size();
    return s;
}

// The text's box at layout size, about the origin.
QRectF textKasten(const TextSatz& s)
{
    return QRectF(-s.breite / 2, -s.hoehe / 2, s.breite, s.hoehe)
        .adjusted(-kTextRandX, -kTextRandY, kTextRandX, kTextRandY);
}

QPainterPath linienPfad(const FotoElement& e)
{
    QPainterPath pfad;
    if (e.punkte.isEmpty())
        return pfad;
    if (e.art == Art::strich) {
        pfad.moveTo(e.punkte[0]);
        for (qsizetype i = 1; i < e.punkte.size(); ++i)
            pfad.lineTo(e.punkte[i]);
        return pfad;
    }
    const QPointF a = e.punkte.first(), b = e.punkte.last();
    pfad.moveTo(a);
    pfad.lineTo(b);
    if (e.art == Art::pfeil) {
        const double winkel = std::atan2(a.y() - b.y(), a.x() - b.x());
        const double l = pfeilSpitze(e);
        for (double seite : {-0.5, 0.5}) {
            pfad.moveTo(b);
            pfad.lineTo(b + QPointF(std::cos(winkel + seite) * l, std::sin(winkel + seite) * l));
        }
    }
    return pfad;
}

QPainterPath formPfad(const FotoElement& e)
{
    QPainterPath pfad;
    const QRectF r = ecken(e);
    if (e.art == Art::kreis)
        pfad.addEllipse(r);
    else
        pfad.addRect(r);
    return pfad;
}

QPainterPath spurFlaeche(const QList<QPointF>& spur, double breite)
{
    QPainterPath pfad;
    if (spur.isEmpty())
        return pfad;
    if (spur.size() == 1) {
        pfad.addEllipse(spur[0], breite / 2, breite / 2);
        return pfad;
    }
    QPainterPath linie(spur[0]);
    for (qsizetype i = 1; i < spur.size(); ++i)
        linie.lineTo(spur[i]);
    QPainterPathStroker s;
    s.setWidth(breite);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(linie).simplified();
}

QPainterPath aussparungenFlaeche(const FotoElement& e)
{
    QPainterPath weg;
    for (const FotoSpur& s : e.aussparungen)
        weg = weg.united(spurFlaeche(s.punkte, s.breite));
    return weg;
}

// Whether anything of the area is left (a gap may have taken all of it).
bool hatFlaeche(const QPainterPath& p)
{
    const QRectF r = p.boundingRect();
    return !p.isEmpty() && r.width() > kKleinsteSeite / 4 && r.height() > kKleinsteSeite / 4;
}

double punktStrecke(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    double t = l2 > 0 ? QPointF::dotProduct(p - a, ab) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

double kreuz(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double streckenAbstand(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = kreuz(b - a, c - a), d2 = kreuz(b - a, d - a);
    const double d3 = kreuz(d - c, a - c), d4 = kreuz(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0;
    return std::min({punktStrecke(a, c, d), punktStrecke(b, c, d), punktStrecke(c, a, b), punktStrecke(d, a, b)});
}

double abstandZurSpur(QPointF p, const QList<QPointF>& spur)
{
    if (spur.size() == 1)
        return std::hypot(p.x() - spur[0].x(), p.y() - spur[0].y());
    double m = std::numeric_limits<double>::max();
    for (qsizetype i = 1; i < spur.size(); ++i)
        m = std::min(m, punktStrecke(p, spur[i - 1], spur[i]));
    return m;
}

double streckeZurSpur(QPointF a, QPointF b, const QList<QPointF>& spur)
{
    if (spur.size() == 1)
        return punktStrecke(spur[0], a, b);
    double m = std::numeric_limits<double>::max();
    for (qsizetype i = 1; i < spur.size(); ++i)
        m = std::min(m, streckenAbstand(a, b, spur[i - 1], spur[i]));
    return m;
}

struct Schnitt
{
    bool beruehrt = false;
    QList<QList<QPointF>> teile;
};

// The pieces of a line that stay farther than abstand from the eraser's track.
// Untouched segments keep their points; touched ones are walked in small steps.
Schnitt schneiden(const QList<QPointF>& linie, const QList<QPointF>& spur, double abstand)
{
    Schnitt s;
    if (linie.size() == 1) {
        s.beruehrt = abstandZurSpur(linie[0], spur) < abstand;
        if (!s.beruehrt)
            s.teile << linie;
        return s;
    }
    const bool geschlossen = linie.size() > 2 && linie.first() == linie.last();
    bool ersterBleibt = false, letzterBleibt = false;
    QList<QPointF> lauf;
    auto behalten = [&](QPointF p) {
        if (lauf.isEmpty() || lauf.last() != p)
            lauf << p;
    };
    auto abbrechen = [&] {
        if (lauf.size() >= 2)
            s.teile << lauf;
        lauf.clear();
    };
    const double schritt = abstand / 4;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QPointF a = linie[i - 1], b = linie[i];
        if (streckeZurSpur(a, b, spur) >= abstand) {
            if (i == 1)
                ersterBleibt = true;
            behalten(a);
            behalten(b);
            letzterBleibt = true;
            continue;
        }
        s.beruehrt = true;
        const double laenge = std::hypot(b.x() - a.x(), b.y() - a.y());
        const int n = std::max(1, int(std::ceil(laenge / schritt)));
        for (int k = 0; k <= n; ++k) {
            const QPointF p = k == 0 ? a : k == n ? b : a + (b - a) * (double(k) / n);
            const bool bleibt = abstandZurSpur(p, spur) >= abstand;
            if (i == 1 && k == 0)
                ersterBleibt = bleibt;
            letzterBleibt = bleibt;
            if (bleibt)
                behalten(p);
            else
                abbrechen();
        }
    }
    abbrechen();
    if (!s.beruehrt) {
        s.teile = {linie};
        return s;
    }
    // A closed outline cut once is one piece running over its start.
    if (geschlossen && ersterBleibt && letzterBleibt && s.teile.size() >= 2) {
        QList<QPointF> rund = s.teile.takeLast();
        rund.removeLast();
        rund += s.teile.takeFirst();
        s.teile.prepend(rund);
    }
    return s;
}

QList<QPointF> umrissLinie(const FotoElement& e)
{
    const QRectF r = ecken(e);
    if (e.art == Art::rechteck)
        return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()};
    QList<QPointF> l;
    for (int i = 0; i < kKreisPunkte; ++i) {
        const double w = 2 * std::numbers::pi * i / kKreisPunkte;
        l << QPointF(r.center().x() + r.width() / 2 * std::cos(w), r.center().y() + r.height() / 2 * std::sin(w));
    }
    l << l.first();
    return l;
}

QList<FotoElement> strichRadieren(const FotoElement& e, const QList<QPointF>& spur, double radius)
{
    const QList<QPointF> linie = istStrich(e.art) && e.art != Art::strich
                                     ? QList<QPointF>{e.punkte.first(), e.punkte.last()}
                                 : e.art == Art::strich ? e.punkte
                                                        : umrissLinie(e);
    const Schnitt s = schneiden(linie, spur, radius + e.linienstaerke / 2);
    if (!s.beruehrt)
        return {e};
    QList<FotoElement> teile;
    for (const QList<QPointF>& teil : s.teile) {
        FotoElement t = e;
        t.fuellung = false;
        t.aussparungen.clear();
        if (e.art == Art::linie || e.art == Art::pfeil) {
            t.punkte = {teil.first(), teil.last()};
            // The head stays on the piece that still reaches the tip.
            t.art = e.art == Art::pfeil && teil.last() == e.punkte.last() ? Art::pfeil : Art::linie;
        } else {
            t.art = Art::strich;
            t.punkte = teil;
        }
        teile << t;
    }
    return teile;
}

void textMalen(QPainter& p, const FotoElement& e)
{
    const TextSatz s = textSatz(e);
    const double k = e.schriftgroesse / kSatzGroesse;
    p.translate(e.mitte);
    p.scale(k, k);
    const QRectF kasten = textKasten(s);
    QColor schrift = e.farbe;
    if (e.hintergrund == FotoElement::halb) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        p.drawRoundedRect(kasten, kTextEcke, kTextEcke);
    } else if (e.hintergrund == FotoElement::voll) {
        p.setPen(Qt::NoPen);
        p.setBrush(e.farbe);
        p.drawRoundedRect(kasten, kTextEcke, kTextEcke);
        schrift = qGray(e.farbe.rgb()) > 150 ? QColor(Qt::black) : QColor(Qt::white);
    }
    p.setFont(s.schrift);
    p.setPen(schrift);
    for (qsizetype i = 0; i < s.zeilen.size(); ++i) {
        const double w = s.breiten[i];
        const double x = e.ausrichtung == FotoElement::links    ? -s.breite / 2
                         : e.ausrichtung == FotoElement::rechts ? s.breite / 2 - w
                                                                : -w / 2;
        p.drawText(QPointF(x, -s.hoehe / 2 + i * s.zeilenHoehe + s.aufstieg), s.zeilen[i]);
    }
}

void bereichMalen(QImage& bild, const FotoElement& e, const QTransform& t, double einheit)
{
    QPainterPath bereich = formPfad(e);
    if (!e.aussparungen.isEmpty())
        bereich = bereich.subtracted(aussparungenFlaeche(e));
    const QPainterPath aufBild = t.map(bereich);
    const double staerke = std::max(2.0, (e.art == Art::verpixeln ? 0.02 : 0.012) * einheit * e.skalierung);
    const int rand = e.art == Art::weichzeichnen ? int(std::ceil(2 * staerke)) : 0;
    const QRect feld =
        aufBild.boundingRect().toAlignedRect().adjusted(-rand, -rand, rand, rand).intersected(bild.rect());
    if (feld.width() < 1 || feld.height() < 1)
        return;
    const QImage stueck = bild.copy(feld);
    const int kw = std::max(1, int(std::lround(feld.width() / staerke)));
    const int kh = std::max(1, int(std::lround(feld.height() / staerke)));
    const QImage klein = stueck.scaled(kw, kh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage gross = klein.scaled(feld.size(), Qt::IgnoreAspectRatio,
                                      e.art == Art::verpixeln ? Qt::FastTransformation : Qt::SmoothTransformation);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(aufBild);
    p.setOpacity(e.deckkraft);
    p.drawImage(feld.topLeft(), gross);
}

} // namespace

QTransform elementTransform(const FotoElement& e)
{
    QTransform t;
    if (e.drehung == 0 && e.skalierung == 1)
        return t;
    t.translate(e.mitte.x(), e.mitte.y());
    t.rotate(e.drehung);
    t.scale(e.skalierung, e.skalierung);
    t.translate(-e.mitte.x(), -e.mitte.y());
    return t;
}

QRectF elementUmriss(const FotoElement& e)
{
    if (e.art == Art::text) {
        const TextSatz s = textSatz(e);
        const double k = e.schriftgroesse / kSatzGroesse;
        const QRectF r = textKasten(s);
        return {e.mitte.x() + r.x() * k, e.mitte.y() + r.y() * k, r.width() * k, r.height() * k};
    }
    if (e.punkte.isEmpty())
        return {};
    if (istBereich(e.art))
        return ecken(e);
    const double rand = e.art == Art::pfeil ? std::max(e.linienstaerke / 2, pfeilSpitze(e)) : e.linienstaerke / 2;
    if (e.art == Art::rechteck || e.art == Art::kreis)
        return ecken(e).adjusted(-rand, -rand, rand, rand);
    return linienPfad(e).boundingRect().adjusted(-rand, -rand, rand, rand);
}

QPolygonF elementRahmen(const FotoElement& e)
{
    const QRectF r = elementUmriss(e);
    return elementTransform(e).map(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}));
}

QPainterPath elementForm(const FotoElement& e, double extra)
{
    QPainterPath pfad;
    if (e.art == Art::text) {
        pfad.addRect(elementUmriss(e).adjusted(-extra, -extra, extra, extra));
        return pfad;
    }
    if (e.punkte.isEmpty())
        return pfad;
    if (istFlaeche(e)) {
        pfad = formPfad(e);
        if (!istBereich(e.art)) {
            QPainterPathStroker s;
            s.setWidth(e.linienstaerke + 2 * extra);
            pfad = pfad.united(s.createStroke(formPfad(e)));
        }
        if (!e.aussparungen.isEmpty())
            pfad = pfad.subtracted(aussparungenFlaeche(e));
        return pfad;
    }
    if (e.art == Art::strich && e.punkte.size() == 1) {
        const double r = e.linienstaerke / 2 + extra;
        pfad.addEllipse(e.punkte[0], r, r);
        return pfad;
    }
    QPainterPathStroker s;
    s.setWidth(e.linienstaerke + 2 * extra);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(istStrich(e.art) ? linienPfad(e) : formPfad(e));
}

int elementAn(const QList<FotoElement>& elemente, QPointF punkt, double toleranz)
{
    for (qsizetype i = elemente.size() - 1; i >= 0; --i) {
        const FotoElement& e = elemente[i];
        bool umkehrbar = false;
        const QTransform zurueck = elementTransform(e).inverted(&umkehrbar);
        if (!umkehrbar)
            continue;
        if (elementForm(e, toleranz / std::max(e.skalierung, 0.01)).contains(zurueck.map(punkt)))
            return int(i);
    }
    return -1;
}

std::optional<FotoElement> zeichnung(FotoZeichenModus modus, const QList<QPointF>& punkte, const FotoStift& stift)
{
    using M = FotoZeichenModus;
    if (punkte.isEmpty())
        return std::nullopt;
    FotoElement e;
    e.farbe = stift.farbe;
    e.linienstaerke = stift.linienstaerke;
    e.deckkraft = stift.deckkraft;
    const QPointF a = punkte.first(), b = punkte.last();
    const QRectF r = QRectF(a, b).normalized();
    switch (modus) {
    case M::freihand:
        e.art = Art::strich;
        for (const QPointF& p : punkte)
            if (e.punkte.isEmpty() || e.punkte.last() != p)
                e.punkte << p;
        break;
    case M::pfeil:
    case M::linie:
        if (std::hypot(b.x() - a.x(), b.y() - a.y()) < kKleinsteSeite)
            return std::nullopt;
        e.art = modus == M::pfeil ? Art::pfeil : Art::linie;
        e.punkte = {a, b};
        break;
    case M::rechteck:
    case M::kreis:
        if (r.width() < kKleinsteSeite && r.height() < kKleinsteSeite)
            return std::nullopt;
        e.art = modus == M::rechteck ? Art::rechteck : Art::kreis;
        e.fuellung = stift.fuellung;
        e.punkte = {a, b};
        break;
    case M::verpixeln:
    case M::weichzeichnen:
        if (r.width() < kKleinsteSeite || r.height() < kKleinsteSeite)
            return std::nullopt;
        e.art = modus == M::verpixeln ? Art::verpixeln : Art::weichzeichnen;
        e.deckkraft = 1;
        e.punkte = {a, b};
        break;
    default:
        return std::nullopt;
    }
    e.mitte = umrissMitte(e.punkte);
    return e;
}

FotoElement neuerText(const QString& text, const FotoTextStil& stil, QSizeF fotoGroesse)
{
    FotoElement e;
    e.art = Art::text;
    e.text = text;
    e.farbe = stil.farbe;
    e.ausrichtung = stil.ausrichtung;
    e.schriftgroesse = stil.schriftgroesse;
    e.hintergrund = stil.hintergrund;
    const double hoehe = fotoGroesse.width() > 0 ? fotoGroesse.height() / fotoGroesse.width() : 1;
    e.mitte = QPointF(0.5, hoehe / 2);
    return e;
}

QList<FotoElement> radieren(const QList<FotoElement>& elemente, const QList<QPointF>& spur, double breite)
{
    if (spur.isEmpty() || breite <= 0)
        return elemente;
    QList<FotoElement> neu;
    for (const FotoElement& e : elemente) {
        if (e.art == Art::text || e.punkte.isEmpty()) {
            neu << e;
            continue;
        }
        bool umkehrbar = false;
        const QTransform zurueck = elementTransform(e).inverted(&umkehrbar);
        if (!umkehrbar) {
            neu << e;
            continue;
        }
        QList<QPointF> eigene;
        for (const QPointF& p : spur)
            eigene << zurueck.map(p);
        const double radius = breite / 2 / std::max(e.skalierung, 0.01);
        if (!istFlaeche(e)) {
            neu += strichRadieren(e, eigene, radius);
            continue;
        }
        const QPainterPath flaeche = elementForm(e);
        const QPainterPath weg = spurFlaeche(eigene, 2 * radius);
        if (!flaeche.intersects(weg)) {
            neu << e;
            continue;
        }
        if (!hatFlaeche(flaeche.subtracted(weg)))
            continue;
        FotoElement mitLuecke = e;
        mitLuecke.aussparungen << FotoSpur{eigene, 2 * radius};
        neu << mitLuecke;
    }
    return neu;
}

FotoBearbeitung mitElement(const FotoBearbeitung& b, const FotoElement& e)
{
    FotoBearbeitung n = b;
    n.elemente << e;
    return n;
}

FotoBearbeitung ohneElement(const FotoBearbeitung& b, int index)
{
    FotoBearbeitung n = b;
    if (index >= 0 && index < n.elemente.size())
        n.elemente.removeAt(index);
    return n;
}

FotoBearbeitung mitErsetztemElement(const FotoBearbeitung& b, int index, const FotoElement& e)
{
    FotoBearbeitung n = b;
    if (index >= 0 && index < n.elemente.size())
        n.elemente[index] = e;
    return n;
}

FotoBearbeitung mitVerschobenemElement(const FotoBearbeitung& b, int index, QPointF versatz)
{
    FotoBearbeitung n = b;
    if (index < 0 || index >= n.elemente.size())
        return n;
    FotoElement& e = n.elemente[index];
    for (QPointF& p : e.punkte)
        p += versatz;
    for (FotoSpur& s : e.aussparungen)
        for (QPointF& p : s.punkte)
            p += versatz;
    e.mitte += versatz;
    return n;
}

FotoBearbeitung mitGedrehtemElement(const FotoBearbeitung& b, int index, double drehung, double skalierung)
{
    FotoBearbeitung n = b;
    if (index < 0 || index >= n.elemente.size())
        return n;
    FotoElement& e = n.elemente[index];
    double d = std::fmod(drehung, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    e.drehung = d;
    e.skalierung = std::clamp(skalierung, 0.1, 20.0);
    return n;
}

FotoBearbeitung mitRadiertenElementen(const FotoBearbeitung& b, const QList<QPointF>& spur, double breite)
{
    FotoBearbeitung n = b;
    n.elemente = radieren(b.elemente, spur, breite);
    return n;
}

void elementeMalen(QImage& bild, const QList<FotoElement>& elemente, QRectF rahmen)
{
    if (elemente.isEmpty() || bild.isNull())
        return;
    const QRectF r = rahmen.isEmpty() ? QRectF(bild.rect()) : rahmen;
    const double einheit = r.width();
    QTransform aufBild;
    aufBild.translate(r.x(), r.y());
    aufBild.scale(einheit, einheit);
    for (const FotoElement& e : elemente) {
        const QTransform t = elementTransform(e) * aufBild;
        if (istBereich(e.art)) {
            if (!e.punkte.isEmpty())
                bereichMalen(bild, e, t, einheit);
            continue;
        }
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setTransform(aufBild);
        elementMalen(p, e);
    }
}

void elementMalen(QPainter& p, const FotoElement& e)
{
    if (istBereich(e.art) || (e.punkte.isEmpty() && e.art != Art::text))
        return;
    p.save();
    p.setTransform(elementTransform(e), true);
    if (e.art == Art::text) {
        textMalen(p, e);
        p.restore();
        return;
    }
    if (!e.aussparungen.isEmpty()) {
        QPainterPath frei;
        frei.addRect(elementUmriss(e).adjusted(-1, -1, 1, 1));
        p.setClipPath(frei.subtracted(aussparungenFlaeche(e)), Qt::IntersectClip);
    }
    p.setOpacity(p.opacity() * e.deckkraft);
    p.setPen(QPen(e.farbe, e.linienstaerke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (e.art) {
    case Art::strich:
        if (e.punkte.size() == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(e.farbe);
            p.drawEllipse(e.punkte[0], e.linienstaerke / 2, e.linienstaerke / 2);
        } else {
            p.drawPath(linienPfad(e));
        }
        break;
    case Art::linie:
    case Art::pfeil:
        p.drawPath(linienPfad(e));
        break;
    case Art::rechteck:
    case Art::kreis:
        if (e.fuellung) {
            // Fill and edge as one area, so that a half-opaque shape has no darker rim.
            QPainterPathStroker rand;
            rand.setWidth(e.linienstaerke);
            rand.setJoinStyle(Qt::RoundJoin);
            p.fillPath(formPfad(e).united(rand.createStroke(formPfad(e))), e.farbe);
        } else {
            p.drawPath(formPfad(e));
        }
        break;
    default:
        break;
    }
    p.restore();
}

} // namespace norvana
