#pragma once

#include "services/karte/GeteilteZukunft.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <memory>
#include <optional>

namespace norvana {

class KartenBereichsQuelle;

// The single-file tile archive, version 3: a 127-byte header, directories of
// varint columns (root in the first 16 KiB, leaves in their own section), tile data.
namespace pmtiles {

// Values as the format numbers them.
enum class Kompression : quint8 { unbekannt = 0, keine = 1, gzip = 2, brotli = 3, zstd = 4 };
enum class KachelArt : quint8 { unbekannt = 0, mvt = 1, png = 2, jpeg = 3, webp = 4, avif = 5 };

constexpr qsizetype kopfLaenge = 127;
constexpr quint64 ersterLesebereich = 16384;

struct Kopf
{
    quint64 wurzelVersatz = 0;
    quint64 wurzelLaenge = 0;
    quint64 metaVersatz = 0;
    quint64 metaLaenge = 0;
    quint64 blattVersatz = 0;
    quint64 blattLaenge = 0;
    quint64 datenVersatz = 0;
    quint64 datenLaenge = 0;
    quint64 adressierteKacheln = 0;
    quint64 kachelEintraege = 0;
    quint64 kachelInhalte = 0;
    bool geclustert = false;
    Kompression innen = Kompression::unbekannt;
    Kompression kacheln = Kompression::unbekannt;
    KachelArt art = KachelArt::unbekannt;
    int minZoom = 0;
    int maxZoom = 0;
    // Degrees times 10^7, as stored.
    qint32 minLonE7 = 0;
    qint32 minLatE7 = 0;
    qint32 maxLonE7 = 0;
    qint32 maxLatE7 = 0;
    int mitteZoom = 0;
    qint32 mitteLonE7 = 0;
    qint32 mitteLatE7 = 0;
};

struct Eintrag
{
    quint64 kachelId = 0;
    quint64 versatz = 0;
    quint32 laenge = 0;
    // 0: the entry names a leaf directory.
    quint32 lauf = 0;
    bool operator==(const Eintrag&) const = default;
};

// Throw FormatFehler on anything malformed.
Kopf kopfLesen(QByteArrayView daten);
QList<Eintrag> verzeichnisLesen(QByteArrayView daten);
// Only "keine" and "gzip" (gzip or zlib stream) are read; the result is at most grenze bytes.
QByteArray entpacken(QByteArrayView daten, Kompression art, qsizetype grenze = 32 * 1024 * 1024);

// The position of z/x/y on the Hilbert curves of all zooms (zoom 0 first).
quint64 kachelId(int z, quint32 x, quint32 y);
struct KachelZxy
{
    int z = 0;
    quint32 x = 0;
    quint32 y = 0;
    bool operator==(const KachelZxy&) const = default;
};
KachelZxy zxyAusId(quint64 id);

// The entry that holds id (a tile within its run, or the leaf directory to read next); none when absent.
std::optional<Eintrag> suchen(const QList<Eintrag>& verzeichnis, quint64 id);

} // namespace pmtiles

// An opened archive of vector tiles read piecewise through its range source.
// The reading needs the source alive; the archive holds it.
class PmtilesArchiv
{
public:
    // Reads the header and the root directory in one request. Throws FormatFehler for
    // an archive that is cut, holds no vector tiles, is compressed otherwise than
    // gzip or not at all, or names a section or entry outside itself.
    static QCoro::Task<std::shared_ptr<PmtilesArchiv>> oeffnen(std::shared_ptr<KartenBereichsQuelle> quelle);

    const pmtiles::Kopf& kopf() const { return m_kopf; }
    KartenBereichsQuelle& quelle() { return *m_quelle; }

    // The tile's bytes, unpacked; none where the archive holds no tile.
    // Throws FormatFehler for a broken leaf directory or tile.
    QCoro::Task<std::optional<QByteArray>> kachel(int z, quint32 x, quint32 y);

    // The map views that read it. When the last one has gone, the tiles and leaf directories
    // kept for them go too; the root directory stays, so the next map opens without a request.
    void leserAnmelden() { ++m_leser; }
    void leserAbmelden();
    // The bytes of the tiles and the number of leaf directories kept.
    qsizetype kachelBytes() const { return m_kacheln.totalCost(); }
    qsizetype blaetter() const { return m_blaetter.size(); }

private:
    PmtilesArchiv() = default;
    using Blatt = std::shared_ptr<const QList<pmtiles::Eintrag>>;
    QCoro::Task<Blatt> blatt(pmtiles::Eintrag eintrag);
    QCoro::Task<> blattLesen(pmtiles::Eintrag eintrag, GeteilteZukunft<Blatt> zukunft);
    QCoro::Task<QByteArray> datenLesen(pmtiles::Eintrag eintrag);
    QCoro::Task<> datenHolen(pmtiles::Eintrag eintrag, GeteilteZukunft<QByteArray> zukunft);
    void pruefen(const QList<pmtiles::Eintrag>& verzeichnis) const;

    std::shared_ptr<KartenBereichsQuelle> m_quelle;
    pmtiles::Kopf m_kopf;
    quint64 m_groesse = 0;
    QList<pmtiles::Eintrag> m_wurzel;
    // Least recently used first out.
    QCache<quint64, std::shared_ptr<const QList<pmtiles::Eintrag>>> m_blaetter{64};
    QCache<quint64, QByteArray> m_kacheln{8 * 1024 * 1024};
    // One read per piece in flight, whoever waits for it (by offset in its section).
    QHash<quint64, GeteilteZukunft<Blatt>> m_blattLaeuft;
    QHash<quint64, GeteilteZukunft<QByteArray>> m_datenLaeuft;
    int m_leser = 0;
};

} // namespace norvana
