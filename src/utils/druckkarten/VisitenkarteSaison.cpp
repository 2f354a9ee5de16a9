#include "utils/druckkarten/VisitenkarteSaison.h"

#include "utils/druckkarten/NamensschildGrund.h"

namespace norvana {

namespace {

QString boden(const char* d, const char* farbe, const char* deckkraft = nullptr)
{
    QString s = QStringLiteral("<path d=\"%1\" fill=\"%2\"").arg(QLatin1String(d), QLatin1String(farbe));
    if (deckkraft)
        s += QStringLiteral(" fill-opacity=\"%1\"").arg(QLatin1String(deckkraft));
    return s + QStringLiteral("/>");
}

QString kreis(double x, double y)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#7F8CC7\" fill-opacity=\"%4\"/>")
        .arg(nsZahl(x), nsZahl(y), nsZahl(2.6), nsZahl(0.45));
}

struct Teile
{
    QString motive;
    QString boden;
    QString details;
};

Teile winter()
{
    struct F
    {
        double x, y, r, o;
    };
    Teile t;
    for (const F& f : {F{575, 58, 24, 0.4}, F{700, 128, 13.2, 0.32}, F{455, 215, 13.2, 0.28}, F{480, 330, 16.8, 0.3},
                       F{452, 428, 10.8, 0.24}, F{828, 250, 10.8, 0.3}, F{28, 250, 9.1, 0.22}, F{300, 462, 10.1, 0.24},
                       F{640, 150, 9.6, 0.26}})
        t.motive += nsFlocke(NsKopie::karte, f.x, f.y, f.r, f.o);
    t.boden = boden("M0 492 Q120 455 260 486 T520 478 T850 470 L850 550 L0 550 Z", "#FFFFFF", "0.85")
              + boden("M0 515 Q160 490 330 512 T650 505 T850 500 L850 550 L0 550 Z", "#CBD3EF");
    t.details = kreis(90, 470) + kreis(640, 462) + kreis(760, 455);
    return t;
}

Teile herbst()
{
    struct B
    {
        double x, y, s, a;
        const char* farbe;
        double o;
    };
    Teile t;
    for (const B& b : {B{575, 58, 22, 35, "#E07A3A", 0.34}, B{700, 128, 12.1, -40, "#E8C547", 0.42},
                       B{455, 215, 12.1, 110, "#C2551F", 0.3}, B{480, 330, 15.4, 20, "#F2A541", 0.32},
                       B{452, 428, 9.9, -75, "#E07A3A", 0.26}, B{828, 250, 9.9, 45, "#E8C547", 0.4},
                       B{28, 250, 8.4, 80, "#F2A541", 0.36}, B{300, 462, 9.2, -20, "#C2551F", 0.28},
                       B{640, 150, 8.8, 60, "#E8C547", 0.38}})
        t.motive += nsBlatt(NsKopie::karte, b.x, b.y, b.s, b.a, QLatin1String(b.farbe), b.o);
    t.boden = boden("M0 500 Q150 480 320 498 T640 492 T850 488 L850 550 L0 550 Z", "#F3D9BC")
              + boden("M0 522 Q180 506 380 520 T720 515 T850 512 L850 550 L0 550 Z", "#EBC59E");
    struct G
    {
        double x, y, s, a;
        const char* farbe;
    };
    for (const G& g : {G{70, 512, 9, 60, "#E07A3A"}, G{180, 518, 8, -40, "#E8C547"}, G{330, 510, 9.5, 110, "#C2551F"},
                       G{470, 520, 8, 20, "#F2A541"}, G{610, 512, 9, -75, "#E07A3A"}, G{760, 518, 8.5, 45, "#E8C547"}})
        t.details += nsBlatt(NsKopie::karte, g.x, g.y, g.s, g.a, QLatin1String(g.farbe), 0.8);
    return t;
}

Teile sommer()
{
    Teile t;
    t.motive =
        nsSonne(575, 62, 36, 50, QStringLiteral(" stroke=\"#FFC93C\" stroke-opacity=\"0.45\" stroke-width=\"6.00\""),
                28, QStringLiteral(" fill=\"#FFD95A\" fill-opacity=\"0.45\""));
    const QString strich = QStringLiteral(" stroke=\"#5E88AD\" stroke-opacity=\"0.45\" stroke-width=\"3.00\"");
    struct V
    {
        double x, y, s;
    };
    for (const V& v :
         {V{700, 128, 12}, V{455, 215, 10}, V{480, 330, 9}, V{828, 250, 8}, V{300, 462, 8}, V{452, 428, 7}})
        t.motive += nsVogel(v.x, v.y, v.s, strich);
    t.boden = nsWelle(NsKopie::karte, 488, 10, 70, QStringLiteral("#B9E0F5"))
              + nsWelle(NsKopie::karte, 510, 8, 56, QStringLiteral("#97CFEC"))
              + nsWelle(NsKopie::karte, 530, 6, 44, QStringLiteral("#7FC2E6"));
    return t;
}

Teile fruehling()
{
    struct B
    {
        double x, y, s;
        const char* farbe;
        double o;
    };
    Teile t;
    for (const B& b :
         {B{575, 58, 22, "#F48FB1", 0.38}, B{700, 128, 12.1, "#CE93D8", 0.32}, B{455, 215, 12.1, "#F8BBD0", 0.45},
          B{480, 330, 15.4, "#F48FB1", 0.26}, B{452, 428, 9.9, "#CE93D8", 0.26}, B{828, 250, 9.9, "#F48FB1", 0.32},
          B{28, 250, 8.4, "#F8BBD0", 0.4}, B{300, 462, 9.2, "#CE93D8", 0.3}, B{640, 150, 8.8, "#F8BBD0", 0.4}})
        t.motive += nsBluete(NsKopie::karte, b.x, b.y, b.s, QLatin1String(b.farbe), b.o);
    t.boden = boden("M0 498 Q140 470 300 494 T600 488 T850 482 L850 550 L0 550 Z", "#D7ECC4")
              + boden("M0 520 Q170 500 360 518 T700 512 T850 508 L850 550 L0 550 Z", "#BFE0A3");
    static const double xs[] = {60, 150, 250, 430, 560, 690, 790};
    static const char* farben[] = {"#F48FB1", "#FFF176", "#CE93D8", "#F48FB1", "#FFF176", "#CE93D8", "#F48FB1"};
    for (int i = 0; i < 7; ++i) {
        t.details += QStringLiteral("<path d=\"M%1 %2 L%1 %3\" stroke=\"#7CB342\" stroke-opacity=\"0.60\" "
                                    "stroke-width=\"2.2\"/>")
                         .arg(nsZahl(xs[i]), nsZahl(516), nsZahl(500));
        t.details += nsBluete(NsKopie::karte, xs[i], 497, 8, QLatin1String(farben[i]), 0.75);
    }
    return t;
}

} // namespace

QString vkSaisonGrundSvg(NsSaison saison, bool nurBoden)
{
    Teile t;
    switch (saison) {
    case NsSaison::winter:
        t = winter();
        break;
    case NsSaison::herbst:
        t = herbst();
        break;
    case NsSaison::sommer:
        t = sommer();
        break;
    case NsSaison::fruehling:
        t = fruehling();
        break;
    }
    QString s = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 850 550\" "
                               "preserveAspectRatio=\"none\">")
                + nsVerlaufDefs(saison)
                + QStringLiteral("<rect x=\"0\" y=\"0\" width=\"850\" height=\"550\" rx=\"20\" fill=\"url(#g)\"/>");
    if (!nurBoden)
        s += t.motive;
    s += QStringLiteral("<g transform=\"translate(0,%1)\">").arg(nurBoden ? 26 : 0);
    s += t.boden;
    if (!nurBoden)
        s += t.details;
    return s + QStringLiteral("</g></svg>");
}

} // namespace norvana
