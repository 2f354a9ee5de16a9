#include "utils/druckkarten/VisitenkartePdf.h"

#include "utils/Fehler.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildGrund.h"
#include "utils/Uhr.h"
#include "utils/druckkarten/VisitenkarteSaison.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"
#include "utils/Zahlcode.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>

namespace norvana {

namespace {

const QColor kDunkel(0x24, 0x3B, 0x53);
const QColor kLeise(0x4A, 0x55, 0x68);
constexpr double kBreite = 85;
constexpr double kHoehe = 55;

struct Vorrat
{
    KartenSchrift schrift;
    QColor farbe;
    VisitenkarteTexte texte;
    QImage email, telefon, sprache, barrierefrei, rollstuhl, gehoerlos;
    QHash<QString, QByteArray> flaggen;
    QByteArray kartenFlagge;
    QByteArray zeichen;
    QByteArray ticket;
};

void svgZeichnen(QPainter& p, const QByteArray& svg, const QRectF& ziel)
{
    QSvgRenderer r(svg);
    r.render(&p, ziel);
}

void bildZeichnen(QPainter& p, const QImage& bild, const QRectF& box)
{
    if (bild.isNull())
        return;
    const double f = std::min(box.width() / bild.width(), box.height() / bild.height());
    const QSizeF g = QSizeF(bild.size()) * f;
    p.drawImage(QRectF(box.left(), box.center().y() - g.height() / 2, g.width(), g.height()), bild);
}

QImage bildLaden(const QString& name, const QColor* farbe)
{
    QByteArray bytes = kartenAsset(QStringLiteral("assets/ikonen/") + name + QStringLiteral(".png"));
    if (farbe)
        bytes = vkUmfaerben(bytes, *farbe);
    QImage bild;
    bild.loadFromData(bytes, "PNG");
    return bild;
}

TextLauf lauf(const QString& text, QFont f, const QColor& farbe, double abstand = 0, bool rtl = false)
{
    if (abstand > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
    return TextLauf{text, f, farbe, rtl};
}

// A line of text centred in the box, shrunk (never grown) to its width.
void eingepasstMittig(QPainter& p, const TextLauf& l, const QRectF& box)
{
    const double b = laufBreite(l, p.device());
    const double h = laufHoehe(l, p.device());
    if (b <= 0)
        return;
    const double f = std::min(1.0, box.width() / b);
    p.save();
    p.translate(box.center().x() - b * f / 2, box.center().y() - h * f / 2);
    p.scale(f, f);
    laufZeichnen(p, l, QPointF(0, 0));
    p.restore();
}

// Wrapped text in a column of the given width; the height used.
double absatz(QPainter& p, const QString& text, const QFont& f, const QColor& farbe, QPointF oben, double breite,
              double zeilenAbstand = 0, const QList<QTextLayout::FormatRange>& formate = {})
{
    QTextLayout layout(text, f, p.device());
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(o);
    layout.setFormats(formate);
    layout.beginLayout();
    double h = 0;
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
        z.setLineWidth(breite);
        z.setPosition(QPointF(0, h));
        h += z.height() + zeilenAbstand;
    }
    layout.endLayout();
    p.save();
    p.setPen(farbe);
    layout.draw(&p, oben);
    p.restore();
    return layout.lineCount() ? h - zeilenAbstand : 0;
}

double absatzHoehe(QPaintDevice* geraet, const QString& text, const QFont& f, double breite, double zeilenAbstand = 0)
{
    QTextLayout layout(text, f, geraet);
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(o);
    layout.beginLayout();
    double h = 0;
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
        z.setLineWidth(breite);
        h += z.height() + zeilenAbstand;
    }
    layout.endLayout();
    return layout.lineCount() ? h - zeilenAbstand : 0;
}

// Symbols and flags, right-aligned; its height.
double sprachBlock(QPainter& p, const VisitenkarteDaten& d, const Vorrat& v, double rechts, double oben, bool nurMessen)
{
    double h = 0;
    if (d.rollstuhl || d.gehoerlos) {
        double x = rechts;
        if (!nurMessen) {
            if (d.gehoerlos) {
                x -= 12;
                bildZeichnen(p, v.gehoerlos, QRectF(x, oben, 12, 12));
            }
            if (d.rollstuhl) {
                if (d.gehoerlos)
                    x -= 3;
                x -= 12;
                bildZeichnen(p, v.rollstuhl, QRectF(x, oben, 12, 12));
            }
        }
        h = 12;
    }
    if (!d.sprachen.isEmpty()) {
        if (h > 0)
            h += 1.5;
        if (!nurMessen) {
            double x = rechts;
            for (qsizetype i = d.sprachen.size() - 1; i >= 0; --i) {
                x -= 12;
                const QRectF r(x, oben + h, 12, 8);
                svgZeichnen(p, v.flaggen.value(d.sprachen[i]), r);
                p.save();
                p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 0.2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0.1, 0.1, -0.1, -0.1));
                p.restore();
                x -= 3;
            }
        }
        h += 8;
    }
    return h;
}

void karteVorne(QPainter& p, const QRectF& karte, const VisitenkarteDaten& d, const Vorrat& v, const QString& code)
{
    QPaintDevice* g = p.device();
    const QRectF innen = karte.adjusted(mm(5), mm(5), -mm(5), -mm(5));
    const TextLauf verein = lauf(d.verein, v.schrift.fett(13), v.farbe, 0.5);
    const TextLauf motto = lauf(d.motto, v.schrift.normal(7), kLeise);
    const double vereinH = laufHoehe(verein, g);
    const double blockH = sprachBlock(p, d, v, innen.right(), innen.top(), true);
    const double obenH = std::max({17.7, vereinH + 2 + 1.4, blockH});
    const double kopfH = obenH + 3 + laufHoehe(motto, g);

    // Name, title and contact lines beside the QR code.
    const TextLauf vor = lauf(d.vornamen, v.schrift.normal(11), kDunkel);
    const TextLauf leer = lauf(QStringLiteral(" "), v.schrift.normal(11), kDunkel);
    const TextLauf nach = lauf(d.nachname, v.schrift.fett(11), kDunkel);
    const TextLauf amt = lauf(d.amt, v.schrift.fett(8), v.farbe);
    const TextLauf mail = lauf(d.email, v.schrift.normal(8), kDunkel);
    const TextLauf tel = lauf(d.telefon, v.schrift.normal(8), kDunkel);
    const double zeileH = std::max(8.5, laufHoehe(mail, g));
    const double spalteH = laufHoehe(vor, g) + 3 + laufHoehe(amt, g) + 3 + 2 * (zeileH + 2);
    const double qrBox = mm(24) + 2 * mm(1);
    const double mitteH = std::max(spalteH, qrBox);

    const TextLauf nummer = lauf(d.mitgliedernummer, v.schrift.normal(7), kLeise);
    const TextLauf codeText = lauf(vkCodeGruppiert(code), v.schrift.fett(7), kDunkel, 0.3);
    const TextLauf web = lauf(d.web, v.schrift.fett(8), v.farbe);
    const double untenH = std::max({8.0, laufHoehe(nummer, g), laufHoehe(codeText, g), laufHoehe(web, g)});
    const double frei = std::max(0.0, (innen.height() - kopfH - mitteH - untenH) / 2);

    // Top row.
    svgZeichnen(p, v.zeichen, QRectF(innen.left(), innen.top(), 17.7, 17.7));
    const double sx = innen.left() + 17.7 + mm(2);
    laufZeichnen(p, verein, QPointF(sx, innen.top()));
    p.fillRect(QRectF(sx, innen.top() + vereinH + 2, 24, 1.4), v.farbe);
    sprachBlock(p, d, v, innen.right(), innen.top(), false);
    laufZeichnen(p, motto, QPointF(innen.left(), innen.top() + obenH + 3));

    // Middle row.
    const double my = innen.top() + kopfH + frei;
    const double qx = innen.right() - qrBox;
    double y = my;
    {
        // The name takes the column beside the code; a long one is shrunk onto its one line.
        const double spalteB = qx - 6 - innen.left();
        const double zwischen = !d.vornamen.isEmpty() && !d.nachname.isEmpty() ? laufBreite(leer, g) : 0;
        const double b = laufBreite(vor, g) + zwischen + laufBreite(nach, g);
        const double f = b > spalteB ? spalteB / b : 1.0;
        p.save();
        p.translate(innen.left(), y + laufHoehe(vor, g) * (1 - f) / 2);
        p.scale(f, f);
        laufZeichnen(p, vor, QPointF(0, 0));
        if (zwischen > 0)
            laufZeichnen(p, leer, QPointF(laufBreite(vor, g), 0));
        laufZeichnen(p, nach, QPointF(laufBreite(vor, g) + zwischen, 0));
        p.restore();
    }
    y += laufHoehe(vor, g) + 3;
    laufZeichnen(p, amt, QPointF(innen.left(), y));
    y += laufHoehe(amt, g) + 3;
    for (const auto& [bild, text] : {std::pair{&v.email, &mail}, {&v.telefon, &tel}}) {
        bildZeichnen(p, *bild, QRectF(innen.left(), y + (zeileH - 8.5) / 2, 8.5, 8.5));
        laufZeichnen(p, *text, QPointF(innen.left() + 13, y + (zeileH - laufHoehe(*text, g)) / 2));
        y += zeileH + 2;
    }
    p.fillRect(QRectF(qx, my, qrBox, qrBox), Qt::white);
    if (const std::optional<QrMatrix> qr = qrMatrix(d.vcard().toUtf8(), QrKorrektur::niedrig)) {
        const double modul = mm(24) / qr->breite;
        QPainterPath module;
        for (int r = 0; r < qr->breite; ++r)
            for (int c = 0; c < qr->breite; ++c)
                if (qr->dunkel(c, r))
                    module.addRect(QRectF(qx + mm(1) + c * modul, my + mm(1) + r * modul, modul, modul));
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(module, kDunkel);
        p.restore();
    }

    // Bottom row, spread over the width.
    const double uy = innen.bottom() - untenH;
    laufZeichnen(p, nummer, QPointF(innen.left(), uy + (untenH - laufHoehe(nummer, g)) / 2));
    const double codeB = 8 + 2.3 + laufBreite(codeText, g);
    const double webB = 8 + 3 + laufBreite(web, g);
    const double nummerB = laufBreite(nummer, g);
    const double cx = innen.left() + nummerB + (innen.width() - nummerB - codeB - webB) / 2;
    svgZeichnen(p, v.ticket, QRectF(cx, uy + (untenH - 8) / 2, 8, 8));
    laufZeichnen(p, codeText, QPointF(cx + 10.3, uy + (untenH - laufHoehe(codeText, g)) / 2));
    const double wx = innen.right() - webB;
    bildZeichnen(p, v.sprache, QRectF(wx, uy + (untenH - 8) / 2, 8, 8));
    laufZeichnen(p, web, QPointF(wx + 11, uy + (untenH - laufHoehe(web, g)) / 2));
}

void karteHinten(QPainter& p, const QRectF& karte, const VisitenkarteDaten& d, const Vorrat& v)
{
    QPaintDevice* g = p.device();
    const QRectF innen = karte.adjusted(mm(5), mm(4.5), -mm(5), -mm(4));
    const TextLauf kopf = lauf(v.texte.ueberschrift, v.schrift.fett(9), v.farbe);
    const TextLauf verein = lauf(d.verein, v.schrift.fett(7), kLeise);
    const double kopfH = std::max({laufHoehe(kopf, g), 8.0, laufHoehe(verein, g)});
    laufZeichnen(p, kopf, innen.topLeft());
    const double vx = innen.right() - laufBreite(verein, g);
    laufZeichnen(p, verein, QPointF(vx, innen.top()));
    svgZeichnen(p, v.zeichen, QRectF(vx - 2.5 - 8, innen.top(), 8, 8));
    double y = innen.top() + kopfH + 1.5;
    p.fillRect(QRectF(innen.left(), y, 18, 1.1), v.farbe);
    y += 1.1 + 4;

    // The service words flow; a separator stays with the word before it.
    QString text;
    QList<QTextLayout::FormatRange> formate;
    const QStringList& woerter = v.texte.leistungen;
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        // A piece of two words does not break inside.
        text += QString(woerter[i]).replace(QLatin1Char(' '), QChar(0x00A0));
        if (i + 1 < woerter.size()) {
            QTextLayout::FormatRange f;
            f.start = int(text.size());
            text += QStringLiteral("\u00A0\u00A0·  ");
            f.length = int(text.size()) - f.start;
            f.format.setForeground(v.farbe);
            formate << f;
        }
    }
    y += absatz(p, text, v.schrift.normal(v.texte.schriftgroesse), kDunkel, QPointF(innen.left(), y), innen.width(),
                1.5, formate);

    y += 2.5;
    bildZeichnen(p, v.barrierefrei, QRectF(innen.left(), y, 7, 7));
    y += std::max(7.0, absatz(p, v.texte.vorstand, v.schrift.normal(5.5), kDunkel, QPointF(innen.left() + 10, y),
                              innen.width() - 10));
    y += 2;
    // Italic asked for, the regular face given: no slanted copy is made.
    absatz(p, v.texte.keineBeratung, v.schrift.normal(5), kLeise, QPointF(innen.left(), y), innen.width());

    const QFont klein = v.schrift.normal(5.3);
    const QString fuss =
        d.web + QStringLiteral(" · ") + d.vereinsregister + QStringLiteral(" · ") + v.texte.gemeinnuetzig;
    const double fussH = absatzHoehe(g, fuss, klein, innen.width());
    const double anschriftH = absatzHoehe(g, d.anschrift, klein, innen.width());
    absatz(p, d.anschrift, klein, kLeise, QPointF(innen.left(), innen.bottom() - fussH - anschriftH), innen.width());
    absatz(p, fuss, klein, kLeise, QPointF(innen.left(), innen.bottom() - fussH), innen.width());
}

void karte(QPainter& p, const QRectF& box, const VisitenkarteDaten& d, const Vorrat& v, bool rueckseite,
           NsSaison saison, const QString& code)
{
    p.save();
    p.setClipRect(box);
    p.fillRect(box, Qt::white);
    svgZeichnen(p, vkSaisonGrundSvg(saison, rueckseite).toUtf8(), box.adjusted(mm(1), mm(1), -mm(1), -mm(1)));
    if (rueckseite)
        karteHinten(p, box, d, v);
    else
        karteVorne(p, box, d, v, code);
    if (!v.kartenFlagge.isEmpty()) {
        const QRectF platte(box.left() + mm(0.9), box.top() + mm(0.9), mm(5.1), mm(3.4));
        QPainterPath pfad;
        pfad.addRoundedRect(platte, mm(0.5), mm(0.5));
        p.fillPath(pfad, v.farbe);
        svgZeichnen(p, v.kartenFlagge, platte.adjusted(mm(0.35), mm(0.35), -mm(0.35), -mm(0.35)));
    }
    p.restore();
}

void schnittmarken(QPainter& p)
{
    const auto [xs, ys] = schnittlinien();
    QPainterPath linien;
    for (const double x : xs) {
        linien.moveTo(mm(x), mm(11));
        linien.lineTo(mm(x), mm(286));
    }
    for (const double y : ys) {
        linien.moveTo(mm(20), mm(y));
        linien.lineTo(mm(190), mm(y));
    }
    p.save();
    // 4 on, 2 off: Qt counts dashes in pen widths.
    QPen strich(QColor(0x61, 0x61, 0x61), 1.2);
    strich.setCapStyle(Qt::FlatCap);
    strich.setDashPattern({4 / 1.2, 2 / 1.2});
    p.setPen(strich);
    p.setBrush(Qt::NoBrush);
    p.drawPath(linien);
    p.restore();

    QPainterPath ticks;
    for (const double x : xs) {
        ticks.moveTo(mm(x), mm(11));
        ticks.lineTo(mm(x), mm(7));
        ticks.moveTo(mm(x), mm(286));
        ticks.lineTo(mm(x), mm(290));
    }
    for (const double y : ys) {
        ticks.moveTo(mm(20), mm(y));
        ticks.lineTo(mm(16), mm(y));
        ticks.moveTo(mm(190), mm(y));
        ticks.lineTo(mm(194), mm(y));
    }
    QPen fest(Qt::black, 1.5);
    fest.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(fest);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ticks);
    p.restore();
}

void wendemarke(QPainter& p, const VkBogenTexte& t, const Vorrat& v, bool rueckseite)
{
    const QRectF box(mm(rueckseite ? 192 : 4), mm(4), mm(14), mm(4.5));
    p.fillRect(box, QColor(0x42, 0x42, 0x42));
    const QString text = t.rtl ? t.oben + QStringLiteral(" ▲") : QStringLiteral("▲ ") + t.oben;
    eingepasstMittig(p, lauf(text, v.schrift.fett(7), Qt::white, t.rtl ? 0 : 0.5, t.rtl),
                     box.adjusted(mm(0.8), 0, -mm(0.8), 0));
}

void wendeSymbol(QPainter& p, const VkBogenTexte& t, const Vorrat& v)
{
    const QRectF box(mm(106.5), mm(287.6), mm(82), mm(6));
    static const QByteArray pfeil =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 14\">"
        "<path d=\"M3 12.5 C3 2.5 17.5 1.5 18.5 8.2\" fill=\"none\" stroke=\"#212121\" stroke-width=\"2.6\" "
        "stroke-linecap=\"round\"/><polygon points=\"14.2,7.6 22.8,7.6 18.5,13.6\" fill=\"#212121\"/></svg>";
    const TextLauf wenden = lauf(t.wenden, v.schrift.fett(10), QColor(0x21, 0x21, 0x21), 0, t.rtl);
    const double rest = box.width() - mm(9) - mm(2);
    const double b = laufBreite(wenden, p.device());
    const double f = b > rest ? rest / b : 1.0;
    const double gesamt = mm(9) + mm(2) + b * f;
    const double x = box.center().x() - gesamt / 2;
    svgZeichnen(p, pfeil, QRectF(x, box.center().y() - mm(5.25) / 2, mm(9), mm(5.25)));
    const double h = laufHoehe(wenden, p.device());
    p.save();
    p.translate(x + mm(11), box.center().y() - h * f / 2);
    p.scale(f, f);
    laufZeichnen(p, wenden, QPointF(0, 0));
    p.restore();
}

} // namespace

QPointF kartenPosition(int index, bool rueckseite)
{
    if (index < 0 || index > 9)
        throw Fehler(QStringLiteral("RangeError (index): Invalid value: Not in inclusive range 0..9: %1").arg(index));
    const int spalte = rueckseite ? 1 - index % 2 : index % 2;
    return QPointF(20 + kBreite * spalte, 11 + kHoehe * (index / 2));
}

std::pair<QList<double>, QList<double>> schnittlinien()
{
    QList<double> xs, ys;
    for (int k = 0; k <= 2; ++k)
        xs << 20 + kBreite * k;
    for (int k = 0; k <= 5; ++k)
        ys << 11 + kHoehe * k;
    return {xs, ys};
}

QString vkCodeGruppiert(const QString& code)
{
    if (code.size() != 6)
        return code;
    return code.left(3) + QLatin1Char(' ') + code.right(3);
}

QString bogenHinweisText(const VkBogenTexte& texte, bool rueckseite)
{
    return (rueckseite ? texte.rueckseite : texte.vorderseite) + QStringLiteral(" · ") + texte.hundert;
}

QByteArray vkUmfaerben(const QByteArray& png, const QColor& farbe)
{
    QImage bild;
    if (!bild.loadFromData(png, "PNG"))
        return png;
    bild = bild.convertToFormat(QImage::Format_RGBA8888);
    const int r = qRound(farbe.redF() * 255);
    const int g = qRound(farbe.greenF() * 255);
    const int b = qRound(farbe.blueF() * 255);
    for (int y = 0; y < bild.height(); ++y) {
        uchar* zeile = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x) {
            zeile[4 * x] = uchar(r);
            zeile[4 * x + 1] = uchar(g);
            zeile[4 * x + 2] = uchar(b);
        }
    }
    QByteArray aus;
    QBuffer puffer(&aus);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return aus;
}

QCoro::Task<QByteArray> visitenkartenSeite(VisitenkarteDaten daten, VkBogenTexte texte, QStringList codes,
                                           bool rueckseite, NsSaison saison, QString sprache)
{
    if (codes.size() != 10)
        throw Fehler(QStringLiteral("Invalid argument (codes): genau 10 Codes je Bogen: %1").arg(codes.size()));
    Vorrat v;
    v.farbe = nsSaisonFarbe(saison);
    v.texte = visitenkarteTexte(sprache);
    v.schrift = kartenSchriftLaden();
    v.email = bildLaden(QStringLiteral("email"), &v.farbe);
    v.telefon = bildLaden(QStringLiteral("phone"), &v.farbe);
    v.sprache = bildLaden(QStringLiteral("language"), &v.farbe);
    v.barrierefrei = bildLaden(QStringLiteral("accessible"), &v.farbe);
    v.rollstuhl = bildLaden(QStringLiteral("symbol_rollstuhl"), nullptr);
    v.gehoerlos = bildLaden(QStringLiteral("symbol_gehoerlos"), nullptr);
    QStringList flaggen;
    for (const QString& c : daten.sprachen)
        if (!flaggen.contains(c))
            flaggen << c;
    if (sprache != QLatin1String("de") && !flaggen.contains(sprache))
        flaggen << sprache;
    for (const QString& c : flaggen)
        v.flaggen.insert(c, kartenAsset(QStringLiteral("assets/flags/") + c + QStringLiteral(".svg")));
    if (sprache != QLatin1String("de"))
        v.kartenFlagge = v.flaggen.value(sprache);
    v.zeichen = nsVereinszeichenSvg().toUtf8();
    v.ticket =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"#%1\" "
                       "d=\"M22 10V6c0-1.11-.9-2-2-2H4c-1.1 0-1.99.89-1.99 2v4c1.1 0 1.99.9 1.99 2s-.89 2-2 2v4c0 "
                       "1.1.9 2 2 2h16c1.1 0 2-.9 2-2v-4c-1.1 0-2-.9-2-2s.9-2 2-2zm-9 7.5h-2v-2h2v2zm0-4.5h-2v-2h2v2z"
                       "m0-4.5h-2v-2h2v2z\"/></svg>")
            .arg(v.farbe.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .toUtf8();

    const QDateTime erstellt = Uhr::jetzt();
    auto zeichnen = imHintergrund([daten, texte, codes, rueckseite, saison, v, erstellt] {
        QByteArray roh;
        {
            QBuffer puffer(&roh);
            puffer.open(QIODevice::WriteOnly);
            QPdfWriter schreiber(&puffer);
            schreiber.setResolution(72);
            schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                                QPageLayout::Point));
            schreiber.setTitle(QStringLiteral("Visitenkarten ") + daten.vornamen + QLatin1Char(' ') + daten.nachname);
            QPainter p;
            if (!p.begin(&schreiber))
                throw Fehler(QStringLiteral("PDF writer failed"));
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(0, kA4Ausgleich);
            for (int i = 0; i < 10; ++i) {
                const QPointF lage = kartenPosition(i, rueckseite);
                karte(p, QRectF(mm(lage.x()), mm(lage.y()), mm(kBreite), mm(kHoehe)), daten, v, rueckseite, saison,
                      codes[i]);
            }
            eingepasstMittig(
                p,
                lauf(bogenHinweisText(texte, rueckseite), v.schrift.normal(6), QColor(0x61, 0x61, 0x61), 0, texte.rtl),
                QRectF(mm(21.5), mm(287.5), mm(82),
                       laufHoehe(lauf(QStringLiteral("X"), v.schrift.normal(6), Qt::black), &schreiber)));
            wendemarke(p, texte, v, rueckseite);
            if (!rueckseite)
                wendeSymbol(p, texte, v);
            schnittmarken(p);
            if (!p.end())
                throw Fehler(QStringLiteral("PDF writer failed"));
        }
        return pdfInfoSetzen(roh, daten.verein, erstellt);
    });
    co_return co_await zeichnen;
}

} // namespace norvana
