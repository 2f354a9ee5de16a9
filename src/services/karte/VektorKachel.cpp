#include "services/karte/VektorKachel.h"

#include "utils/FormatFehler.h"

#include <QDebug>
#include <numeric>
#include <protozero/pbf_reader.hpp>

namespace norvana {

namespace {

using protozero::pbf_wire_type;

// Field numbers of the vector tile definition.
namespace mvtFeld {
constexpr protozero::pbf_tag_type kachelEbenen = 3;
constexpr protozero::pbf_tag_type ebeneFassung = 15;
constexpr protozero::pbf_tag_type ebeneName = 1;
constexpr protozero::pbf_tag_type ebeneMerkmale = 2;
constexpr protozero::pbf_tag_type ebeneSchluessel = 3;
constexpr protozero::pbf_tag_type ebeneWerte = 4;
constexpr protozero::pbf_tag_type ebeneAusdehnung = 5;
constexpr protozero::pbf_tag_type merkmalTags = 2;
constexpr protozero::pbf_tag_type merkmalArt = 3;
constexpr protozero::pbf_tag_type merkmalGeometrie = 4;
} // namespace mvtFeld

[[noreturn]] void mvtFehler(const QString& text)
{
    throw FormatFehler(QStringLiteral("Vektorkachel: ") + text);
}

void mvtArtPruefen(const protozero::pbf_reader& r, pbf_wire_type art)
{
    if (r.wire_type() != art)
        mvtFehler(QStringLiteral("Feld %1 mit falscher Art").arg(r.tag()));
}

KachelWert mvtWertLesen(protozero::pbf_reader r)
{
    KachelWert wert;
    while (r.next()) {
        switch (r.tag()) {
        case 1:
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            {
                const auto v = r.get_view();
                wert = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
            }
            break;
        case 2:
            mvtArtPruefen(r, pbf_wire_type::fixed32);
            wert = static_cast<double>(r.get_float());
            break;
        case 3:
            mvtArtPruefen(r, pbf_wire_type::fixed64);
            wert = r.get_double();
            break;
        case 4:
            mvtArtPruefen(r, pbf_wire_type::varint);
            wert = static_cast<qint64>(r.get_int64());
            break;
        case 5: {
            mvtArtPruefen(r, pbf_wire_type::varint);
            const quint64 u = r.get_uint64();
            if (u <= static_cast<quint64>(std::numeric_limits<qint64>::max()))
                wert = static_cast<qint64>(u);
            else
                wert = static_cast<double>(u);
            break;
        }
        case 6:
            mvtArtPruefen(r, pbf_wire_type::varint);
            wert = static_cast<qint64>(r.get_sint64());
            break;
        case 7:
            mvtArtPruefen(r, pbf_wire_type::varint);
            wert = r.get_bool();
            break;
        default:
            r.skip();
        }
    }
    return wert;
}

qint32 zickzack(quint32 w)
{
    return static_cast<qint32>((w >> 1) ^ (~(w & 1) + 1));
}

// MoveTo 1, LineTo 2, ClosePath 7; each command word holds its repeat count above three bits.
void geometrieLesen(KachelMerkmal& m, const std::vector<quint32>& befehle)
{
    qint64 x = 0;
    qint64 y = 0;
    std::size_t i = 0;
    while (i < befehle.size()) {
        const quint32 wort = befehle[i++];
        const quint32 befehl = wort & 7;
        const quint32 anzahl = wort >> 3;
        if (befehl == 7) {
            if (m.art == KachelGeometrie::flaeche)
                m.pfad.closeSubpath();
            continue;
        }
        if (befehl != 1 && befehl != 2)
            mvtFehler(QStringLiteral("unbekannter Geometriebefehl %1").arg(befehl));
        if (static_cast<std::size_t>(anzahl) * 2 > befehle.size() - i)
            mvtFehler(QStringLiteral("Geometrie endet zu frueh"));
        for (quint32 k = 0; k < anzahl; ++k) {
            x += zickzack(befehle[i++]);
            y += zickzack(befehle[i++]);
            const QPointF p(static_cast<double>(x), static_cast<double>(y));
            if (m.art == KachelGeometrie::punkt)
                m.punkte.append(p);
            else if (befehl == 1)
                m.pfad.moveTo(p);
            else
                m.pfad.lineTo(p);
        }
    }
}

// What is left of one tile's limits while it is read.
struct KachelBudget
{
    int merkmale = kachelHoechstMerkmale;
    qsizetype punkte = kachelHoechstPunkte;
    int ausgelassen = 0;
};

struct RohMerkmal
{
    bool ausgelassen = false;
    KachelMerkmal merkmal;
    std::vector<quint32> tags;
};

RohMerkmal merkmalLesen(protozero::pbf_reader r, KachelBudget& budget)
{
    RohMerkmal roh;
    std::vector<quint32> geometrie;
    while (r.next()) {
        switch (r.tag()) {
        case mvtFeld::merkmalTags: {
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            const auto bereich = r.get_packed_uint32();
            roh.tags.assign(bereich.begin(), bereich.end());
            break;
        }
        case mvtFeld::merkmalArt: {
            mvtArtPruefen(r, pbf_wire_type::varint);
            const quint32 art = r.get_uint32();
            roh.merkmal.art = art <= 3 ? static_cast<KachelGeometrie>(art) : KachelGeometrie::unbekannt;
            break;
        }
        case mvtFeld::merkmalGeometrie: {
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            const auto bereich = r.get_packed_uint32();
            geometrie.assign(bereich.begin(), bereich.end());
            break;
        }
        default:
            r.skip();
        }
    }
    if (roh.merkmal.art == KachelGeometrie::unbekannt)
        return roh;
    // Every point takes two numbers: an upper bound that costs nothing to know.
    const auto punkte = static_cast<qsizetype>(geometrie.size() / 2);
    if (budget.merkmale <= 0 || punkte > budget.punkte) {
        roh.ausgelassen = true;
        ++budget.ausgelassen;
        return roh;
    }
    --budget.merkmale;
    budget.punkte -= punkte;
    geometrieLesen(roh.merkmal, geometrie);
    return roh;
}

KachelEbene ebeneLesen(protozero::pbf_reader r, KachelBudget& budget)
{
    KachelEbene ebene;
    QList<QString> schluessel;
    QList<KachelWert> werte;
    QList<RohMerkmal> merkmale;
    while (r.next()) {
        switch (r.tag()) {
        case mvtFeld::ebeneName: {
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            const auto v = r.get_view();
            ebene.name = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
            break;
        }
        case mvtFeld::ebeneMerkmale:
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            merkmale.append(merkmalLesen(r.get_message(), budget));
            break;
        case mvtFeld::ebeneSchluessel: {
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            const auto v = r.get_view();
            schluessel.append(QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())));
            break;
        }
        case mvtFeld::ebeneWerte:
            mvtArtPruefen(r, pbf_wire_type::length_delimited);
            werte.append(mvtWertLesen(r.get_message()));
            break;
        case mvtFeld::ebeneAusdehnung:
            mvtArtPruefen(r, pbf_wire_type::varint);
            ebene.ausdehnung = static_cast<int>(std::min<quint32>(r.get_uint32(), 1u << 20));
            break;
        case mvtFeld::ebeneFassung:
            mvtArtPruefen(r, pbf_wire_type::varint);
            r.skip();
            break;
        default:
            r.skip();
        }
    }
    if (ebene.ausdehnung <= 0)
        mvtFehler(QStringLiteral("Ebene ohne Ausdehnung"));
    ebene.merkmale.reserve(merkmale.size());
    for (RohMerkmal& roh : merkmale) {
        if (roh.tags.size() % 2 != 0)
            mvtFehler(QStringLiteral("ungerade Zahl von Tags"));
        for (std::size_t i = 0; i < roh.tags.size(); i += 2) {
            const quint32 k = roh.tags[i];
            const quint32 v = roh.tags[i + 1];
            if (k >= static_cast<quint32>(schluessel.size()) || v >= static_cast<quint32>(werte.size()))
                mvtFehler(QStringLiteral("Tag zeigt ausserhalb der Ebene"));
            roh.merkmal.werte.insert(schluessel[k], werte[v]);
        }
        if (!roh.ausgelassen)
            ebene.merkmale.append(std::move(roh.merkmal));
    }
    return ebene;
}

// A layer's name, read without its features.
QString ebenenName(protozero::data_view ebene)
{
    protozero::pbf_reader r(ebene);
    while (r.next()) {
        if (r.tag() == mvtFeld::ebeneName && r.wire_type() == pbf_wire_type::length_delimited) {
            const auto v = r.get_view();
            return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
        }
        r.skip();
    }
    return {};
}

// Which layers the limit serves first: the roads, then whatever else the tile has, and the
// layers of many small shapes that a map still reads well without (points of interest too) last.
int ebenenRang(const QString& name)
{
    static const QStringList strassen{QStringLiteral("roads"), QStringLiteral("transportation")};
    static const QStringList masse{QStringLiteral("buildings"), QStringLiteral("building"), QStringLiteral("landuse"),
                                   QStringLiteral("landcover"), QStringLiteral("natural"),  QStringLiteral("pois"),
                                   QStringLiteral("poi")};
    if (strassen.contains(name))
        return 0;
    return masse.contains(name) ? 2 : 1;
}

} // namespace

const KachelEbene* VektorKachel::ebene(const QString& name) const
{
    for (const KachelEbene& e : ebenen)
        if (e.name == name)
            return &e;
    return nullptr;
}

VektorKachel VektorKachel::lesen(QByteArrayView daten)
{
    VektorKachel kachel;
    KachelBudget budget;
    try {
        std::vector<protozero::data_view> ebenen;
        protozero::pbf_reader r(daten.data(), static_cast<std::size_t>(daten.size()));
        while (r.next()) {
            if (r.tag() == mvtFeld::kachelEbenen) {
                mvtArtPruefen(r, pbf_wire_type::length_delimited);
                ebenen.push_back(r.get_view());
            } else {
                r.skip();
            }
        }
        // The limit is spent on what the member needs first (roads, then labels and water), whatever order
        // the layers stand in; the bulk layers get what is left. The drawing order stays the file's.
        std::vector<int> rang(ebenen.size());
        for (std::size_t i = 0; i < ebenen.size(); ++i)
            rang[i] = ebenenRang(ebenenName(ebenen[i]));
        std::vector<std::size_t> folge(ebenen.size());
        std::iota(folge.begin(), folge.end(), std::size_t(0));
        std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) { return rang[a] < rang[b]; });
        std::vector<KachelEbene> gelesen(ebenen.size());
        for (std::size_t i : folge)
            gelesen[i] = ebeneLesen(protozero::pbf_reader(ebenen[i]), budget);
        kachel.ebenen.reserve(qsizetype(gelesen.size()));
        for (KachelEbene& e : gelesen)
            kachel.ebenen.append(std::move(e));
    } catch (const protozero::exception& e) {
        mvtFehler(QString::fromUtf8(e.what()));
    }
    kachel.punkte = kachelHoechstPunkte - budget.punkte;
    if (budget.ausgelassen > 0)
        qDebug().noquote()
            << QStringLiteral("[Karte] Kachel zu aufwendig: %1 Merkmale ausgelassen").arg(budget.ausgelassen);
    return kachel;
}

} // namespace norvana
