#pragma once

#include "TestServer.h"
#include "services/karte/Pmtiles.h"
#include "services/karte/VektorKachel.h"
#include "utils/Geodaesie.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <memory>

namespace norvana {
class KartenStil;
}

namespace norvana::test {

// Writes one vector tile (Mapbox Vector Tile, version 2) for fixtures.
class MvtSchreiber
{
public:
    struct Merkmal
    {
        KachelGeometrie art = KachelGeometrie::punkt;
        // Points: one part with every point; lines: one part per line; areas: one ring per part, not closed.
        QList<QList<QPoint>> teile;
        // Text, integer, decimal or truth.
        QList<QPair<QString, QVariant>> werte;
    };

    void ebene(const QString& name, const QList<Merkmal>& merkmale, int ausdehnung = 4096);
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes a tile archive (single-file format, version 3) for fixtures: header,
// root directory, metadata, leaf directories, tile data; consecutive tiles with
// the same bytes share one entry with a run.
class PmtilesSchreiber
{
public:
    pmtiles::Kompression verzeichnisse = pmtiles::Kompression::gzip;
    pmtiles::Kompression kacheln = pmtiles::Kompression::gzip;
    pmtiles::KachelArt art = pmtiles::KachelArt::mvt;
    // More than zero: the root names leaves of this many entries each.
    int blattEintraege = 0;
    GeoPunkt mitte;
    int mitteZoom = 0;

    // Unpacked bytes; packed as kacheln says.
    void kachel(int z, quint32 x, quint32 y, const QByteArray& roh);
    QByteArray archiv() const;

    static QByteArray verzeichnis(const QList<pmtiles::Eintrag>& eintraege);
    // gzip, or unchanged for every other kind (brotli's flag on plain bytes is enough for a refusal).
    static QByteArray packen(const QByteArray& roh, pmtiles::Kompression art);

private:
    QList<QPair<quint64, QByteArray>> m_kacheln;
};

// The demo area: a made-up town around 52.52 N, 13.405 E (river, lake, park,
// streets, houses, place names), zooms 0 to 15, with leaf directories.
namespace demoKarte {
constexpr const char* dateiname = "deutschland-20260101.pmtiles";
GeoPunkt mitte();
QByteArray archiv();
} // namespace demoKarte

// The style of one of the two layer lists of the assets, as the map service builds it.
std::shared_ptr<const KartenStil> ebenenStil(bool dunkel);

// A reply to a GET of datei as a file server gives it: 206 with Content-Range
// for "Range: bytes=a-b" (also "a-" and "-n"), 416 for a range outside it, 200 whole without one.
TestServer::Antwort bereichsAntwort(const QByteArray& datei, const TestServer::Anfrage& anfrage);

} // namespace norvana::test
