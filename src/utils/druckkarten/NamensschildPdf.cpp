#include "utils/druckkarten/NamensschildPdf.h"

#include "utils/Fehler.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildGrund.h"
#include "utils/Uhr.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace norvana {

namespace {

const QColor kNamenFarbe = QColor::fromRgba(0xFF243B53);

void svgZeichnen(QPainter& p, const QByteArray& svg, const QRectF& ziel)
{
    QSvgRenderer r(svg);
    r.render(&p, ziel);
}

// Keeps the picture's aspect inside the box: at its right end, vertically centred.
QRectF rechtsEingepasst(const QRectF& box, QSizeF bild)
{
    const double f = std::min(box.width() / bild.width(), box.height() / bild.height());
    const QSizeF g = bild * f;
    return QRectF(box.right() - g.width(), box.top() + (box.height() - g.height()) / 2, g.width(), g.height());
}

QRectF zentriertEingepasst(const QRectF& box, QSizeF bild)
{
    const double f = std::min(box.width() / bild.width(), box.height() / bild.height());
    const QSizeF g = bild * f;
    return QRectF(box.center().x() - g.width() / 2, box.center().y() - g.height() / 2, g.width(), g.height());
}

// A row of items drawn from left to right: text runs, pictures and gaps.
struct Stueck
{
    enum Art { text, svg, bild, luecke } art = luecke;
    TextLauf lauf;
    QByteArray daten;
    QImage grafik;
    QSizeF groesse;
};

struct Reihe
{
    std::vector<Stueck> stuecke;
    QPaintDevice* geraet;

    double breite(const Stueck& s) const
    {
        return s.art == Stueck::text ? laufBreite(s.lauf, geraet) : s.groesse.width();
    }
    double hoehe(const Stueck& s) const
    {
        return s.art == Stueck::text ? laufHoehe(s.lauf, geraet) : s.groesse.height();
    }
    double breite() const
    {
        double b = 0;
        for (const Stueck& s : stuecke)
            b += breite(s);
        return b;
    }
    double hoehe() const
    {
        double h = 0;
        for (const Stueck& s : stuecke)
            h = std::max(h, hoehe(s));
        return h;
    }
    // Items centred on the row's middle line.
    void zeichnen(QPainter& p, QPointF obenLinks) const
    {
        const double h = hoehe();
        double x = obenLinks.x();
        for (const Stueck& s : stuecke) {
            const double y = obenLinks.y() + (h - hoehe(s)) / 2;
            const QRectF r(x, y, breite(s), hoehe(s));
            if (s.art == Stueck::text)
                laufZeichnen(p, s.lauf, r.topLeft());
            else if (s.art == Stueck::svg)
                svgZeichnen(p, s.daten, r);
            else if (s.art == Stueck::bild)
                p.drawImage(zentriertEingepasst(r, s.grafik.size()), s.grafik);
            x += r.width();
        }
    }
    // Scaled down (never up) to fit the box, left-aligned and vertically centred.
    void eingepasstZeichnen(QPainter& p, const QRectF& box) const
    {
        const double b = breite();
        const double h = hoehe();
        if (b <= 0 || h <= 0)
            return;
        const double f = std::min({1.0, box.width() / b, box.height() / h});
        p.save();
        p.translate(box.left(), box.top() + (box.height() - h * f) / 2);
        p.scale(f, f);
        zeichnen(p, QPointF(0, 0));
        p.restore();
    }
};

Stueck text(const TextLauf& l)
{
    Stueck s;
    s.art = Stueck::text;
    s.lauf = l;
    return s;
}

Stueck svg(const QByteArray& d, QSizeF g)
{
    Stueck s;
    s.art = Stueck::svg;
    s.daten = d;
    s.groesse = g;
    return s;
}

Stueck luecke(double b)
{
    Stueck s;
    s.groesse = QSizeF(b, 0);
    return s;
}

QImage pngLaden(const QString& pfad)
{
    const QByteArray bytes = kartenAsset(pfad);
    QImage bild;
    if (!bild.loadFromData(bytes, "PNG"))
        throw Fehler(QStringLiteral("Unable to decode asset: \"%1\".").arg(pfad));
    return bild;
}

struct Vorrat
{
    KartenSchrift schrift;
    QHash<QString, QByteArray> flaggen;
    QImage rollstuhl;
    QImage gehoerlos;
};

void schildZeichnen(QPainter& p, const QRectF& box, const NamensschildDaten& d, const Vorrat& v, bool gehoerlos,
                    bool rollstuhl, NsSaison saison)
{
    QPaintDevice* geraet = p.device();
    const QColor farbe = nsSaisonFarbe(saison);
    p.save();
    p.setClipRect(box);
    svgZeichnen(p, nsSchildGrundSvg(saison).toUtf8(), box);

    // Header band.
    const TextLauf verein{d.verein,
                          [&] {
                              QFont f = v.schrift.fett(13);
                              f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
                              return f;
                          }(),
                          Qt::white};
    const TextLauf motto{d.motto, v.schrift.normal(7), Qt::white};
    const double spalteH = laufHoehe(verein, geraet) + 2 + 1.4;
    const double reiheH = std::max(mm(9), spalteH);
    const double textH = reiheH + 3 + laufHoehe(motto, geraet);
    const double bandH = textH + 2 * mm(2.5);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), bandH), farbe);
    const double tx = box.left() + mm(5);
    const double ty = box.top() + mm(2.5);
    const QRectF kreis(tx, ty + (reiheH - mm(9)) / 2, mm(9), mm(9));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(kreis);
    p.restore();
    svgZeichnen(p, nsVereinszeichenSvg().toUtf8(), kreis.adjusted(mm(0.9), mm(0.9), -mm(0.9), -mm(0.9)));
    const double sx = kreis.right() + mm(2.5);
    const double sy = ty + (reiheH - spalteH) / 2;
    laufZeichnen(p, verein, QPointF(sx, sy));
    p.fillRect(QRectF(sx, sy + laufHoehe(verein, geraet) + 2, 24, 1.4), Qt::white);
    laufZeichnen(p, motto, QPointF(tx, ty + reiheH + 3));
    // The decoration lies in front of the text column.
    const QRectF deko(box.right() - mm(1) - mm(26), box.top(), mm(26), bandH);
    svgZeichnen(p, nsSaisonKopfSvg(saison).toUtf8(), rechtsEingepasst(deko, QSizeF(100, 66)));

    // Body: the items as a group, centred vertically.
    const double innenB = box.width() - mm(10);
    const double innenH = box.height() - bandH - mm(2) - mm(5);
    const double inhaltH = 30 + 4 + 14.3 + 4 + 17;
    const double x = box.left() + mm(5);
    double y = box.top() + bandH + mm(2) + (innenH - inhaltH) / 2;

    Reihe namen{{}, geraet};
    if (!d.vornamen.isEmpty())
        namen.stuecke.push_back(text({d.vornamen, v.schrift.normal(24), kNamenFarbe}));
    if (!d.vornamen.isEmpty() && !d.nachname.isEmpty())
        namen.stuecke.push_back(text({QStringLiteral(" "), v.schrift.normal(24), kNamenFarbe}));
    if (!d.nachname.isEmpty())
        namen.stuecke.push_back(text({d.nachname, v.schrift.fett(24), kNamenFarbe}));
    namen.eingepasstZeichnen(p, QRectF(x, y, innenB, 30));
    y += 30 + 4;

    Reihe titel{{}, geraet};
    const QFont titelSchrift = v.schrift.fett(11);
    if (d.zweisprachig()) {
        titel.stuecke.push_back(svg(v.flaggen.value(QStringLiteral("de")), QSizeF(13.5, 9)));
        titel.stuecke.push_back(luecke(mm(1.5)));
        titel.stuecke.push_back(text({d.amt, titelSchrift, farbe}));
        titel.stuecke.push_back(luecke(mm(3)));
        titel.stuecke.push_back(svg(v.flaggen.value(*d.zweitSprache), QSizeF(13.5, 9)));
        titel.stuecke.push_back(luecke(mm(1.5)));
        titel.stuecke.push_back(text({*d.zweitAmt, titelSchrift, farbe, nsRtl(d.zweitSprache)}));
    } else {
        titel.stuecke.push_back(text({d.amt, titelSchrift, farbe}));
    }
    titel.eingepasstZeichnen(p, QRectF(x, y, innenB, 14.3));
    y += 14.3 + 4;

    // Symbols line: flags from the left, the symbols pushed to the right edge.
    double fx = x;
    for (const QString& code : d.sprachen) {
        svgZeichnen(p, v.flaggen.value(code), QRectF(fx, y + (17 - 12) / 2.0, 18, 12));
        fx += 18 + 4;
    }
    double rx = x + innenB;
    if (gehoerlos) {
        rx -= 17;
        p.drawImage(zentriertEingepasst(QRectF(rx, y, 17, 17), v.gehoerlos.size()), v.gehoerlos);
    }
    if (rollstuhl) {
        if (gehoerlos)
            rx -= 4;
        rx -= 17;
        p.drawImage(zentriertEingepasst(QRectF(rx, y, 17, 17), v.rollstuhl.size()), v.rollstuhl);
    }
    p.restore();

    // The cut line, in front: 3 on, 3 off (Qt counts in pen widths).
    QPen linie(QColor(0x75, 0x75, 0x75), 0.5);
    linie.setDashPattern({3 / 0.5, 3 / 0.5});
    linie.setCapStyle(Qt::FlatCap);
    linie.setJoinStyle(Qt::MiterJoin);
    p.save();
    p.setPen(linie);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0.25, 0.25, -0.25, -0.25));
    p.restore();
}

void hinweisZeichnen(QPainter& p, const KartenSchrift& s, NsSaison saison)
{
    const QString zeilen[] = {
        QStringLiteral("Namensschild ") + nsSaisonWort(saison) + QStringLiteral(" · 90 × 54 mm"),
        QStringLiteral("In 100 % drucken, nicht „an Seite anpassen\". Entlang der gestrichelten Linie ausschneiden.")};
    const double breite = mm(160);
    double y = mm(25);
    p.save();
    p.setPen(QColor(0x61, 0x61, 0x61));
    for (const QString& t : zeilen) {
        QTextLayout layout(t, s.normal(9), p.device());
        QTextOption o;
        o.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        double h = 0;
        for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
            z.setLineWidth(breite);
            z.setPosition(QPointF(0, h));
            h += z.height();
        }
        layout.endLayout();
        layout.draw(&p, QPointF(mm(25), y));
        y += h;
    }
    p.restore();
}

} // namespace

QCoro::Task<QByteArray> namensschildPdf(NamensschildDaten daten, bool gehoerlos, bool rollstuhl, NsSaison saison)
{
    Vorrat v;
    v.schrift = kartenSchriftLaden();
    QStringList codes = daten.sprachen;
    if (daten.zweisprachig())
        codes << QStringLiteral("de") << *daten.zweitSprache;
    for (const QString& code : codes)
        if (!v.flaggen.contains(code))
            v.flaggen.insert(code, kartenAsset(QStringLiteral("assets/flags/") + code + QStringLiteral(".svg")));
    if (rollstuhl)
        v.rollstuhl = pngLaden(QStringLiteral("assets/ikonen/symbol_rollstuhl.png"));
    if (gehoerlos)
        v.gehoerlos = pngLaden(QStringLiteral("assets/ikonen/symbol_gehoerlos.png"));

    const QDateTime erstellt = Uhr::jetzt();
    auto zeichnen = imHintergrund([daten, v, gehoerlos, rollstuhl, saison, erstellt] {
        QByteArray roh;
        {
            QBuffer puffer(&roh);
            puffer.open(QIODevice::WriteOnly);
            QPdfWriter schreiber(&puffer);
            schreiber.setResolution(72);
            schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                                QPageLayout::Point));
            schreiber.setTitle(QStringLiteral("Namensschild ") + daten.vornamen + QLatin1Char(' ') + daten.nachname);
            QPainter p;
            if (!p.begin(&schreiber))
                throw Fehler(QStringLiteral("PDF writer failed"));
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(0, kA4Ausgleich);
            hinweisZeichnen(p, v.schrift, saison);
            schildZeichnen(p, QRectF(mm(60), mm(118), mm(90), mm(54)), daten, v, gehoerlos, rollstuhl, saison);
            if (!p.end())
                throw Fehler(QStringLiteral("PDF writer failed"));
        }
        return pdfInfoSetzen(roh, daten.verein, erstellt);
    });
    co_return co_await zeichnen;
}

QString namensschildDateiname(const NamensschildDaten& daten, NsSaison saison)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    QString name = (daten.vornamen + QLatin1Char(' ') + daten.nachname).trimmed();
    name.replace(leer, QStringLiteral("_"));
    static const QString erlaubt = QStringLiteral("äöüÄÖÜßăâîșțĂÂÎȘȚ");
    QString rein;
    for (const QChar c : name) {
        const bool ascii =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (ascii || erlaubt.contains(c))
            rein += c;
    }
    // A name of other scripts leaves only separators: that is no name either.
    if (!std::any_of(rein.cbegin(), rein.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        rein = QStringLiteral("NORVANA");
    return QStringLiteral("Namensschild_") + rein + QLatin1Char('_') + nsSaisonWort(saison) + QStringLiteral(".pdf");
}

} // namespace norvana
