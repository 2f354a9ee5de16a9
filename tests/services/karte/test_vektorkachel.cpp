#include "Bildschirmfoto.h"
#include "DebugMitschrift.h"
#include "KartenSchreiber.h"
#include "services/karte/KachelMaler.h"
#include "services/karte/KartenStil.h"
#include "services/karte/VektorKachel.h"
#include "utils/FormatFehler.h"
#include "utils/Json.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace norvana;
using G = KachelGeometrie;

namespace {

// Water over the left half, a main road across the lower quarter, a park in the upper right, a place.
QByteArray fixtureKachel()
{
    test::MvtSchreiber s;
    s.ebene(QStringLiteral("water"), {{G::flaeche,
                                       {{{0, 0}, {2048, 0}, {2048, 4096}, {0, 4096}}},
                                       {{QStringLiteral("kind"), QStringLiteral("lake")}}}});
    s.ebene(QStringLiteral("roads"), {{G::linie,
                                       {{{0, 3072}, {4096, 3072}}},
                                       {{QStringLiteral("kind"), QStringLiteral("major")},
                                        {QStringLiteral("lanes"), 2},
                                        {QStringLiteral("oneway"), true},
                                        {QStringLiteral("speed"), 50.5}}}});
    s.ebene(QStringLiteral("landuse"), {{G::flaeche,
                                         {{{2560, 256}, {3840, 256}, {3840, 1536}, {2560, 1536}}},
                                         {{QStringLiteral("kind"), QStringLiteral("park")}}},
                                        {G::flaeche,
                                         {{{2560, 1792}, {3840, 1792}, {3840, 2560}, {2560, 2560}}},
                                         {{QStringLiteral("kind"), QStringLiteral("farmland")}}}});
    s.ebene(QStringLiteral("places"),
            {{G::punkt, {{{3000, 3500}}}, {{QStringLiteral("name"), QStringLiteral("Ort")}}}});
    return s.bytes();
}

QImage malen(const KartenStil& stil, double zoom)
{
    QImage bild(256, 256, QImage::Format_ARGB32_Premultiplied);
    bild.fill(stil.hintergrund(zoom));
    QPainter p(&bild);
    auto kachel = std::make_shared<const VektorKachel>(VektorKachel::lesen(fixtureKachel()));
    kachelMaler::malen(p, {{kachel, QRectF(0, 0, 256, 256), QRectF(0, 0, 256, 256)}}, stil, zoom);
    p.end();
    return bild;
}

Json stilDokument(const Json& ebenen)
{
    Json d = Json::object();
    d["version"] = 8;
    d["sources"]["protomaps"]["type"] = "vector";
    d["layers"] = ebenen;
    return d;
}

} // namespace

class TestVektorKachel : public QObject
{
    Q_OBJECT

private slots:
    // A tile beyond the work one tile may cost keeps what fits and says once what it left out.
    void grenzen_data()
    {
        QTest::addColumn<QByteArray>("kachel");
        QTest::addColumn<int>("behalten");
        QTest::addColumn<int>("meldungen");
        {
            test::MvtSchreiber s;
            QList<QPoint> linie;
            for (int i = 0; i < 100000; ++i)
                linie.append(QPoint(i % 4096, (i / 4096) * 100 + (i % 2)));
            s.ebene(QStringLiteral("roads"),
                    {{G::linie, {linie}, {{QStringLiteral("kind"), QStringLiteral("major")}}},
                     {G::linie, {{{0, 10}, {4096, 10}}}, {{QStringLiteral("kind"), QStringLiteral("minor")}}}});
            QTest::newRow("a line of 100,000 points") << s.bytes() << 1 << 1;
        }
        {
            QList<test::MvtSchreiber::Merkmal> haeuser;
            for (int i = 0; i < kachelHoechstMerkmale + 500; ++i)
                haeuser.append({G::flaeche, {{{i % 4000, 0}, {i % 4000 + 4, 0}, {i % 4000 + 4, 4}}}, {}});
            test::MvtSchreiber s;
            s.ebene(QStringLiteral("buildings"), haeuser.mid(0, 500));
            s.ebene(QStringLiteral("more"), haeuser.mid(500));
            QTest::newRow("too many features") << s.bytes() << kachelHoechstMerkmale << 1;
        }
        {
            QList<test::MvtSchreiber::Merkmal> haeuser;
            for (int i = 0; i < 2000; ++i)
                haeuser.append({G::flaeche, {{{i % 4000, 0}, {i % 4000 + 4, 0}, {i % 4000 + 4, 4}}}, {}});
            test::MvtSchreiber s;
            s.ebene(QStringLiteral("buildings"), haeuser);
            QTest::newRow("within the limits") << s.bytes() << 2000 << 0;
        }
    }
    void grenzen()
    {
        QFETCH(QByteArray, kachel);
        QFETCH(int, behalten);
        QFETCH(int, meldungen);
        test::DebugMitschrift mitschrift;
        const VektorKachel k = VektorKachel::lesen(kachel);
        qsizetype merkmale = 0;
        qsizetype punkte = 0;
        for (const KachelEbene& e : k.ebenen) {
            merkmale += e.merkmale.size();
            for (const KachelMerkmal& m : e.merkmale)
                punkte += m.punkte.size() + m.pfad.elementCount();
        }
        QCOMPARE(merkmale, qsizetype(behalten));
        QVERIFY(punkte <= kachelHoechstPunkte);
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte]")).size(), meldungen);
    }

    // A tile of 20,000 buildings, points of interest or other shapes before its road: the limit
    // goes to the road first, the rest get what is left, and the layers still draw in the file's order.
    void dichteKachelBehaeltStrasse_data()
    {
        QTest::addColumn<QString>("ebene");
        QTest::addColumn<int>("art");
        QTest::newRow("buildings") << "buildings" << int(G::flaeche);
        QTest::newRow("points of interest") << "pois" << int(G::punkt);
        QTest::newRow("a layer of its own") << "boundaries" << int(G::linie);
    }
    void dichteKachelBehaeltStrasse()
    {
        QFETCH(QString, ebene);
        QFETCH(int, art);
        QList<test::MvtSchreiber::Merkmal> haeuser;
        for (int i = 0; i < 20000; ++i) {
            const int x = (i % 1000) * 4;
            const int y = (i / 1000) * 40;
            if (G(art) == G::punkt)
                haeuser.append({G::punkt, {{{x, y}}}, {}});
            else
                haeuser.append({G(art), {{{x, y}, {x + 3, y}, {x + 3, y + 3}}}, {}});
        }
        test::MvtSchreiber s;
        s.ebene(ebene, haeuser);
        s.ebene(QStringLiteral("roads"),
                {{G::linie, {{{0, 3072}, {4096, 3072}}}, {{QStringLiteral("kind"), QStringLiteral("major")}}}});
        test::DebugMitschrift mitschrift;
        auto kachel = std::make_shared<const VektorKachel>(VektorKachel::lesen(s.bytes()));
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] Kachel zu aufwendig")).size(), 1);
        QCOMPARE(kachel->ebenen.size(), 2);
        QCOMPARE(kachel->ebenen[0].name, ebene);
        QCOMPARE(kachel->ebenen[1].name, QStringLiteral("roads"));
        QCOMPARE(kachel->ebenen[1].merkmale.size(), 1);
        QVERIFY(kachel->ebenen[0].merkmale.size() > 10000);
        QVERIFY(kachel->punkte <= kachelHoechstPunkte);

        const auto stil = test::ebenenStil(false);
        QVERIFY(stil);
        QImage bild(256, 256, QImage::Format_ARGB32_Premultiplied);
        bild.fill(stil->hintergrund(14));
        QPainter p(&bild);
        kachelMaler::malen(p, {{kachel, QRectF(0, 0, 256, 256), QRectF(0, 0, 256, 256)}}, *stil, 14);
        p.end();
        bild.save(test::bildPfad(QStringLiteral("karte_kachel_dicht_%1.png").arg(ebene)));
        QCOMPARE(bild.pixelColor(200, 192).rgba(), QColor("#fcd589").rgba());
    }

    void dekodieren()
    {
        const VektorKachel k = VektorKachel::lesen(fixtureKachel());
        QCOMPARE(k.ebenen.size(), 4);
        const KachelEbene* strassen = k.ebene(QStringLiteral("roads"));
        QVERIFY(strassen);
        QCOMPARE(strassen->ausdehnung, 4096);
        QCOMPARE(strassen->merkmale.size(), 1);
        const KachelMerkmal& m = strassen->merkmale.first();
        QCOMPARE(m.art, G::linie);
        QCOMPARE(m.werte.value(QStringLiteral("kind")), KachelWert(QStringLiteral("major")));
        QCOMPARE(m.werte.value(QStringLiteral("lanes")), KachelWert(qint64(2)));
        QCOMPARE(m.werte.value(QStringLiteral("oneway")), KachelWert(true));
        QCOMPARE(m.werte.value(QStringLiteral("speed")), KachelWert(50.5));
        QCOMPARE(m.pfad.elementCount(), 2);
        QCOMPARE(QPointF(m.pfad.elementAt(1)), QPointF(4096, 3072));
        const KachelMerkmal& wasser = k.ebene(QStringLiteral("water"))->merkmale.first();
        QCOMPARE(wasser.art, G::flaeche);
        QVERIFY(wasser.pfad.contains(QPointF(1000, 1000)));
        QVERIFY(!wasser.pfad.contains(QPointF(3000, 1000)));
        const KachelMerkmal& ort = k.ebene(QStringLiteral("places"))->merkmale.first();
        QCOMPARE(ort.punkte, QList<QPointF>{QPointF(3000, 3500)});
    }

    void kaputt_data()
    {
        QTest::addColumn<QByteArray>("daten");
        const QByteArray gut = fixtureKachel();
        QTest::newRow("cut") << gut.left(gut.size() / 2);
        QTest::newRow("wrong wire type") << QByteArray::fromHex("1d00000000");
        // A feature whose tag points past the layer's keys.
        QTest::newRow("tag out of range") << QByteArray::fromHex("1a08120612020a001801");
    }
    void kaputt()
    {
        QFETCH(QByteArray, daten);
        QVERIFY_THROWS_EXCEPTION(FormatFehler, VektorKachel::lesen(daten));
    }

    // The fixture's area and line in the list's fill and line colours, at known pixels.
    void malenInStilfarben_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QColor>("wasser");
        QTest::addColumn<QColor>("strasse");
        QTest::addColumn<QColor>("park");
        QTest::addColumn<QColor>("grund");
        QTest::newRow("light") << false << QColor("#9ecae8") << QColor("#fcd589") << QColor("#c8e6c0")
                               << QColor("#f2efe9");
        QTest::newRow("dark") << true << QColor("#16324a") << QColor("#6b5a35") << QColor("#213326")
                              << QColor("#1c1f24");
    }
    void malenInStilfarben()
    {
        QFETCH(bool, dunkel);
        QFETCH(QColor, wasser);
        QFETCH(QColor, strasse);
        QFETCH(QColor, park);
        QFETCH(QColor, grund);
        const auto stil = test::ebenenStil(dunkel);
        QVERIFY(stil);
        QVERIFY2(stil->uebersprungen().isEmpty(), qPrintable(stil->uebersprungen().join(';')));
        const QImage bild = malen(*stil, 14);
        QCOMPARE(bild.pixelColor(64, 64).rgba(), QColor(wasser).toRgb().rgba());
        QCOMPARE(bild.pixelColor(64, 200).rgba(), QColor(wasser).toRgb().rgba());
        QCOMPARE(bild.pixelColor(200, 192).rgba(), QColor(strasse).toRgb().rgba());
        QCOMPARE(bild.pixelColor(200, 50).rgba(), QColor(park).toRgb().rgba());
        // Farmland matches no filter of the list; the background shows.
        QCOMPARE(bild.pixelColor(200, 135).rgba(), QColor(grund).toRgb().rgba());
        QCOMPARE(bild.pixelColor(230, 245).rgba(), QColor(grund).toRgb().rgba());
        bild.save(test::bildPfad(dunkel ? QStringLiteral("karte_kachel_dunkel.png")
                                        : QStringLiteral("karte_kachel_hell.png")));
    }

    // A layer of an unknown type is skipped, the others still draw.
    void unbekannteArtUebersprungen()
    {
        Json ebenen = Json::array();
        ebenen.push_back({{"id", "grund"}, {"type", "background"}, {"paint", {{"background-color", "#ffffff"}}}});
        ebenen.push_back({{"id", "wasser"},
                          {"type", "fill"},
                          {"source-layer", "water"},
                          {"paint", {{"fill-color", "rgb(0, 0, 255)"}, {"fill-unbekannt", 3}}}});
        ebenen.push_back({{"id", "hitze"},
                          {"type", "heatmap"},
                          {"source-layer", "water"},
                          {"paint", {{"heatmap-color", "#ff0000"}}}});
        ebenen.push_back({{"id", "kreise"}, {"type", "circle"}, {"source-layer", "roads"}});
        ebenen.push_back({{"id", "strasse"},
                          {"type", "line"},
                          {"source-layer", "roads"},
                          {"paint", {{"line-color", "hsl(120, 100%, 25%)"}, {"line-width", 6}}}});
        const KartenStil stil = KartenStil::lesen(stilDokument(ebenen), QStringLiteral("probe"));
        QCOMPARE(stil.ebenen().size(), 3);
        QCOMPARE(stil.uebersprungen().size(), 2);
        QVERIFY(stil.uebersprungen().first().startsWith(QLatin1String("hitze")));
        const QImage bild = malen(stil, 10);
        QCOMPARE(bild.pixelColor(64, 64).rgba(), QColor(QColor(0, 0, 255)).toRgb().rgba());
        QCOMPARE(bild.pixelColor(200, 192).rgba(), QColor(QColor::fromHslF(1.0f / 3, 1, 0.25f)).toRgb().rgba());
        QCOMPARE(bild.pixelColor(200, 50).rgba(), QColor(QColor(Qt::white)).toRgb().rgba());
    }

    void zoomFunktionen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("erwartet");
        const QByteArray linear = R"(["interpolate", ["linear"], ["zoom"], 10, 1, 14, 5])";
        QTest::newRow("linear below") << linear << 8.0 << 1.0;
        QTest::newRow("linear between") << linear << 12.0 << 3.0;
        QTest::newRow("linear above") << linear << 16.0 << 5.0;
        const QByteArray stops = R"({"stops": [[10, 0], [12, 3]], "base": 2})";
        QTest::newRow("exponential") << stops << 11.0 << 1.0;
        QTest::newRow("step") << QByteArray(R"(["step", ["zoom"], 1, 12, 4])") << 12.5 << 4.0;
        QTest::newRow("constant") << QByteArray("2.5") << 3.0 << 2.5;
    }
    void zoomFunktionen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(double, zoom);
        QFETCH(double, erwartet);
        Json e = Json::array();
        Json linie = {{"id", "l"}, {"type", "line"}, {"source-layer", "roads"}, {"paint", {{"line-color", "#000"}}}};
        linie["paint"]["line-width"] = Json::parse(wert.toStdString());
        e.push_back(linie);
        const KartenStil stil = KartenStil::lesen(stilDokument(e), QStringLiteral("z"));
        QCOMPARE(stil.ebenen().size(), 1);
        QCOMPARE(stil.ebenen().first().breite.bei(zoom), erwartet);
    }

    void filter_data()
    {
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<bool>("passt");
        QTest::newRow("==") << QByteArray(R"(["==", "kind", "major"])") << true;
        QTest::newRow("== get") << QByteArray(R"(["==", ["get", "kind"], "minor"])") << false;
        QTest::newRow("!=") << QByteArray(R"(["!=", "kind", "minor"])") << true;
        QTest::newRow("in") << QByteArray(R"(["in", "kind", "minor", "major"])") << true;
        QTest::newRow("in literal") << QByteArray(R"(["in", ["get", "kind"], ["literal", ["path"]]])") << false;
        QTest::newRow("!in") << QByteArray(R"(["!in", "kind", "path"])") << true;
        QTest::newRow("has") << QByteArray(R"(["has", "lanes"])") << true;
        QTest::newRow("!has") << QByteArray(R"(["!has", "lanes"])") << false;
        QTest::newRow(">=") << QByteArray(R"([">=", "lanes", 2])") << true;
        QTest::newRow("<") << QByteArray(R"(["<", "speed", 50])") << false;
        QTest::newRow("$type") << QByteArray(R"(["==", "$type", "LineString"])") << true;
        QTest::newRow("geometry-type") << QByteArray(R"(["==", ["geometry-type"], "Polygon"])") << false;
        QTest::newRow("all") << QByteArray(R"(["all", ["==", "kind", "major"], ["==", "oneway", true]])") << true;
        QTest::newRow("any") << QByteArray(R"(["any", ["==", "kind", "x"], ["==", "lanes", 3]])") << false;
        QTest::newRow("none") << QByteArray(R"(["none", ["==", "kind", "x"]])") << true;
        QTest::newRow("!") << QByteArray(R"(["!", ["==", "kind", "major"]])") << false;
    }
    void filter()
    {
        QFETCH(QByteArray, filter);
        QFETCH(bool, passt);
        Json e = Json::array();
        e.push_back({{"id", "l"}, {"type", "line"}, {"source-layer", "roads"}, {"paint", {{"line-color", "#000"}}}});
        e[0]["filter"] = Json::parse(filter.toStdString());
        const KartenStil stil = KartenStil::lesen(stilDokument(e), QStringLiteral("f"));
        QCOMPARE(stil.ebenen().size(), 1);
        const VektorKachel k = VektorKachel::lesen(fixtureKachel());
        QCOMPARE(stil.ebenen().first().filter.passt(k.ebene(QStringLiteral("roads"))->merkmale.first()), passt);
    }

    void keinStil()
    {
        QVERIFY_THROWS_EXCEPTION(FormatFehler, KartenStil::lesen(Json::array(), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(FormatFehler, KartenStil::lesen(Json{{"version", 7}}, QStringLiteral("x")));
    }
};

QTEST_MAIN(TestVektorKachel)
#include "test_vektorkachel.moc"
