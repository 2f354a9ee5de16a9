#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "KartenEndpunkte.h"
#include "KartenSchreiber.h"
#include "StandinServer.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/karte/KachelBildSpeicher.h"
#include "services/karte/KachelMaler.h"
#include "services/karte/KartenBereichsQuelle.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "utils/karte/Mercator.h"
#include "widgets/karte/MapView.h"

#include "Abwarten.h"
#include "Tastaturweg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>
#include <cmath>

using namespace norvana;

namespace {

GeoPunkt versetzt(GeoPunkt m, double ost, double nord)
{
    return {m.lat + nord / 111320.0, m.lon + ost / (111320.0 * std::cos(m.lat * M_PI / 180))};
}

void rad(QWidget* w, QPointF wo, int winkel)
{
    QWheelEvent e(wo, w->mapToGlobal(wo), QPoint(), QPoint(0, winkel), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

void ziehen(QWidget* w, QPoint von, QPoint nach)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, von);
    QTest::mouseMove(w, (von + nach) / 2);
    QTest::mouseMove(w, nach);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, nach);
}

bool gleicheLage(GeoPunkt a, GeoPunkt b)
{
    return std::abs(a.lat - b.lat) < 1e-9 && std::abs(a.lon - b.lon) < 1e-9;
}

// A tile of one small area, so that a tile that was drawn shows.
QByteArray einfacheKachel()
{
    test::MvtSchreiber s;
    s.ebene(QStringLiteral("water"), {{KachelGeometrie::flaeche, {{{0, 0}, {4096, 0}, {4096, 4096}, {0, 4096}}}, {}}});
    return s.bytes();
}

// The tiles of zoom z around the point, two each way.
QByteArray archivUm(GeoPunkt p, int z)
{
    test::PmtilesSchreiber s;
    s.verzeichnisse = pmtiles::Kompression::keine;
    const double n = std::exp2(z);
    const QPointF w = mercator::welt(p) * n;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            s.kachel(z, quint32(int(w.x()) + dx), quint32(int(w.y()) + dy), einfacheKachel());
    return s.archiv();
}

// One round area of many points: the workers drawing it overlap.
QByteArray schwereKachel()
{
    QList<QPoint> ring;
    constexpr int ecken = 60000;
    for (int i = 0; i < ecken; ++i) {
        const double w = 2 * M_PI * i / ecken;
        ring.append(QPoint(int(2048 + 2000 * std::cos(w)), int(2048 + 2000 * std::sin(w))));
    }
    test::MvtSchreiber s;
    s.ebene(QStringLiteral("water"), {{KachelGeometrie::flaeche, {ring}, {}}});
    return s.bytes();
}

// An archive served by range requests from the local test server, opened.
struct BereitesArchiv
{
    test::TestServer server;
    std::unique_ptr<HttpClient> client;
    QByteArray datei;
    std::shared_ptr<PmtilesArchiv> archiv;
    // While true, every read after the opening fails.
    bool lesenScheitert = false;
    int lesungen = 0;

    bool oeffnen(const QByteArray& inhalt)
    {
        datei = inhalt;
        if (!server.starten())
            return false;
        server.antworteMit(QStringLiteral("GET"), QStringLiteral("/api/karte/a.pmtiles"),
                           [this](const test::TestServer::Anfrage& a) {
                               ++lesungen;
                               if (lesenScheitert)
                                   return test::TestServer::Antwort::mitTyp(503, "text/plain", "busy");
                               return test::bereichsAntwort(datei, a);
                           });
        client = HttpClientFactory::createPinnedHttpClient();
        auto quelle =
            std::make_shared<KartenBereichsQuelle>(*client, server.basis().resolved(QUrl("/api/karte/a.pmtiles")));
        auto laden = PmtilesArchiv::oeffnen(quelle);
        archiv = test::abwarten(std::move(laden));
        lesungen = 0;
        return archiv != nullptr;
    }
};

} // namespace

class TestMapView : public QObject
{
    Q_OBJECT

private slots:
    // The theme registers its fonts once, as the program does before its first window: never while
    // a tile's labels are being drawn on a worker.
    void initTestCase() { test::themaSetzen(false); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    // Margins 96 at the sides, 58 at the top, 22 at the bottom, highest zoom 16: every point in the padded view.
    void einpassen_data()
    {
        QTest::addColumn<QList<GeoPunkt>>("punkte");
        QTest::addColumn<double>("hoechstens");
        const GeoPunkt m{52.52, 13.405};
        QTest::newRow("town") << QList<GeoPunkt>{m, versetzt(m, 1800, 900), versetzt(m, -700, -1200)} << 16.0;
        QTest::newRow("street") << QList<GeoPunkt>{m, versetzt(m, 25, 10)} << 16.0;
        QTest::newRow("region") << QList<GeoPunkt>{{52.5, 13.4}, {51.05, 13.74}, {53.55, 10.0}} << 16.0;
        QTest::newRow("one point") << QList<GeoPunkt>{m} << 16.0;
        QTest::newRow("one row") << QList<GeoPunkt>{versetzt(m, -900, 0), versetzt(m, 900, 0)} << 16.0;
    }
    void einpassen()
    {
        QFETCH(QList<GeoPunkt>, punkte);
        QFETCH(double, hoechstens);
        MapView karte;
        karte.resize(420, 300);
        karte.setZoomGrenzen(5, 18);
        karte.kameraEinpassen(punkte, MapRaender{96, 96, 58, 22}, hoechstens);
        QVERIFY(karte.zoom() <= hoechstens);
        QVERIFY(karte.zoom() >= 5);
        for (const GeoPunkt& g : punkte) {
            const QPointF p = karte.pixelVon(g);
            QVERIFY2(p.x() >= 96 - 1e-6 && p.x() <= 420 - 96 + 1e-6, qPrintable(QString::number(p.x())));
            QVERIFY2(p.y() >= 58 - 1e-6 && p.y() <= 300 - 22 + 1e-6, qPrintable(QString::number(p.y())));
        }
        if (punkte.size() > 2) {
            // Tight: the points reach the padded edges across or down.
            double links = 1e9, rechts = -1e9, oben = 1e9, unten = -1e9;
            for (const GeoPunkt& g : punkte) {
                const QPointF p = karte.pixelVon(g);
                links = std::min(links, p.x());
                rechts = std::max(rechts, p.x());
                oben = std::min(oben, p.y());
                unten = std::max(unten, p.y());
            }
            QVERIFY(std::abs(rechts - links - (420 - 192)) < 0.5 || std::abs(unten - oben - (300 - 80)) < 0.5);
        }
    }

    // A fit asked before the view has a size waits for it.
    void einpassenWartetAufGroesse()
    {
        MapView karte;
        karte.setZoomGrenzen(5, 18);
        const GeoPunkt a{52.52, 13.40};
        const GeoPunkt b{52.53, 13.42};
        karte.kameraEinpassen({a, b}, MapRaender{40, 40, 58, 22}, 16);
        karte.resize(300, 200);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        for (GeoPunkt g : {a, b}) {
            const QPointF p = karte.pixelVon(g);
            QVERIFY(p.x() >= 40 - 1e-6 && p.x() <= 260 + 1e-6 && p.y() >= 58 - 1e-6 && p.y() <= 178 + 1e-6);
        }
    }

    void zoomGrenzen_data()
    {
        QTest::addColumn<double>("gesetzt");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("too far in") << 21.0 << 18.0;
        QTest::newRow("too far out") << 2.0 << 5.0;
        QTest::newRow("inside") << 12.5 << 12.5;
    }
    void zoomGrenzen()
    {
        QFETCH(double, gesetzt);
        QFETCH(double, erwartet);
        MapView karte;
        karte.resize(300, 200);
        karte.setZoomGrenzen(5, 18);
        karte.setKamera({52.52, 13.405}, gesetzt);
        QCOMPARE(karte.zoom(), erwartet);
        for (int i = 0; i < 30; ++i)
            rad(&karte, QPointF(150, 100), gesetzt > 15 ? 120 : -120);
        QCOMPARE(karte.zoom(), gesetzt > 15 ? 18.0 : 5.0);
    }

    // Wheel, drag and double click move the camera of an interactive view, about the cursor;
    // a non-interactive one ignores them all.
    void gesten_data()
    {
        QTest::addColumn<bool>("interaktiv");
        QTest::newRow("interactive") << true;
        QTest::newRow("not interactive") << false;
    }
    void gesten()
    {
        QFETCH(bool, interaktiv);
        test::FakeUhr uhr;
        QWidget fenster;
        fenster.resize(400, 300);
        auto* karte = new MapView(&fenster);
        karte->resize(400, 300);
        karte->setZoomGrenzen(5, 18);
        karte->setKamera({52.52, 13.405}, 14);
        karte->setInteraktiv(interaktiv);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const GeoPunkt mitte = karte->mitte();

        const QPointF anker(300, 80);
        const GeoPunkt unterAnker = karte->geoVon(anker);
        rad(karte, anker, 120);
        QCOMPARE(karte->zoom(), interaktiv ? 14.5 : 14.0);
        // The place under the cursor stays under it.
        QVERIFY(gleicheLage(karte->geoVon(anker), unterAnker));

        const GeoPunkt vorZiehen = karte->mitte();
        const QPointF vorPixel = karte->pixelVon(vorZiehen);
        ziehen(karte, QPoint(200, 150), QPoint(260, 190));
        if (interaktiv)
            QVERIFY((karte->pixelVon(vorZiehen) - (vorPixel + QPointF(60, 40))).manhattanLength() < 1e-6);
        else
            QVERIFY(gleicheLage(karte->mitte(), vorZiehen));

        // A pinch as the platform delivers it: doubling the scale is one zoom level, about the fingers.
        const double vorZwicken = karte->zoom();
        const QPointF finger(120, 200);
        const GeoPunkt unterFinger = karte->geoVon(finger);
        QNativeGestureEvent zwicken(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, finger, finger,
                                    karte->mapToGlobal(finger), 1.0, QPointF());
        QApplication::sendEvent(karte, &zwicken);
        QCOMPARE(karte->zoom(), interaktiv ? vorZwicken + 1 : vorZwicken);
        QVERIFY(gleicheLage(karte->geoVon(finger), unterFinger));

        const double vorDoppel = karte->zoom();
        QTest::mouseDClick(karte, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(karte->zoom(), interaktiv ? vorDoppel + 1 : vorDoppel);
        if (!interaktiv)
            QVERIFY(gleicheLage(karte->mitte(), mitte));
    }

    // By keys alone: Tab reaches the map, its ring shows, the arrows pan a step and + and - zoom a
    // level about the middle; a map that takes no pointer input takes no focus either.
    void tasten()
    {
        QWidget fenster;
        fenster.resize(400, 340);
        auto* davor = new QPushButton(QStringLiteral("Zurück"), &fenster);
        davor->setGeometry(0, 0, 120, 32);
        auto* karte = new MapView(&fenster);
        karte->setObjectName(QStringLiteral("karte-im-test"));
        karte->setAccessibleName(QStringLiteral("Vereinsbüro"));
        karte->setGeometry(0, 40, 400, 300);
        karte->setZoomGrenzen(5, 18);
        karte->setKamera({52.52, 13.405}, 14);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        davor->setFocus();
        QVERIFY(test::tabBis(&fenster, QStringLiteral("karte-im-test")));
        const QStringList ring = test::ringFehler(karte);
        QVERIFY2(ring.isEmpty(), qPrintable(ring.join(QLatin1Char('\n'))));

        const GeoPunkt start = karte->mitte();
        const QPointF vorher = karte->pixelVon(start);
        const std::pair<Qt::Key, QPointF> pfeile[] = {
            {Qt::Key_Left, {80, 0}}, {Qt::Key_Right, {0, 0}}, {Qt::Key_Up, {0, 80}}, {Qt::Key_Down, {0, 0}}};
        for (const auto& [taste, versatz] : pfeile) {
            QTest::keyClick(karte, taste);
            QVERIFY2((karte->pixelVon(start) - (vorher + versatz)).manhattanLength() < 1e-6,
                     qPrintable(QString::number(taste, 16)));
        }
        QTest::keyClick(karte, Qt::Key_Plus);
        QCOMPARE(karte->zoom(), 15.0);
        QVERIFY(gleicheLage(karte->mitte(), start));
        QTest::keyClick(karte, Qt::Key_Minus);
        QTest::keyClick(karte, Qt::Key_Minus);
        QCOMPARE(karte->zoom(), 13.0);

        karte->setInteraktiv(false);
        QCOMPARE(karte->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(karte, Qt::Key_Left);
        QCOMPARE(karte->zoom(), 13.0);
        QVERIFY(gleicheLage(karte->mitte(), start));
    }

    // A quick drag released in motion goes on and slows down on the program's clock.
    void schwung()
    {
        test::FakeUhr uhr;
        MapView karte;
        karte.resize(400, 300);
        karte.setZoomGrenzen(5, 18);
        karte.setKamera({52.52, 13.405}, 14);
        const GeoPunkt start = karte.mitte();
        QTest::mousePress(&karte, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        uhr.vorspulen(10);
        QTest::mouseMove(&karte, QPoint(220, 150));
        uhr.vorspulen(10);
        QTest::mouseMove(&karte, QPoint(240, 150));
        QTest::mouseRelease(&karte, Qt::LeftButton, Qt::NoModifier, QPoint(240, 150));
        const double nachZiehen = karte.pixelVon(start).x();
        QCOMPARE(nachZiehen, 240.0);
        uhr.vorspulen(100);
        const double bald = karte.pixelVon(start).x();
        QVERIFY(bald > nachZiehen + 20);
        uhr.vorspulen(5000);
        const double spaeter = karte.pixelVon(start).x();
        QVERIFY(spaeter > bald);
        uhr.vorspulen(5000);
        QCOMPARE(karte.pixelVon(start).x(), spaeter);
    }

    // Dots of a width-4 line 1.6 widths apart, each segment's spacing scaled to fit it.
    void punktLinie_data()
    {
        QTest::addColumn<QList<QPointF>>("linie");
        QTest::addColumn<QList<double>>("abstaende");
        QTest::addColumn<QList<int>>("anzahlen");
        QTest::newRow("exact") << QList<QPointF>{{0, 0}, {64, 0}} << QList<double>{6.4} << QList<int>{10};
        QTest::newRow("stretched") << QList<QPointF>{{0, 0}, {0, 100}} << QList<double>{6.25} << QList<int>{16};
        QTest::newRow("two segments") << QList<QPointF>{{0, 0}, {30, 40}, {30, 43}} << QList<double>{50.0 / 8, 3}
                                      << QList<int>{8, 1};
    }
    void punktLinie()
    {
        QFETCH(QList<QPointF>, linie);
        QFETCH(QList<double>, abstaende);
        QFETCH(QList<int>, anzahlen);
        const QList<QPointF> punkte = kachelMaler::punktLinie(linie, 4);
        int n = 1;
        for (int a : anzahlen)
            n += a;
        QCOMPARE(punkte.size(), n);
        QCOMPARE(punkte.first(), linie.first());
        QVERIFY((punkte.last() - linie.last()).manhattanLength() < 1e-9);
        qsizetype i = 1;
        for (qsizetype s = 0; s < anzahlen.size(); ++s) {
            for (int k = 0; k < anzahlen[s]; ++k, ++i) {
                const QPointF d = punkte[i] - punkte[i - 1];
                QVERIFY(std::abs(std::hypot(d.x(), d.y()) - abstaende[s]) < 1e-9);
            }
        }
    }

    // Lines paint over the map: a dotted one leaves gaps between its dots, a solid one its border around it.
    void linienGemalt()
    {
        MapView karte;
        karte.resize(200, 100);
        karte.setHintergrund(Qt::white);
        karte.setZoomGrenzen(5, 18);
        karte.setKamera({0, 0}, 10);
        const GeoPunkt links = karte.geoVon(QPointF(20, 30));
        const GeoPunkt rechts = karte.geoVon(QPointF(180, 30));
        const GeoPunkt links2 = karte.geoVon(QPointF(20, 70));
        const GeoPunkt rechts2 = karte.geoVon(QPointF(180, 70));
        karte.setLinien({MapLinie{{links, rechts}, Qt::red, 4, {}, 0, true},
                         MapLinie{{links2, rechts2}, Qt::blue, 5, Qt::yellow, 1.5, false}});
        const QImage bild = karte.grab().toImage();
        // 160 px: 25 gaps of 6.4; dots of 4 px at 20, 26.4, ...; the middle of a gap stays white.
        QCOMPARE(bild.pixelColor(20, 30).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(bild.pixelColor(23, 30).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(bild.pixelColor(26, 30).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(bild.pixelColor(100, 70).rgb(), QColor(Qt::blue).rgb());
        QCOMPARE(bild.pixelColor(100, 66).rgb(), QColor(Qt::yellow).rgb());
        QCOMPARE(bild.pixelColor(100, 60).rgb(), QColor(Qt::white).rgb());
    }

    // A marker's bottom centre sits on its point, also after the camera moved.
    void marker()
    {
        MapView karte;
        karte.resize(400, 300);
        karte.setZoomGrenzen(5, 18);
        karte.setKamera({52.52, 13.405}, 15);
        const GeoPunkt ort{52.521, 13.407};
        auto* m = new QLabel(QStringLiteral("Treffpunkt"));
        m->setFixedSize(72, 44);
        karte.markerSetzen(m, ort);
        QCOMPARE(m->parentWidget(), &karte);
        for (int schritt = 0; schritt < 2; ++schritt) {
            const QPointF p = karte.pixelVon(ort);
            QVERIFY(std::abs(m->x() + m->width() / 2.0 - p.x()) <= 0.5);
            QVERIFY(std::abs(m->y() + m->height() - p.y()) <= 0.5);
            karte.setKamera({52.5205, 13.404}, 16.3);
        }
        karte.markerLeeren();
        QVERIFY(karte.findChildren<QLabel*>().isEmpty());
    }

    // Below the archive's lowest zoom there are no tiles to draw: the view stays within its zooms,
    // and a paint reads no more tiles than fit into the view.
    void zoomImArchiv()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        const GeoPunkt ort{52.52, 13.405};
        BereitesArchiv a;
        QVERIFY(a.oeffnen(archivUm(ort, 12)));
        QCOMPARE(a.archiv->kopf().minZoom, 12);
        MapView karte;
        karte.resize(480, 320);
        karte.setZoomGrenzen(5, 18);
        karte.setKamera(ort, 5);
        karte.setStil(test::ebenenStil(false));
        karte.setQuelle(a.archiv);
        QCOMPARE(karte.zoom(), 12.0);
        karte.setKamera(ort, 5);
        QCOMPARE(karte.zoom(), 12.0);
        rad(&karte, QPointF(240, 160), -120 * 10);
        QCOMPARE(karte.zoom(), 12.0);
        (void)karte.grab();
        QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
        QVERIFY2(a.lesungen <= 9, qPrintable(QString::number(a.lesungen)));
        karte.setKamera(ort, 13.5);
        QCOMPARE(karte.zoom(), 13.5);
    }

    // A tile whose read failed is asked again on a later paint, once its pause is over.
    void fehlgeschlageneKachelNochmal()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        test::FakeUhr uhr;
        const GeoPunkt ort{52.52, 13.405};
        BereitesArchiv a;
        QVERIFY(a.oeffnen(archivUm(ort, 12)));
        MapView karte;
        karte.resize(200, 200);
        karte.setZoomGrenzen(5, 18);
        karte.setStil(test::ebenenStil(false));
        karte.setQuelle(a.archiv);
        karte.setKamera(ort, 12);
        a.lesenScheitert = true;
        (void)karte.grab();
        QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
        const int fehlversuche = a.lesungen;
        QVERIFY(fehlversuche > 0);
        a.lesenScheitert = false;
        uhr.vorspulen(500);
        (void)karte.grab();
        QVERIFY2(karte.kachelnBereit(), qPrintable(karte.unterwegs()));
        QCOMPARE(a.lesungen, fehlversuche);
        uhr.vorspulen(60000);
        (void)karte.grab();
        QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
        QCOMPARE(a.lesungen, 2 * fehlversuche);
        // Now they are there: the picture shows the tiles' water, and nothing is asked again.
        const QImage bild = karte.grab().toImage();
        const auto stil = test::ebenenStil(false);
        QCOMPARE(bild.pixelColor(100, 100).rgb(), stil->ebene(QStringLiteral("wasser"))->farbe.bei(12).rgb());
        uhr.vorspulen(60000);
        (void)karte.grab();
        QCOMPARE(a.lesungen, 2 * fehlversuche);
    }

    // Painting again draws the tiles' pictures; their vectors are drawn once per tile and
    // zoom, and again only for another style.
    void kachelBilderBleiben()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        BereitesArchiv a;
        QVERIFY(a.oeffnen(test::demoKarte::archiv()));
        MapView karte;
        karte.resize(300, 200);
        karte.setZoomGrenzen(5, 18);
        karte.setStil(test::ebenenStil(false));
        karte.setQuelle(a.archiv);
        karte.setKamera(test::demoKarte::mitte(), 14);
        (void)karte.grab();
        QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
        const QImage erstes = karte.grab().toImage();
        const int gezeichnet = karte.vektorZeichnungen();
        QVERIFY(gezeichnet > 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(karte.grab().toImage(), erstes);
        karte.setKamera(test::demoKarte::mitte(), 14);
        (void)karte.grab();
        QCOMPARE(karte.vektorZeichnungen(), gezeichnet);

        const auto dunkel = test::ebenenStil(true);
        karte.setStil(dunkel);
        (void)karte.grab();
        QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
        const QImage zweites = karte.grab().toImage();
        QVERIFY(karte.vektorZeichnungen() > gezeichnet);
        QVERIFY(zweites != erstes);
    }

    // Three views zoomed through the archive keep their pictures in one cache, within its bound
    // in all; closing them gives every picture back.
    void einSpeicherFuerAlle()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        BereitesArchiv a;
        QVERIFY(a.oeffnen(test::demoKarte::archiv()));
        KachelBildSpeicher& speicher = KachelBildSpeicher::geteilt();
        QCOMPARE(speicher.bytes(), qsizetype(0));
        {
            std::vector<std::unique_ptr<MapView>> karten;
            for (int i = 0; i < 3; ++i) {
                auto karte = std::make_unique<MapView>();
                karte->resize(800, 600);
                karte->setZoomGrenzen(5, 18);
                karte->setStil(test::ebenenStil(false));
                karte->setQuelle(a.archiv);
                karte->setKamera(versetzt(test::demoKarte::mitte(), 150.0 * i, 0), 5);
                karten.push_back(std::move(karte));
            }
            qsizetype meiste = 0;
            for (double zoom = 5; zoom <= 18; zoom += 0.5) {
                for (auto& karte : karten) {
                    karte->setKamera(karte->mitte(), zoom);
                    (void)karte->grab();
                }
                for (auto& karte : karten)
                    QTRY_VERIFY2_WITH_TIMEOUT(karte->kachelnBereit(), qPrintable(karte->unterwegs()),
                                              test::echteGrenzeMs);
                for (auto& karte : karten)
                    (void)karte->grab();
                QVERIFY2(
                    speicher.bytes() <= speicher.grenze(),
                    qPrintable(QStringLiteral("%1 > %2 at %3").arg(speicher.bytes()).arg(speicher.grenze()).arg(zoom)));
                QVERIFY(speicher.grenze() <= KachelBildSpeicher::hoechstBytes);
                meiste = std::max(meiste, speicher.bytes());
            }
            QVERIFY(meiste > 0);
            // Every view still shows its tiles from the cache.
            for (auto& karte : karten) {
                const int vorher = karte->vektorZeichnungen();
                (void)karte->grab();
                QCOMPARE(karte->vektorZeichnungen(), vorher);
            }
            karten.pop_back();
            QVERIFY(speicher.bytes() <= speicher.grenze());
        }
        QCOMPARE(speicher.bytes(), qsizetype(0));
        QCOMPARE(speicher.anzahl(), qsizetype(0));
    }

    // The tiles the archive keeps for the maps go when the last map closes or turns to another
    // archive.
    void archivVorratMitDerLetztenKarte()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        BereitesArchiv a;
        QVERIFY(a.oeffnen(test::demoKarte::archiv()));
        BereitesArchiv anderes;
        QVERIFY(anderes.oeffnen(test::demoKarte::archiv()));
        auto zeigen = [&](MapView& karte, std::shared_ptr<PmtilesArchiv> archiv) {
            karte.resize(600, 400);
            karte.setStil(test::ebenenStil(false));
            karte.setQuelle(std::move(archiv));
            karte.setKamera(test::demoKarte::mitte(), 14);
            (void)karte.grab();
            QTRY_VERIFY_WITH_TIMEOUT(karte.kachelnBereit(), test::echteGrenzeMs);
        };
        auto erste = std::make_unique<MapView>();
        zeigen(*erste, a.archiv);
        auto zweite = std::make_unique<MapView>();
        zeigen(*zweite, a.archiv);
        QVERIFY(a.archiv->kachelBytes() > 0);
        erste.reset();
        QVERIFY(a.archiv->kachelBytes() > 0);
        zweite->setQuelle(anderes.archiv);
        QCOMPARE(a.archiv->kachelBytes(), qsizetype(0));
        QCOMPARE(a.archiv->blaetter(), qsizetype(0));
        zeigen(*zweite, anderes.archiv);
        QVERIFY(anderes.archiv->kachelBytes() > 0);
        zweite.reset();
        QCOMPARE(anderes.archiv->kachelBytes(), qsizetype(0));
    }

    // The cache's own rules: least recently used first out, within three times what the views
    // show, never over its most.
    void speicherGrenze()
    {
        KachelBildSpeicher speicher(10000);
        const quint32 a = speicher.anmelden();
        const quint32 b = speicher.anmelden();
        auto bild = [] {
            auto k = std::make_shared<KachelBild>();
            k->grund = QImage(25, 25, QImage::Format_ARGB32_Premultiplied); // 2,500 bytes
            return std::shared_ptr<const KachelBild>(k);
        };
        speicher.bedarfSetzen(a, 2500);
        QCOMPARE(speicher.grenze(), qsizetype(7500));
        for (quint64 i = 0; i < 3; ++i)
            speicher.ablegen(a, i, bild());
        QCOMPARE(speicher.bytes(), qsizetype(7500));
        QVERIFY(speicher.holen(a, 0)); // now the most recent
        speicher.ablegen(a, 3, bild());
        QVERIFY(!speicher.enthaelt(a, 1));
        QVERIFY(speicher.enthaelt(a, 0));
        // A second view raises the bound up to the most, not beyond.
        speicher.bedarfSetzen(b, 5000);
        QCOMPARE(speicher.grenze(), qsizetype(10000));
        speicher.ablegen(b, 0, bild());
        speicher.ablegen(b, 1, bild());
        QVERIFY(speicher.bytes() <= 10000);
        QVERIFY(speicher.enthaelt(b, 1));
        // Closing a view gives its pictures back; the other keeps its own.
        speicher.abmelden(b);
        QVERIFY(!speicher.enthaelt(b, 1));
        QVERIFY(speicher.bytes() <= speicher.grenze());
        QVERIFY(speicher.enthaelt(a, 3));
        speicher.abmelden(a);
        QCOMPARE(speicher.bytes(), qsizetype(0));
    }

    // Above the archive's highest zoom many slots draw one parent tile at once, each on its
    // own worker: none may disturb another's drawing of the same tile.
    void elternKachelGleichzeitigGemalt()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        const GeoPunkt ort{52.52, 13.405};
        const double n = std::exp2(12);
        const QPointF w = mercator::welt(ort) * n;
        test::PmtilesSchreiber s;
        s.verzeichnisse = pmtiles::Kompression::keine;
        s.kachel(12, quint32(w.x()), quint32(w.y()), schwereKachel());
        BereitesArchiv a;
        QVERIFY(a.oeffnen(s.archiv()));
        const auto stil = test::ebenenStil(false);
        // The parent's middle: every slot of zoom 14 in view comes from it.
        const GeoPunkt mitte = mercator::geo((QPointF(std::floor(w.x()), std::floor(w.y())) + QPointF(0.5, 0.5)) / n);
        for (int runde = 0; runde < 8; ++runde) {
            // A new view decodes the tile anew: nothing drawn of it yet.
            MapView karte;
            karte.resize(512, 512);
            karte.setZoomGrenzen(5, 18);
            karte.setStil(stil);
            karte.setQuelle(a.archiv);
            karte.setKamera(mitte, 14);
            (void)karte.grab();
            QTRY_VERIFY2_WITH_TIMEOUT(karte.kachelnBereit(), qPrintable(karte.unterwegs()), test::echteGrenzeMs);
            QVERIFY(karte.vektorZeichnungen() >= 4);
        }
    }

    // A view closed while its tiles are still being decoded and drawn: the results come back
    // to nothing and change nothing.
    void schliessenWaehrendDesMalens()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        BereitesArchiv a;
        QVERIFY(a.oeffnen(test::demoKarte::archiv()));
        for (int warten = 0; warten < 3; ++warten) {
            auto karte = std::make_unique<MapView>();
            karte->resize(400, 300);
            karte->setStil(test::ebenenStil(false));
            karte->setQuelle(a.archiv);
            karte->setKamera(test::demoKarte::mitte(), 14 + warten);
            (void)karte->grab();
            // After the reads, in the middle of decoding or drawing, or before anything came.
            if (warten > 0)
                QTRY_VERIFY_WITH_TIMEOUT(a.lesungen > 0, test::echteGrenzeMs);
            karte.reset();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    }

    // The demo archive from the stand-in in a window: light and dark, each gesture with its effect.
    void demoKarteImFenster()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        standin::StandinServer server;
        QVERIFY(server.starten());
        auto client = HttpClientFactory::createPinnedHttpClient();
        auto quelle = std::make_shared<KartenBereichsQuelle>(
            *client, server.basis().resolved(QUrl(standin::KartenEndpunkte::archivPfad())));
        auto oeffnen = PmtilesArchiv::oeffnen(quelle);
        std::shared_ptr<PmtilesArchiv> archiv = test::abwarten(std::move(oeffnen));
        QVERIFY(archiv);
        QCOMPARE(archiv->kopf().maxZoom, 15);

        QWidget fenster;
        fenster.resize(480, 320);
        auto* karte = new MapView(&fenster);
        karte->setGeometry(0, 0, 480, 320);
        karte->setZoomGrenzen(5, 18);
        karte->setQuelle(archiv);
        const GeoPunkt mitte = test::demoKarte::mitte();
        karte->setKamera(mitte, 14);
        const GeoPunkt treffpunkt = versetzt(mitte, 300, 200);
        const GeoPunkt ort = versetzt(mitte, -250, -150);
        karte->setLinien({MapLinie{{treffpunkt, versetzt(mitte, 0, 200), versetzt(mitte, 0, 0), ort},
                                   QColor("#1565c0"),
                                   5,
                                   Qt::white,
                                   1.5,
                                   false},
                          MapLinie{{versetzt(mitte, 500, -400), versetzt(mitte, 500, 200), treffpunkt},
                                   QColor("#ef6c00"),
                                   4,
                                   {},
                                   0,
                                   true}});
        auto* pin = new QLabel(QStringLiteral("Treffpunkt · 09:40"));
        pin->setAutoFillBackground(true);
        pin->setFixedSize(110, 24);
        karte->markerSetzen(pin, treffpunkt);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        for (bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            const auto stil = test::ebenenStil(dunkel);
            QVERIFY(stil);
            karte->setStil(stil);
            karte->setHintergrund(stil->hintergrund(14));
            karte->setZuschreibung(QStringLiteral("© OpenStreetMap · Protomaps"),
                                   dunkel ? QColor("#b0b4ba") : QColor("#5f6368"),
                                   dunkel ? QColor(33, 36, 41, 210) : QColor(255, 255, 255, 210));
            karte->setKamera(mitte, 14);
            karte->repaint();
            QTRY_VERIFY2_WITH_TIMEOUT(karte->kachelnBereit(), qPrintable(karte->unterwegs()), test::echteGrenzeMs);
            karte->repaint();
            const QImage bild = karte->grab().toImage();
            // The river south of the centre in the list's water colour; the main road crossing in its colour.
            const QPointF fluss = karte->pixelVon(versetzt(mitte, -200, -450 + 160 * std::sin(-200 / 700.0)));
            QCOMPARE(bild.pixelColor(QPoint(int(fluss.x()), int(fluss.y()))).rgb(),
                     stil->ebene(QStringLiteral("wasser"))->farbe.bei(14).rgb());
            const QPointF strasse = karte->pixelVon(versetzt(mitte, -1100, 0));
            QCOMPARE(bild.pixelColor(QPoint(int(strasse.x()), int(strasse.y()))).rgb(),
                     stil->ebene(QStringLiteral("hauptstrassen"))->farbe.bei(14).rgb());
            QVERIFY(karte->zuschreibung()->isVisible());
            QCOMPARE(karte->zuschreibung()->geometry().bottomRight(), QPoint(479, 319));
            QVERIFY(test::bildSpeichern(&fenster, dunkel ? QStringLiteral("karte_demo_dunkel.png")
                                                         : QStringLiteral("karte_demo_hell.png")));
        }

        // Above the archive's highest zoom the parent tiles stand in.
        rad(karte, QPointF(240, 160), 120 * 6);
        QCOMPARE(karte->zoom(), 17.0);
        karte->repaint();
        QTRY_VERIFY2_WITH_TIMEOUT(karte->kachelnBereit(), qPrintable(karte->unterwegs()), test::echteGrenzeMs);
        karte->repaint();
        {
            const QImage bild = karte->grab().toImage();
            const QPointF strasse = karte->pixelVon(versetzt(mitte, 0, -50));
            const auto stil = test::ebenenStil(true);
            QCOMPARE(bild.pixelColor(QPoint(int(strasse.x()), int(strasse.y()))).rgb(),
                     stil->ebene(QStringLiteral("hauptstrassen"))->farbe.bei(17).rgb());
            QVERIFY(test::bildSpeichern(&fenster, QStringLiteral("karte_demo_zoom17.png")));
        }
        const GeoPunkt vorher = karte->mitte();
        ziehen(karte, QPoint(240, 160), QPoint(140, 100));
        QVERIFY(!gleicheLage(karte->mitte(), vorher));
        QVERIFY(std::abs(pin->x() + pin->width() / 2.0 - karte->pixelVon(treffpunkt).x()) <= 0.5);
        QTest::mouseDClick(karte, Qt::LeftButton, Qt::NoModifier, QPoint(240, 160));
        QCOMPARE(karte->zoom(), 18.0);
        // Every read came through range requests.
        const QList<test::TestServer::Anfrage> anfragen =
            server.http().anfragenAn(standin::KartenEndpunkte::archivPfad());
        QVERIFY(anfragen.size() > 3);
        for (const auto& a : anfragen)
            QVERIFY(a.header("Range").startsWith("bytes="));
        test::themaSetzen(false);
    }
};

QTEST_MAIN(TestMapView)
#include "test_mapview.moc"
