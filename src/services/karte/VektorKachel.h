#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <variant>

namespace norvana {

// One typed value of a feature: text, number (integers kept whole), truth.
using KachelWert = std::variant<std::monostate, QString, double, qint64, bool>;

enum class KachelGeometrie { unbekannt = 0, punkt = 1, linie = 2, flaeche = 3 };

struct KachelMerkmal
{
    KachelGeometrie art = KachelGeometrie::unbekannt;
    // Lines and areas, in tile coordinates (0 to the layer's extent).
    QPainterPath pfad;
    // Points.
    QList<QPointF> punkte;
    QHash<QString, KachelWert> werte;
};

struct KachelEbene
{
    QString name;
    int ausdehnung = 4096;
    QList<KachelMerkmal> merkmale;
};

// The work one tile may cost: beyond these a tile's further features are left out
// (counted in the points of their geometry), so one hostile tile cannot stall the map.
// The roads are counted first and the bulk layers (buildings, land use, points of interest)
// last, so that no other layer costs a road.
constexpr int kachelHoechstMerkmale = 16384;
constexpr qsizetype kachelHoechstPunkte = 65536;

// A decoded vector tile (Mapbox Vector Tile, version 2): each feature turned into
// its path once, so that painting it again costs no decoding.
struct VektorKachel
{
    QList<KachelEbene> ebenen;
    // Points of all features, as counted against the limit.
    qsizetype punkte = 0;

    const KachelEbene* ebene(const QString& name) const;
    // Throws FormatFehler on anything malformed. Features beyond the limits above are
    // left out, with one console line per tile.
    static VektorKachel lesen(QByteArrayView daten);
};

} // namespace norvana
