#pragma once

#include "utils/druckkarten/NamensschildSaison.h"

#include <QString>

namespace norvana {

// The badge's artwork, written as SVG text at each use.

// The association mark: six dots and arcs in a ring; always the same text.
QString nsVereinszeichenSvg();
// The small seasonal picture at the right end of the header band (viewBox 0 0 100 66).
QString nsSaisonKopfSvg(NsSaison s);
// The badge background: gradient, motifs and ground (viewBox 0 0 900 540, stretched).
QString nsSchildGrundSvg(NsSaison s);

// The motif shapes, shared with the business-card background. Each copy
// differs a little in colour and opacity.
enum class NsKopie { kopf, schild, karte };

// Every computed number: two decimals, C locale.
QString nsZahl(double v);
// The season gradient (top, bottom), shared by badge and card.
QString nsVerlaufDefs(NsSaison s);

QString nsFlocke(NsKopie k, double x, double y, double r, double o);
QString nsBlatt(NsKopie k, double x, double y, double s, double winkel, const QString& farbe, double o);
QString nsBluete(NsKopie k, double x, double y, double s, const QString& farbe, double o);
// A closed wave band from the base line down to the bottom of the document.
QString nsWelle(NsKopie k, double y, double h, double w, const QString& farbe);
// A gull; strich holds the stroke attributes of the use.
QString nsVogel(double x, double y, double s, const QString& strich);
// Rays from r1 to r2 with the stroke attributes, then the disc with its fill attributes.
QString nsSonne(double x, double y, double r1, double r2, const QString& strahl, double rScheibe,
                const QString& scheibe);

} // namespace norvana
