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

// A decoded vector tile (Mapbox Vector Tile, version 2): each feature turned into
// its path once, so that painting it again costs no decoding.
struct VektorKachel
{
    QList<KachelEbene> ebenen;

    const KachelEbene* ebene(const QString& name) const;
    // Throws FormatFehler on anything malformed.
    static VektorKachel lesen(QByteArrayView daten);
};

} // namespace norvana
