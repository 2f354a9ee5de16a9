#include "KartenSchreiber.h"

#include "services/karte/KarteHilfen.h"
#include "services/karte/KartenStil.h"
#include "utils/Json.h"
#include "utils/karte/Mercator.h"

#include <QFile>

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <protozero/pbf_writer.hpp>
#include <zlib.h>

namespace norvana::test {

namespace {

quint32 schreibZickzack(qint32 n)
{
    return (static_cast<quint32>(n) << 1) ^ static_cast<quint32>(n >> 31);
}

quint32 befehlsWort(quint32 befehl, quint32 anzahl)
{
    return (befehl & 7) | (anzahl << 3);
}

void schreibVarint(QByteArray& aus, quint64 wert)
{
    while (wert >= 0x80) {
        aus.append(static_cast<char>((wert & 0x7f) | 0x80));
        wert >>= 7;
    }
    aus.append(static_cast<char>(wert));
}

void schreibU64(QByteArray& aus, qsizetype pos, quint64 wert)
{
    qToLittleEndian<quint64>(wert, aus.data() + pos);
}

void schreibI32(QByteArray& aus, qsizetype pos, qint32 wert)
{
    qToLittleEndian<qint32>(wert, aus.data() + pos);
}

} // namespace

void MvtSchreiber::ebene(const QString& name, const QList<Merkmal>& merkmale, int ausdehnung)
{
    QList<QString> schluessel;
    QList<QVariant> werte;
    std::string ebene;
    protozero::pbf_writer e(ebene);
    e.add_uint32(15, 2);
    e.add_string(1, name.toStdString());
    for (const Merkmal& m : merkmale) {
        std::vector<quint32> tags;
        for (const auto& [k, v] : m.werte) {
            qsizetype ki = schluessel.indexOf(k);
            if (ki < 0) {
                ki = schluessel.size();
                schluessel.append(k);
            }
            qsizetype vi = werte.indexOf(v);
            if (vi < 0) {
                vi = werte.size();
                werte.append(v);
            }
            tags.push_back(static_cast<quint32>(ki));
            tags.push_back(static_cast<quint32>(vi));
        }
        std::vector<quint32> geo;
        qint32 x = 0;
        qint32 y = 0;
        auto punkt = [&](QPoint p) {
            geo.push_back(schreibZickzack(p.x() - x));
            geo.push_back(schreibZickzack(p.y() - y));
            x = p.x();
            y = p.y();
        };
        for (const QList<QPoint>& teil : m.teile) {
            if (teil.isEmpty())
                continue;
            if (m.art == KachelGeometrie::punkt) {
                geo.push_back(befehlsWort(1, static_cast<quint32>(teil.size())));
                for (QPoint p : teil)
                    punkt(p);
                continue;
            }
            geo.push_back(befehlsWort(1, 1));
            punkt(teil.first());
            geo.push_back(befehlsWort(2, static_cast<quint32>(teil.size() - 1)));
            for (qsizetype i = 1; i < teil.size(); ++i)
                punkt(teil[i]);
            if (m.art == KachelGeometrie::flaeche)
                geo.push_back(befehlsWort(7, 1));
        }
        std::string merkmal;
        protozero::pbf_writer f(merkmal);
        f.add_packed_uint32(2, tags.begin(), tags.end());
        f.add_uint32(3, static_cast<quint32>(m.art));
        f.add_packed_uint32(4, geo.begin(), geo.end());
        e.add_message(2, merkmal);
    }
    for (const QString& k : schluessel)
        e.add_string(3, k.toStdString());
    for (const QVariant& v : werte) {
        std::string wert;
        protozero::pbf_writer w(wert);
        switch (v.typeId()) {
        case QMetaType::Bool:
            w.add_bool(7, v.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            w.add_sint64(6, v.toLongLong());
            break;
        case QMetaType::Double:
            w.add_double(3, v.toDouble());
            break;
        case QMetaType::Float:
            w.add_float(2, v.toFloat());
            break;
        default:
            w.add_string(1, v.toString().toStdString());
        }
        e.add_message(4, wert);
    }
    e.add_uint32(5, static_cast<quint32>(ausdehnung));
    std::string kachel;
    protozero::pbf_writer t(kachel);
    t.add_message(3, ebene);
    m_bytes.append(kachel.data(), static_cast<qsizetype>(kachel.size()));
}

void PmtilesSchreiber::kachel(int z, quint32 x, quint32 y, const QByteArray& roh)
{
    m_kacheln.append({pmtiles::kachelId(z, x, y), roh});
}

QByteArray PmtilesSchreiber::packen(const QByteArray& roh, pmtiles::Kompression art)
{
    if (art != pmtiles::Kompression::gzip)
        return roh;
    z_stream strom{};
    // 15 + 16: a gzip stream, as the format's writers make it.
    deflateInit2(&strom, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray aus(static_cast<qsizetype>(deflateBound(&strom, static_cast<uLong>(roh.size()))) + 32,
                   Qt::Uninitialized);
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(roh.data()));
    strom.avail_in = static_cast<uInt>(roh.size());
    strom.next_out = reinterpret_cast<Bytef*>(aus.data());
    strom.avail_out = static_cast<uInt>(aus.size());
    deflate(&strom, Z_FINISH);
    aus.resize(static_cast<qsizetype>(strom.total_out));
    deflateEnd(&strom);
    return aus;
}

QByteArray PmtilesSchreiber::verzeichnis(const QList<pmtiles::Eintrag>& eintraege)
{
    QByteArray aus;
    schreibVarint(aus, static_cast<quint64>(eintraege.size()));
    quint64 letzte = 0;
    for (const auto& e : eintraege) {
        schreibVarint(aus, e.kachelId - letzte);
        letzte = e.kachelId;
    }
    for (const auto& e : eintraege)
        schreibVarint(aus, e.lauf);
    for (const auto& e : eintraege)
        schreibVarint(aus, e.laenge);
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const auto& e = eintraege[i];
        if (i > 0 && e.versatz == eintraege[i - 1].versatz + eintraege[i - 1].laenge)
            schreibVarint(aus, 0);
        else
            schreibVarint(aus, e.versatz + 1);
    }
    return aus;
}

QByteArray PmtilesSchreiber::archiv() const
{
    auto sortiert = m_kacheln;
    std::sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray daten;
    QList<pmtiles::Eintrag> eintraege;
    QByteArray letzteBytes;
    int minZ = 99;
    int maxZ = 0;
    for (const auto& [id, roh] : sortiert) {
        const auto zxy = pmtiles::zxyAusId(id);
        minZ = std::min(minZ, zxy.z);
        maxZ = std::max(maxZ, zxy.z);
        const QByteArray gepackt = packen(roh, kacheln);
        if (!eintraege.isEmpty() && gepackt == letzteBytes && eintraege.last().kachelId + eintraege.last().lauf == id) {
            ++eintraege.last().lauf;
            continue;
        }
        eintraege.append({id, static_cast<quint64>(daten.size()), static_cast<quint32>(gepackt.size()), 1});
        daten.append(gepackt);
        letzteBytes = gepackt;
    }
    QByteArray wurzel;
    QByteArray blaetter;
    if (blattEintraege > 0 && eintraege.size() > blattEintraege) {
        QList<pmtiles::Eintrag> wurzelEintraege;
        for (qsizetype i = 0; i < eintraege.size(); i += blattEintraege) {
            const QByteArray blatt = packen(verzeichnis(eintraege.mid(i, blattEintraege)), verzeichnisse);
            wurzelEintraege.append(
                {eintraege[i].kachelId, static_cast<quint64>(blaetter.size()), static_cast<quint32>(blatt.size()), 0});
            blaetter.append(blatt);
        }
        wurzel = packen(verzeichnis(wurzelEintraege), verzeichnisse);
    } else {
        wurzel = packen(verzeichnis(eintraege), verzeichnisse);
    }
    const QByteArray meta = packen(R"({"name":"Testkarte","attribution":"© OpenStreetMap"})", verzeichnisse);
    QByteArray kopf(pmtiles::kopfLaenge, '\0');
    std::copy_n("PMTiles", 7, kopf.data());
    kopf[7] = 3;
    quint64 pos = pmtiles::kopfLaenge;
    auto abschnitt = [&](qsizetype feld, const QByteArray& inhalt) {
        schreibU64(kopf, feld, pos);
        schreibU64(kopf, feld + 8, static_cast<quint64>(inhalt.size()));
        pos += static_cast<quint64>(inhalt.size());
    };
    abschnitt(8, wurzel);
    abschnitt(24, meta);
    abschnitt(40, blaetter);
    abschnitt(56, daten);
    quint64 adressiert = 0;
    for (const auto& e : eintraege)
        adressiert += e.lauf;
    schreibU64(kopf, 72, adressiert);
    schreibU64(kopf, 80, static_cast<quint64>(eintraege.size()));
    schreibU64(kopf, 88, static_cast<quint64>(eintraege.size()));
    kopf[96] = 1;
    kopf[97] = static_cast<char>(verzeichnisse);
    kopf[98] = static_cast<char>(kacheln);
    kopf[99] = static_cast<char>(art);
    kopf[100] = static_cast<char>(minZ == 99 ? 0 : minZ);
    kopf[101] = static_cast<char>(maxZ);
    schreibI32(kopf, 102, -1800000000);
    schreibI32(kopf, 106, -850000000);
    schreibI32(kopf, 110, 1800000000);
    schreibI32(kopf, 114, 850000000);
    kopf[118] = static_cast<char>(mitteZoom);
    schreibI32(kopf, 119, static_cast<qint32>(std::lround(mitte.lon * 1e7)));
    schreibI32(kopf, 123, static_cast<qint32>(std::lround(mitte.lat * 1e7)));
    return kopf + wurzel + meta + blaetter + daten;
}

namespace demoKarte {

namespace {

struct DemoMerkmal
{
    QString ebene;
    KachelGeometrie art;
    QList<QList<GeoPunkt>> teile;
    QList<QPair<QString, QVariant>> werte;
    int abZoom = 0;
};

// Metres east and north of the centre.
GeoPunkt demoOrt(double ost, double nord)
{
    const GeoPunkt m = mitte();
    return {m.lat + nord / 111320.0, m.lon + ost / (111320.0 * std::cos(m.lat * std::numbers::pi / 180))};
}

QList<GeoPunkt> demoRechteck(double w, double s, double o, double n)
{
    return {demoOrt(w, s), demoOrt(o, s), demoOrt(o, n), demoOrt(w, n)};
}

QList<DemoMerkmal> demoInhalt()
{
    QList<DemoMerkmal> alle;
    using G = KachelGeometrie;
    alle.append({QStringLiteral("earth"), G::flaeche, {demoRechteck(-6000, -6000, 6000, 6000)}, {}, 0});
    // The river: a band winding from west to east south of the centre.
    QList<GeoPunkt> fluss;
    QList<GeoPunkt> ufer;
    for (int ost = -6000; ost <= 6000; ost += 150) {
        const double mitteNord = -450 + 160 * std::sin(ost / 700.0);
        fluss.append(demoOrt(ost, mitteNord + 60));
        ufer.prepend(demoOrt(ost, mitteNord - 60));
    }
    alle.append(
        {QStringLiteral("water"), G::flaeche, {fluss + ufer}, {{QStringLiteral("kind"), QStringLiteral("river")}}, 0});
    QList<GeoPunkt> see;
    for (int i = 0; i < 36; ++i) {
        const double w = i * std::numbers::pi / 18;
        see.append(demoOrt(950 + 260 * std::cos(w), 750 + 180 * std::sin(w)));
    }
    alle.append({QStringLiteral("water"), G::flaeche, {see}, {{QStringLiteral("kind"), QStringLiteral("lake")}}, 0});
    alle.append({QStringLiteral("landuse"),
                 G::flaeche,
                 {demoRechteck(-1000, 250, -300, 850)},
                 {{QStringLiteral("kind"), QStringLiteral("park")}},
                 0});
    alle.append({QStringLiteral("landuse"),
                 G::flaeche,
                 {demoRechteck(-1500, 150, 1500, 1500)},
                 {{QStringLiteral("kind"), QStringLiteral("residential")}},
                 10});
    // Streets: a cross of two main roads and a grid of side streets, paths through the park.
    alle.append(
        {QStringLiteral("roads"),
         G::linie,
         {{demoOrt(-5000, 0), demoOrt(5000, 0)}},
         {{QStringLiteral("kind"), QStringLiteral("major")}, {QStringLiteral("name"), QStringLiteral("Hauptstraße")}},
         0});
    alle.append(
        {QStringLiteral("roads"),
         G::linie,
         {{demoOrt(0, -5000), demoOrt(0, 5000)}},
         {{QStringLiteral("kind"), QStringLiteral("major")}, {QStringLiteral("name"), QStringLiteral("Brückenallee")}},
         0});
    for (int i = -6; i <= 6; ++i) {
        if (i == 0)
            continue;
        alle.append({QStringLiteral("roads"),
                     G::linie,
                     {{demoOrt(i * 250, 0), demoOrt(i * 250, 1500)}},
                     {{QStringLiteral("kind"), QStringLiteral("minor")}},
                     11});
        if (i > 0)
            alle.append({QStringLiteral("roads"),
                         G::linie,
                         {{demoOrt(-1500, i * 250), demoOrt(1500, i * 250)}},
                         {{QStringLiteral("kind"), QStringLiteral("minor")}},
                         11});
        alle.append({QStringLiteral("roads"),
                     G::linie,
                     {{demoOrt(i * 250, -800), demoOrt(i * 250, -1500)}},
                     {{QStringLiteral("kind"), QStringLiteral("minor")}},
                     11});
    }
    alle.append({QStringLiteral("roads"),
                 G::linie,
                 {{demoOrt(-1000, 250), demoOrt(-300, 850)}, {demoOrt(-1000, 850), demoOrt(-300, 250)}},
                 {{QStringLiteral("kind"), QStringLiteral("path")}},
                 13});
    // Houses along the side streets north of the main road.
    for (int bx = -6; bx < 6; ++bx) {
        for (int by = 0; by < 6; ++by) {
            const double w = bx * 250.0;
            const double s = by * 250.0;
            // None in the park or the lake.
            if ((w >= -1000 && w < -250 && s >= 250 && s < 850) || (w >= 500 && w < 1250 && s >= 500 && s < 1000))
                continue;
            for (int k = 0; k < 4; ++k) {
                const double hw = w + 30 + (k % 2) * 110;
                const double hs = s + 30 + (k / 2) * 110;
                alle.append(
                    {QStringLiteral("buildings"), G::flaeche, {demoRechteck(hw, hs, hw + 80, hs + 70)}, {}, 13});
            }
        }
    }
    const QList<QPair<QString, GeoPunkt>> orte{{QStringLiteral("Altstadt"), demoOrt(420, 320)},
                                               {QStringLiteral("Seeviertel"), demoOrt(950, 1050)},
                                               {QStringLiteral("Am Fluss"), demoOrt(-1300, -900)},
                                               {QStringLiteral("Stadtpark"), demoOrt(-650, 550)}};
    for (const auto& [name, ort] : orte)
        alle.append({QStringLiteral("places"),
                     G::punkt,
                     {{ort}},
                     {{QStringLiteral("name"), name}},
                     name == QLatin1String("Altstadt") ? 8 : 13});
    return alle;
}

} // namespace

GeoPunkt mitte()
{
    return {52.52, 13.405};
}

QByteArray archiv()
{
    const QList<DemoMerkmal> inhalt = demoInhalt();
    constexpr int hoechsterZoom = 15;
    constexpr int ausdehnung = 4096;
    PmtilesSchreiber schreiber;
    schreiber.blattEintraege = 48;
    schreiber.mitte = mitte();
    schreiber.mitteZoom = 14;
    const QPointF w0 = mercator::welt(demoOrt(-2500, -2500));
    const QPointF w1 = mercator::welt(demoOrt(2500, 2500));
    for (int z = 0; z <= hoechsterZoom; ++z) {
        const double n = std::exp2(z);
        const auto x0 = static_cast<quint32>(std::floor(w0.x() * n));
        const auto x1 = static_cast<quint32>(std::floor(w1.x() * n));
        const auto y0 = static_cast<quint32>(std::floor(w1.y() * n));
        const auto y1 = static_cast<quint32>(std::floor(w0.y() * n));
        for (quint32 x = x0; x <= x1; ++x) {
            for (quint32 y = y0; y <= y1; ++y) {
                const QRectF kachelWelt(x / n, y / n, 1 / n, 1 / n);
                QMap<QString, QList<MvtSchreiber::Merkmal>> ebenen;
                for (const DemoMerkmal& m : inhalt) {
                    if (z < m.abZoom)
                        continue;
                    MvtSchreiber::Merkmal mm{m.art, {}, m.werte};
                    QRectF umriss;
                    for (const auto& teil : m.teile) {
                        QList<QPoint> punkte;
                        for (const GeoPunkt& g : teil) {
                            const QPointF wp = mercator::welt(g);
                            umriss = umriss.isNull() ? QRectF(wp, QSizeF(1e-12, 1e-12))
                                                     : umriss.united(QRectF(wp, QSizeF(1e-12, 1e-12)));
                            punkte.append(QPoint(int(std::lround((wp.x() * n - x) * ausdehnung)),
                                                 int(std::lround((wp.y() * n - y) * ausdehnung))));
                        }
                        mm.teile.append(punkte);
                    }
                    const double rand = 0.05 / n;
                    if (!umriss.intersects(kachelWelt.adjusted(-rand, -rand, rand, rand)))
                        continue;
                    ebenen[m.ebene].append(mm);
                }
                MvtSchreiber kachel;
                for (auto it = ebenen.cbegin(); it != ebenen.cend(); ++it)
                    kachel.ebene(it.key(), it.value(), ausdehnung);
                schreiber.kachel(z, x, y, kachel.bytes());
            }
        }
    }
    return schreiber.archiv();
}

} // namespace demoKarte

std::shared_ptr<const KartenStil> ebenenStil(bool dunkel)
{
    karteRessourcenLaden();
    QFile datei(dunkel ? QStringLiteral(":/assets/karte/ebenen_dunkel.json")
                       : QStringLiteral(":/assets/karte/ebenen_hell.json"));
    if (!datei.open(QIODevice::ReadOnly))
        return nullptr;
    const std::optional<Json> ebenen = json::parsen(datei.readAll());
    if (!ebenen || !ebenen->is_array())
        return nullptr;
    Json dokument = Json::object();
    dokument["version"] = 8;
    dokument["sources"]["protomaps"]["type"] = "vector";
    dokument["layers"] = *ebenen;
    return std::make_shared<const KartenStil>(KartenStil::lesen(
        dokument, dunkel ? QStringLiteral("norvana-karte-dunkel") : QStringLiteral("norvana-karte-hell")));
}

TestServer::Antwort bereichsAntwort(const QByteArray& datei, const TestServer::Anfrage& anfrage)
{
    const QByteArray wunsch = anfrage.header("Range").trimmed();
    const auto groesse = static_cast<qint64>(datei.size());
    const QByteArray typ = QByteArrayLiteral("application/octet-stream");
    if (wunsch.isEmpty()) {
        TestServer::Antwort ganz = TestServer::Antwort::mitTyp(200, typ, datei);
        ganz.headers.append({QByteArrayLiteral("Accept-Ranges"), QByteArrayLiteral("bytes")});
        return ganz;
    }
    static const QRegularExpression muster(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto m = muster.match(QString::fromLatin1(wunsch));
    qint64 von = -1;
    qint64 bis = -1;
    if (m.hasMatch() && !(m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        if (m.captured(1).isEmpty()) {
            von = std::max<qint64>(0, groesse - m.captured(2).toLongLong());
            bis = groesse - 1;
        } else {
            von = m.captured(1).toLongLong();
            bis = m.captured(2).isEmpty() ? groesse - 1 : std::min(groesse - 1, m.captured(2).toLongLong());
        }
    }
    if (von < 0 || von >= groesse || bis < von) {
        TestServer::Antwort falsch = TestServer::Antwort::mitTyp(416, {}, {});
        falsch.headers.append({QByteArrayLiteral("Content-Range"), "bytes */" + QByteArray::number(groesse)});
        return falsch;
    }
    TestServer::Antwort teil = TestServer::Antwort::mitTyp(206, typ, datei.mid(von, bis - von + 1));
    teil.headers.append(
        {QByteArrayLiteral("Content-Range"),
         "bytes " + QByteArray::number(von) + '-' + QByteArray::number(bis) + '/' + QByteArray::number(groesse)});
    teil.headers.append({QByteArrayLiteral("Accept-Ranges"), QByteArrayLiteral("bytes")});
    return teil;
}

} // namespace norvana::test
