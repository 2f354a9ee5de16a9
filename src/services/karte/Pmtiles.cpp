#include "services/karte/Pmtiles.h"

#include "services/karte/KartenBereichsQuelle.h"
#include "utils/FormatFehler.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace norvana {

namespace pmtiles {

namespace {

// Deeper than this is a loop or a broken file: the format needs at most root and one or two levels of leaves.
constexpr int tiefsteBlattebene = 4;

[[noreturn]] void pmFehler(const QString& text)
{
    throw FormatFehler(QStringLiteral("PMTiles: ") + text);
}

quint64 pmLeseU64(QByteArrayView d, qsizetype pos)
{
    return qFromLittleEndian<quint64>(d.data() + pos);
}

qint32 pmLeseI32(QByteArrayView d, qsizetype pos)
{
    return qFromLittleEndian<qint32>(d.data() + pos);
}

class VarintLeser
{
public:
    explicit VarintLeser(QByteArrayView d) : m_d(d) {}
    quint64 naechste()
    {
        quint64 wert = 0;
        for (int verschiebung = 0; verschiebung < 64; verschiebung += 7) {
            if (m_pos >= m_d.size())
                pmFehler(QStringLiteral("Verzeichnis endet mitten in einer Zahl"));
            const auto b = static_cast<quint8>(m_d[m_pos++]);
            wert |= quint64(b & 0x7f) << verschiebung;
            if (!(b & 0x80))
                return wert;
        }
        pmFehler(QStringLiteral("Zahl zu lang"));
    }
    bool amEnde() const { return m_pos == m_d.size(); }

private:
    QByteArrayView m_d;
    qsizetype m_pos = 0;
};

// a + b <= grenze without overflow.
bool passtHinein(quint64 a, quint64 b, quint64 grenze)
{
    return a <= grenze && b <= grenze - a;
}

void hilbertDrehen(quint64 n, quint64& x, quint64& y, quint64 rx, quint64 ry)
{
    if (ry == 0) {
        if (rx == 1) {
            x = n - 1 - x;
            y = n - 1 - y;
        }
        std::swap(x, y);
    }
}

} // namespace

Kopf kopfLesen(QByteArrayView d)
{
    if (d.size() < kopfLaenge)
        pmFehler(QStringLiteral("Kopf unvollstaendig"));
    if (QByteArrayView(d.data(), 7) != QByteArrayView("PMTiles"))
        pmFehler(QStringLiteral("keine PMTiles-Datei"));
    if (static_cast<quint8>(d[7]) != 3)
        pmFehler(QStringLiteral("Fassung %1 statt 3").arg(static_cast<quint8>(d[7])));
    Kopf k;
    k.wurzelVersatz = pmLeseU64(d, 8);
    k.wurzelLaenge = pmLeseU64(d, 16);
    k.metaVersatz = pmLeseU64(d, 24);
    k.metaLaenge = pmLeseU64(d, 32);
    k.blattVersatz = pmLeseU64(d, 40);
    k.blattLaenge = pmLeseU64(d, 48);
    k.datenVersatz = pmLeseU64(d, 56);
    k.datenLaenge = pmLeseU64(d, 64);
    k.adressierteKacheln = pmLeseU64(d, 72);
    k.kachelEintraege = pmLeseU64(d, 80);
    k.kachelInhalte = pmLeseU64(d, 88);
    k.geclustert = static_cast<quint8>(d[96]) == 1;
    k.innen = static_cast<Kompression>(static_cast<quint8>(d[97]));
    k.kacheln = static_cast<Kompression>(static_cast<quint8>(d[98]));
    k.art = static_cast<KachelArt>(static_cast<quint8>(d[99]));
    k.minZoom = static_cast<quint8>(d[100]);
    k.maxZoom = static_cast<quint8>(d[101]);
    k.minLonE7 = pmLeseI32(d, 102);
    k.minLatE7 = pmLeseI32(d, 106);
    k.maxLonE7 = pmLeseI32(d, 110);
    k.maxLatE7 = pmLeseI32(d, 114);
    k.mitteZoom = static_cast<quint8>(d[118]);
    k.mitteLonE7 = pmLeseI32(d, 119);
    k.mitteLatE7 = pmLeseI32(d, 123);
    return k;
}

QList<Eintrag> verzeichnisLesen(QByteArrayView d)
{
    VarintLeser leser(d);
    const quint64 anzahl = leser.naechste();
    // Each entry takes at least four bytes: a count beyond that is a lie, not a reason to allocate.
    if (anzahl == 0 || anzahl > static_cast<quint64>(d.size()) / 4)
        pmFehler(QStringLiteral("Verzeichnis mit unmoeglicher Zahl von Eintraegen"));
    QList<Eintrag> eintraege(static_cast<qsizetype>(anzahl));
    quint64 id = 0;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const quint64 delta = leser.naechste();
        if (i > 0 && delta == 0)
            pmFehler(QStringLiteral("Kachelnummern nicht aufsteigend"));
        if (delta > ~quint64(0) - id)
            pmFehler(QStringLiteral("Kachelnummer zu gross"));
        id += delta;
        eintraege[i].kachelId = id;
    }
    for (Eintrag& e : eintraege) {
        const quint64 lauf = leser.naechste();
        if (lauf > 0xffffffffu)
            pmFehler(QStringLiteral("Lauflaenge zu gross"));
        e.lauf = static_cast<quint32>(lauf);
    }
    for (Eintrag& e : eintraege) {
        const quint64 laenge = leser.naechste();
        if (laenge == 0 || laenge > 0xffffffffu)
            pmFehler(QStringLiteral("Eintrag mit unmoeglicher Laenge"));
        e.laenge = static_cast<quint32>(laenge);
    }
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const quint64 wert = leser.naechste();
        if (wert == 0) {
            // 0: right behind the previous entry.
            if (i == 0)
                pmFehler(QStringLiteral("erster Eintrag ohne Versatz"));
            eintraege[i].versatz = eintraege[i - 1].versatz + eintraege[i - 1].laenge;
        } else {
            eintraege[i].versatz = wert - 1;
        }
    }
    if (!leser.amEnde())
        pmFehler(QStringLiteral("Daten hinter dem Verzeichnis"));
    return eintraege;
}

QByteArray entpacken(QByteArrayView daten, Kompression art, qsizetype grenze)
{
    if (art == Kompression::keine) {
        if (daten.size() > grenze)
            pmFehler(QStringLiteral("Inhalt zu gross"));
        return daten.toByteArray();
    }
    if (art != Kompression::gzip)
        pmFehler(QStringLiteral("Kompression %1 wird nicht gelesen").arg(static_cast<int>(art)));
    z_stream strom{};
    // 15 + 32: gzip or zlib header, recognised by itself.
    if (inflateInit2(&strom, 15 + 32) != Z_OK)
        pmFehler(QStringLiteral("zlib startet nicht"));
    QByteArray aus;
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.data()));
    strom.avail_in = static_cast<uInt>(daten.size());
    int ergebnis = Z_OK;
    char puffer[16384];
    while (ergebnis != Z_STREAM_END) {
        strom.next_out = reinterpret_cast<Bytef*>(puffer);
        strom.avail_out = sizeof(puffer);
        ergebnis = inflate(&strom, Z_NO_FLUSH);
        if (ergebnis != Z_OK && ergebnis != Z_STREAM_END) {
            inflateEnd(&strom);
            pmFehler(QStringLiteral("gzip-Daten kaputt"));
        }
        const qsizetype neu = static_cast<qsizetype>(sizeof(puffer) - strom.avail_out);
        if (aus.size() + neu > grenze) {
            inflateEnd(&strom);
            pmFehler(QStringLiteral("Inhalt zu gross"));
        }
        aus.append(puffer, neu);
        if (ergebnis == Z_OK && neu == 0 && strom.avail_in == 0) {
            inflateEnd(&strom);
            pmFehler(QStringLiteral("gzip-Daten abgeschnitten"));
        }
    }
    inflateEnd(&strom);
    return aus;
}

quint64 kachelId(int z, quint32 x, quint32 y)
{
    if (z < 0 || z > 31)
        pmFehler(QStringLiteral("Zoomstufe %1 ausserhalb").arg(z));
    const quint64 n = quint64(1) << z;
    if (x >= n || y >= n)
        pmFehler(QStringLiteral("Kachel ausserhalb ihrer Zoomstufe"));
    // Tiles of all lower zooms come first: (4^z - 1) / 3 of them.
    const quint64 basis = ((quint64(1) << (2 * z)) - 1) / 3;
    quint64 hx = x;
    quint64 hy = y;
    quint64 d = 0;
    for (quint64 s = n / 2; s > 0; s /= 2) {
        const quint64 rx = (hx & s) ? 1 : 0;
        const quint64 ry = (hy & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        hilbertDrehen(n, hx, hy, rx, ry);
    }
    return basis + d;
}

KachelZxy zxyAusId(quint64 id)
{
    quint64 basis = 0;
    for (int z = 0; z <= 31; ++z) {
        const quint64 anzahl = quint64(1) << (2 * z);
        if (id < basis + anzahl) {
            quint64 t = id - basis;
            quint64 x = 0;
            quint64 y = 0;
            const quint64 n = quint64(1) << z;
            for (quint64 s = 1; s < n; s *= 2) {
                const quint64 rx = 1 & (t / 2);
                const quint64 ry = 1 & (t ^ rx);
                hilbertDrehen(s, x, y, rx, ry);
                x += s * rx;
                y += s * ry;
                t /= 4;
            }
            return {z, static_cast<quint32>(x), static_cast<quint32>(y)};
        }
        basis += anzahl;
    }
    pmFehler(QStringLiteral("Kachelnummer zu gross"));
}

std::optional<Eintrag> suchen(const QList<Eintrag>& verzeichnis, quint64 id)
{
    auto nach = std::upper_bound(verzeichnis.cbegin(), verzeichnis.cend(), id,
                                 [](quint64 wert, const Eintrag& e) { return wert < e.kachelId; });
    if (nach == verzeichnis.cbegin())
        return std::nullopt;
    const Eintrag& e = *(nach - 1);
    if (e.lauf == 0 || id - e.kachelId < e.lauf)
        return e;
    return std::nullopt;
}

} // namespace pmtiles

using namespace pmtiles;

QCoro::Task<std::shared_ptr<PmtilesArchiv>> PmtilesArchiv::oeffnen(std::shared_ptr<KartenBereichsQuelle> quelle)
{
    auto lesen = quelle->lesen(0, ersterLesebereich);
    const QByteArray anfang = co_await lesen;
    std::shared_ptr<PmtilesArchiv> a(new PmtilesArchiv());
    a->m_quelle = std::move(quelle);
    a->m_kopf = kopfLesen(anfang);
    const Kopf& k = a->m_kopf;
    if (k.art != KachelArt::mvt)
        pmFehler(QStringLiteral("keine Vektorkacheln"));
    for (Kompression c : {k.innen, k.kacheln})
        if (c != Kompression::keine && c != Kompression::gzip)
            pmFehler(QStringLiteral("Kompression %1 wird nicht gelesen").arg(static_cast<int>(c)));
    if (k.minZoom > k.maxZoom || k.maxZoom > 30)
        pmFehler(QStringLiteral("Zoomstufen unmoeglich"));
    // The whole file's size: a short first read is the whole file.
    a->m_groesse = a->m_quelle->groesse().value_or(static_cast<quint64>(anfang.size()));
    if (static_cast<quint64>(anfang.size()) < std::min<quint64>(ersterLesebereich, a->m_groesse))
        pmFehler(QStringLiteral("Anfang der Datei unvollstaendig"));
    const quint64 g = a->m_groesse;
    if (!passtHinein(k.wurzelVersatz, k.wurzelLaenge, static_cast<quint64>(anfang.size())) || k.wurzelLaenge == 0
        || k.wurzelVersatz < kopfLaenge)
        pmFehler(QStringLiteral("Wurzelverzeichnis ausserhalb der ersten 16 KiB"));
    if (!passtHinein(k.metaVersatz, k.metaLaenge, g) || !passtHinein(k.blattVersatz, k.blattLaenge, g)
        || !passtHinein(k.datenVersatz, k.datenLaenge, g))
        pmFehler(QStringLiteral("Abschnitt hinter dem Dateiende (Datei abgeschnitten?)"));
    const QByteArray wurzel = entpacken(
        QByteArrayView(anfang).sliced(static_cast<qsizetype>(k.wurzelVersatz), static_cast<qsizetype>(k.wurzelLaenge)),
        k.innen);
    a->m_wurzel = verzeichnisLesen(wurzel);
    a->pruefen(a->m_wurzel);
    co_return a;
}

void PmtilesArchiv::pruefen(const QList<Eintrag>& verzeichnis) const
{
    for (const Eintrag& e : verzeichnis) {
        const quint64 grenze = e.lauf == 0 ? m_kopf.blattLaenge : m_kopf.datenLaenge;
        if (!passtHinein(e.versatz, e.laenge, grenze))
            pmFehler(QStringLiteral("Eintrag %1 zeigt hinter seinen Abschnitt").arg(e.kachelId));
    }
}

QCoro::Task<PmtilesArchiv::Blatt> PmtilesArchiv::blatt(Eintrag eintrag)
{
    const quint64 schluessel = eintrag.versatz;
    if (auto* gehalten = m_blaetter.object(schluessel)) {
        // A copy: returning the cached pointer itself would move it out of the cache.
        Blatt kopie = *gehalten;
        co_return kopie;
    }
    auto laeuft = m_blattLaeuft.constFind(schluessel);
    GeteilteZukunft<Blatt> zukunft;
    if (laeuft != m_blattLaeuft.cend()) {
        zukunft = *laeuft;
    } else {
        m_blattLaeuft.insert(schluessel, zukunft);
        auto lauf = blattLesen(eintrag, zukunft);
    }
    auto warten = zukunft.warten();
    Blatt liste = co_await warten;
    co_return liste;
}

// Started once per leaf; every reader of it awaits the shared result.
QCoro::Task<> PmtilesArchiv::blattLesen(Eintrag eintrag, GeteilteZukunft<Blatt> zukunft)
{
    const quint64 schluessel = eintrag.versatz;
    try {
        auto lesen = m_quelle->lesen(m_kopf.blattVersatz + eintrag.versatz, eintrag.laenge);
        const QByteArray roh = co_await lesen;
        if (static_cast<quint64>(roh.size()) != eintrag.laenge)
            pmFehler(QStringLiteral("Blattverzeichnis abgeschnitten"));
        auto liste = std::make_shared<const QList<Eintrag>>(verzeichnisLesen(entpacken(roh, m_kopf.innen)));
        pruefen(*liste);
        m_blaetter.insert(schluessel, new Blatt(liste));
        m_blattLaeuft.remove(schluessel);
        zukunft.beenden(std::move(liste));
    } catch (...) {
        // Not kept: the next reader asks again.
        m_blattLaeuft.remove(schluessel);
        zukunft.scheitern(std::current_exception());
    }
}

void PmtilesArchiv::leserAbmelden()
{
    if (m_leser == 0 || --m_leser > 0)
        return;
    m_blaetter.clear();
    m_kacheln.clear();
}

QCoro::Task<QByteArray> PmtilesArchiv::datenLesen(Eintrag eintrag)
{
    if (const QByteArray* gehalten = m_kacheln.object(eintrag.versatz)) {
        QByteArray kopie = *gehalten;
        co_return kopie;
    }
    auto laeuft = m_datenLaeuft.constFind(eintrag.versatz);
    GeteilteZukunft<QByteArray> zukunft;
    if (laeuft != m_datenLaeuft.cend()) {
        zukunft = *laeuft;
    } else {
        m_datenLaeuft.insert(eintrag.versatz, zukunft);
        auto lauf = datenHolen(eintrag, zukunft);
    }
    auto warten = zukunft.warten();
    QByteArray inhalt = co_await warten;
    co_return inhalt;
}

QCoro::Task<> PmtilesArchiv::datenHolen(Eintrag eintrag, GeteilteZukunft<QByteArray> zukunft)
{
    try {
        auto lesen = m_quelle->lesen(m_kopf.datenVersatz + eintrag.versatz, eintrag.laenge);
        const QByteArray roh = co_await lesen;
        if (static_cast<quint64>(roh.size()) != eintrag.laenge)
            pmFehler(QStringLiteral("Kachel abgeschnitten"));
        QByteArray inhalt = entpacken(roh, m_kopf.kacheln);
        const auto kosten = static_cast<qsizetype>(std::max<qsizetype>(1, inhalt.size()));
        m_kacheln.insert(eintrag.versatz, new QByteArray(inhalt), kosten);
        m_datenLaeuft.remove(eintrag.versatz);
        zukunft.beenden(std::move(inhalt));
    } catch (...) {
        m_datenLaeuft.remove(eintrag.versatz);
        zukunft.scheitern(std::current_exception());
    }
}

QCoro::Task<std::optional<QByteArray>> PmtilesArchiv::kachel(int z, quint32 x, quint32 y)
{
    const quint64 id = kachelId(z, x, y);
    // None: the root.
    Blatt verzeichnis;
    for (int tiefe = 0; tiefe <= tiefsteBlattebene; ++tiefe) {
        const std::optional<Eintrag> e = suchen(verzeichnis ? *verzeichnis : m_wurzel, id);
        if (!e)
            co_return std::nullopt;
        if (e->lauf > 0) {
            auto daten = datenLesen(*e);
            QByteArray inhalt = co_await daten;
            co_return inhalt;
        }
        auto blattLesen = blatt(*e);
        // A named result: GCC 12 may destroy an awaited temporary twice.
        Blatt naechstes = co_await blattLesen;
        verzeichnis = std::move(naechstes);
    }
    pmFehler(QStringLiteral("Blattverzeichnisse zu tief verschachtelt"));
}

} // namespace norvana
