#include "utils/druckkarten/NamensschildGrund.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

namespace {

constexpr double kGrad = std::numbers::pi / 180.0;

QString a(const char* name, const QString& wert)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), wert);
}

QString a(const char* name, double wert)
{
    return a(name, nsZahl(wert));
}

QString punkt(double x, double y)
{
    return nsZahl(x) + QLatin1Char(' ') + nsZahl(y);
}

QString svgKopf(const char* viewBox, bool gestreckt)
{
    QString s = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1\"").arg(QLatin1String(viewBox));
    if (gestreckt)
        s += QStringLiteral(" preserveAspectRatio=\"none\"");
    return s + QLatin1Char('>');
}

QString pfad(const QString& d, const QString& attribute = {})
{
    return QStringLiteral("<path d=\"") + d + QLatin1Char('"') + attribute + QStringLiteral("/>");
}

struct Verlauf
{
    const char* oben;
    const char* unten;
};

constexpr Verlauf kVerlauf[] = {
    {"#F5FAF1", "#E5F2DC"},
    {"#F1F8FD", "#DCEEFA"},
    {"#FDF7F0", "#F7E6D3"},
    {"#F5F6FC", "#E4E8F7"},
};

struct Stelle
{
    double x, y, groesse;
};

// Every season places its scattered motifs on these points.
constexpr Stelle kStellen[] = {{868, 212, 15}, {24, 330, 9},  {735, 330, 11}, {440, 446, 13},
                               {660, 432, 10}, {300, 462, 9}, {560, 460, 8}};

QString winterGrund()
{
    QString s;
    for (int i = 0; i < 7; ++i)
        s += nsFlocke(NsKopie::schild, kStellen[i].x, kStellen[i].y, 1.2 * kStellen[i].groesse, i % 2 ? 0.26 : 0.34);
    s += pfad(QStringLiteral("M0 492 Q130 462 280 488 T560 482 T900 474 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#FFFFFF")) + a("fill-opacity", 0.85));
    s += pfad(QStringLiteral("M0 514 Q170 494 350 512 T690 506 T900 500 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#CBD3EF")));
    for (const auto& [x, y] : {std::pair{95.0, 474.0}, {680.0, 466.0}, {805.0, 460.0}})
        s += QStringLiteral("<circle") + a("cx", x) + a("cy", y) + a("r", 2.6) + a("fill", QStringLiteral("#7F8CC7"))
             + a("fill-opacity", 0.45) + QStringLiteral("/>");
    return s;
}

QString herbstGrund()
{
    static const double winkel[] = {35, -40, 110, 20, -75, 45, 80};
    static const char* farben[] = {"#E07A3A", "#E8C547", "#C2551F", "#F2A541"};
    QString s;
    for (int i = 0; i < 7; ++i)
        s += nsBlatt(NsKopie::schild, kStellen[i].x, kStellen[i].y, 1.1 * kStellen[i].groesse, winkel[i],
                     QLatin1String(farben[i % 4]), i % 2 ? 0.3 : 0.36);
    s += pfad(QStringLiteral("M0 502 Q160 482 340 500 T680 494 T900 490 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#F3D9BC")));
    s += pfad(QStringLiteral("M0 522 Q190 506 400 520 T760 515 T900 512 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#EBC59E")));
    struct Gefallen
    {
        double x, y, s, w;
        const char* farbe;
    };
    static const Gefallen gefallen[] = {{75, 513, 9, 60, "#E07A3A"},     {190, 519, 8, -40, "#E8C547"},
                                        {350, 511, 9.5, 110, "#C2551F"}, {500, 521, 8, 20, "#F2A541"},
                                        {650, 513, 9, -75, "#E07A3A"},   {805, 519, 8.5, 45, "#E8C547"}};
    for (const auto& g : gefallen)
        s += nsBlatt(NsKopie::schild, g.x, g.y, g.s, g.w, QLatin1String(g.farbe), 0.8);
    return s;
}

QString sommerGrund()
{
    QString s = nsSonne(860, 216, 22, 31,
                        a("stroke", QStringLiteral("#FFC93C")) + a("stroke-opacity", 0.45) + a("stroke-width", 4.0), 17,
                        a("fill", QStringLiteral("#FFD95A")) + a("fill-opacity", 0.45));
    const QString strich = a("stroke", QStringLiteral("#5E88AD")) + a("stroke-opacity", 0.45) + a("stroke-width", 3.0);
    for (int i = 1; i < 7; ++i)
        s += nsVogel(kStellen[i].x, kStellen[i].y, 0.8 * kStellen[i].groesse, strich);
    s += nsWelle(NsKopie::schild, 490, 10, 75, QStringLiteral("#B9E0F5"));
    s += nsWelle(NsKopie::schild, 510, 8, 60, QStringLiteral("#97CFEC"));
    s += nsWelle(NsKopie::schild, 528, 6, 45, QStringLiteral("#7FC2E6"));
    return s;
}

QString fruehlingGrund()
{
    static const char* farben[] = {"#F48FB1", "#CE93D8", "#F8BBD0"};
    QString s;
    for (int i = 0; i < 7; ++i)
        s += nsBluete(NsKopie::schild, kStellen[i].x, kStellen[i].y, 1.1 * kStellen[i].groesse,
                      QLatin1String(farben[i % 3]), i % 2 ? 0.3 : 0.4);
    s += pfad(QStringLiteral("M0 500 Q150 474 320 496 T640 490 T900 484 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#D7ECC4")));
    s += pfad(QStringLiteral("M0 520 Q180 502 380 518 T740 512 T900 508 L900 540 L0 540 Z"),
              a("fill", QStringLiteral("#BFE0A3")));
    static const double xs[] = {60, 160, 265, 455, 590, 730, 840};
    static const char* blumen[] = {"#F48FB1", "#FFF176", "#CE93D8", "#F48FB1", "#FFF176", "#CE93D8", "#F48FB1"};
    for (int i = 0; i < 7; ++i) {
        s += pfad(QStringLiteral("M") + punkt(xs[i], 516) + QStringLiteral(" L") + punkt(xs[i], 501),
                  a("stroke", QStringLiteral("#7CB342")) + a("stroke-opacity", 0.6)
                      + a("stroke-width", QStringLiteral("2.2")));
        s += nsBluete(NsKopie::schild, xs[i], 498, 8, QLatin1String(blumen[i]), 0.75);
    }
    return s;
}

} // namespace

QString nsZahl(double v)
{
    // -0.00 would read oddly in a path.
    if (std::abs(v) < 0.005)
        v = 0;
    return QString::number(v, 'f', 2);
}

QString nsVerlaufDefs(NsSaison s)
{
    const Verlauf& v = kVerlauf[static_cast<int>(s)];
    return QStringLiteral("<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%1\"/><stop offset=\"1\" stop-color=\"%2\"/>"
                          "</linearGradient></defs>")
        .arg(QLatin1String(v.oben), QLatin1String(v.unten));
}

QString nsFlocke(NsKopie k, double x, double y, double r, double o)
{
    const QString farbe = k == NsKopie::kopf ? QStringLiteral("#FFFFFF") : QStringLiteral("#7F8CC7");
    QString s = QStringLiteral("<g transform=\"translate(") + nsZahl(x) + QLatin1Char(',') + nsZahl(y)
                + QStringLiteral(")\"") + a("stroke", farbe) + a("stroke-opacity", o) + a("stroke-width", r / 6)
                + a("stroke-linecap", QStringLiteral("round")) + a("fill", QStringLiteral("none")) + QLatin1Char('>');
    for (int arm = 0; arm < 6; ++arm) {
        const double t = arm * 60 * kGrad;
        s += pfad(QStringLiteral("M0 0 L") + punkt(r * std::cos(t), r * std::sin(t)));
        for (const auto& [f, laenge] : {std::pair{0.55, 0.25 * r}, {0.80, 0.25 * r * 0.7}}) {
            const double px = f * r * std::cos(t);
            const double py = f * r * std::sin(t);
            for (const double seite : {45.0, -45.0}) {
                const double b = t + seite * kGrad;
                s += pfad(QStringLiteral("M") + punkt(px, py) + QStringLiteral(" L")
                          + punkt(px + laenge * std::cos(b), py + laenge * std::sin(b)));
            }
        }
    }
    return s + QStringLiteral("</g>");
}

QString nsBlatt(NsKopie k, double x, double y, double s, double winkel, const QString& farbe, double o)
{
    QString t = QStringLiteral("<g transform=\"translate(") + nsZahl(x) + QLatin1Char(',') + nsZahl(y)
                + QStringLiteral(") rotate(") + nsZahl(winkel) + QStringLiteral(")\">");
    const QString d = QStringLiteral("M") + punkt(0, -s) + QStringLiteral(" C") + punkt(0.75 * s, -0.45 * s)
                      + QLatin1Char(' ') + punkt(0.7 * s, 0.5 * s) + QLatin1Char(' ') + punkt(0, s)
                      + QStringLiteral(" C") + punkt(-0.7 * s, 0.5 * s) + QLatin1Char(' ') + punkt(-0.75 * s, -0.45 * s)
                      + QLatin1Char(' ') + punkt(0, -s) + QStringLiteral(" Z");
    QString blatt = a("fill", farbe);
    if (k != NsKopie::kopf)
        blatt += a("fill-opacity", o);
    t += pfad(d, blatt);
    const double ader = k == NsKopie::schild ? 0.6 * o : 0.55;
    t += pfad(QStringLiteral("M") + punkt(0, -0.8 * s) + QStringLiteral(" L") + punkt(0, 1.35 * s),
              a("stroke", QStringLiteral("#5D2A0C")) + a("stroke-width", 0.1 * s) + a("fill", QStringLiteral("none"))
                  + a("stroke-opacity", ader));
    return t + QStringLiteral("</g>");
}

QString nsBluete(NsKopie k, double x, double y, double s, const QString& farbe, double o)
{
    QString t =
        QStringLiteral("<g transform=\"translate(") + nsZahl(x) + QLatin1Char(',') + nsZahl(y) + QStringLiteral(")\">");
    for (int blatt = 0; blatt < 5; ++blatt) {
        const double w = (72.0 * blatt - 90) * kGrad;
        t += QStringLiteral("<circle") + a("cx", 0.62 * s * std::cos(w)) + a("cy", 0.62 * s * std::sin(w))
             + a("r", 0.5 * s) + a("fill", farbe) + a("fill-opacity", o) + QStringLiteral("/>");
    }
    t += QStringLiteral("<circle") + a("cx", 0.0) + a("cy", 0.0) + a("r", 0.3 * s)
         + a("fill", QStringLiteral("#FFD54F"));
    if (k == NsKopie::schild)
        t += a("fill-opacity", std::min(o + 0.2, 1.0));
    return t + QStringLiteral("/></g>");
}

QString nsWelle(NsKopie k, double y, double h, double w, const QString& farbe)
{
    const bool karte = k == NsKopie::karte;
    const double breite = karte ? 850 : 900;
    QString d = QStringLiteral("M") + punkt(0, y);
    for (double x = 0; x < breite; x += w)
        d += QStringLiteral(" Q") + punkt(x + w / 4, y - h) + QLatin1Char(' ') + punkt(x + w / 2, y)
             + QStringLiteral(" T") + punkt(x + w, y);
    d += karte ? QStringLiteral(" L850.00 550 L0 550 Z") : QStringLiteral(" L900 540 L0 540 Z");
    return pfad(d, a("fill", farbe) + a("fill-opacity", 0.9));
}

QString nsVogel(double x, double y, double s, const QString& strich)
{
    const QString d = QStringLiteral("M") + punkt(x - s, y - s / 2) + QStringLiteral(" Q") + punkt(x - s / 2, y - s)
                      + QLatin1Char(' ') + punkt(x, y) + QStringLiteral(" Q") + punkt(x + s / 2, y - s)
                      + QLatin1Char(' ') + punkt(x + s, y - s / 2);
    return pfad(d, strich + a("stroke-linecap", QStringLiteral("round")) + a("fill", QStringLiteral("none")));
}

QString nsSonne(double x, double y, double r1, double r2, const QString& strahl, double rScheibe,
                const QString& scheibe)
{
    QString s =
        QStringLiteral("<g transform=\"translate(") + nsZahl(x) + QLatin1Char(',') + nsZahl(y) + QStringLiteral(")\">");
    for (int k = 0; k < 12; ++k) {
        const double w = k * 30 * kGrad;
        s += pfad(QStringLiteral("M") + punkt(r1 * std::cos(w), r1 * std::sin(w)) + QStringLiteral(" L")
                      + punkt(r2 * std::cos(w), r2 * std::sin(w)),
                  strahl + a("stroke-linecap", QStringLiteral("round")));
    }
    s += QStringLiteral("<circle") + a("cx", 0.0) + a("cy", 0.0) + a("r", rScheibe) + scheibe + QStringLiteral("/>");
    return s + QStringLiteral("</g>");
}

QString nsVereinszeichenSvg()
{
    static const QRgb farben[] = {0xFF2B4C7E, 0xFFE0A03A, 0xFF2E7D4F, 0xFFC63D84, 0xFFD9604C, 0xFF7B5EA7};
    QString s = svgKopf("0 0 100 100", false);
    for (int i = 0; i < 6; ++i) {
        const QString farbe = QStringLiteral("#%1").arg(farben[i] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        const double w = (60.0 * i - 90) * kGrad;
        s += QStringLiteral("<circle") + a("cx", 50 + 40 * std::cos(w)) + a("cy", 50 + 40 * std::sin(w))
             + a("r", QStringLiteral("7.5")) + a("fill", farbe) + QStringLiteral("/>");
        const double von = w - 24 * kGrad;
        const double bis = w + 24 * kGrad;
        s += pfad(QStringLiteral("M") + punkt(50 + 25 * std::cos(von), 50 + 25 * std::sin(von))
                      + QStringLiteral(" A25 25 0 0 1 ") + punkt(50 + 25 * std::cos(bis), 50 + 25 * std::sin(bis)),
                  a("fill", QStringLiteral("none")) + a("stroke", farbe) + a("stroke-width", QStringLiteral("8"))
                      + a("stroke-linecap", QStringLiteral("round")));
    }
    return s + QStringLiteral("</svg>");
}

QString nsSaisonKopfSvg(NsSaison saison)
{
    QString s = svgKopf("0 0 100 66", false);
    switch (saison) {
    case NsSaison::winter: {
        struct F
        {
            double x, y, r, o;
        };
        for (const F& f :
             {F{74, 22, 15, 0.95}, F{44, 46, 8, 0.6}, F{92, 54, 7, 0.7}, F{54, 12, 5, 0.5}, F{28, 24, 4, 0.4}})
            s += nsFlocke(NsKopie::kopf, f.x, f.y, f.r, f.o);
        break;
    }
    case NsSaison::herbst: {
        struct B
        {
            const char* farbe;
            double x, y, s, a;
        };
        for (const B& b : {B{"#F2A541", 76, 22, 13, 35}, B{"#E8C547", 52, 44, 9, -30}, B{"#E07A3A", 93, 50, 8, 70},
                           B{"#E8C547", 36, 18, 5, 15}})
            s += nsBlatt(NsKopie::kopf, b.x, b.y, b.s, b.a, QLatin1String(b.farbe), 1);
        break;
    }
    case NsSaison::sommer: {
        s += nsSonne(74, 26, 15, 21, a("stroke", QStringLiteral("#FFC93C")) + a("stroke-width", 2.6), 11.5,
                     a("fill", QStringLiteral("#FFC93C")));
        const QString strich = a("stroke", QStringLiteral("#FFFFFF")) + a("stroke-width", 1.6);
        s += nsVogel(40, 30, 6, strich);
        s += nsVogel(52, 46, 4.5, strich);
        s += nsVogel(30, 50, 3.5, strich);
        break;
    }
    case NsSaison::fruehling: {
        s += pfad(QStringLiteral("M34 66 C46 46 64 36 100 30"),
                  a("stroke", QStringLiteral("#8BC34A")) + a("stroke-width", 2.4) + a("fill", QStringLiteral("none")));
        s += pfad(QStringLiteral("M58 40 C60 33 66 31 70 32 C67 37 62 40 58 40 Z"),
                  a("fill", QStringLiteral("#8BC34A")));
        struct B
        {
            const char* farbe;
            double x, y, s, o;
        };
        for (const B& b : {B{"#F8BBD0", 76, 22, 13, 1}, B{"#FFFFFF", 50, 46, 9, 0.95}, B{"#F8BBD0", 88, 48, 8, 0.9},
                           B{"#FFFFFF", 36, 18, 5, 0.6}})
            s += nsBluete(NsKopie::kopf, b.x, b.y, b.s, QLatin1String(b.farbe), b.o);
        break;
    }
    }
    return s + QStringLiteral("</svg>");
}

QString nsSchildGrundSvg(NsSaison saison)
{
    QString s = svgKopf("0 0 900 540", true) + nsVerlaufDefs(saison)
                + QStringLiteral("<rect x=\"0\" y=\"0\" width=\"900\" height=\"540\" fill=\"url(#g)\"/>");
    switch (saison) {
    case NsSaison::winter:
        s += winterGrund();
        break;
    case NsSaison::herbst:
        s += herbstGrund();
        break;
    case NsSaison::sommer:
        s += sommerGrund();
        break;
    case NsSaison::fruehling:
        s += fruehlingGrund();
        break;
    }
    return s + QStringLiteral("</svg>");
}

} // namespace norvana
