#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "KartenSchreiber.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/Termin.h"
#include "services/Dienste.h"
#include "services/karte/KarteDienst.h"
#include "services/karte/KartenStil.h"
#include "services/karte/TerminKarteSteuerung.h"
#include "services/termine/AnreiseWege.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/StartFarben.h"
#include "widgets/karte/MapView.h"
#include "widgets/karte/TerminKarte.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kInfo = QStringLiteral("/api/karte/info.php");
const QString kSuche = QStringLiteral("/api/karte/suche.php");
const QString kRoute = QStringLiteral("/api/karte/route.php");
const QString kArchiv = QStringLiteral("/api/karte/deutschland-20260101.pmtiles");
const GeoPunkt kMitte{52.52, 13.405};

GeoPunkt versetzt(GeoPunkt m, double ost, double nord)
{
    return {m.lat + nord / 111320.0, m.lon + ost / (111320.0 * std::cos(m.lat * M_PI / 180))};
}

// The point north of von at that Vincenty distance (to a millimetre).
GeoPunkt nordVon(GeoPunkt von, double meter)
{
    double unten = 0;
    double oben = 0.1;
    for (int i = 0; i < 100; ++i) {
        const double mitte = (unten + oben) / 2;
        (*vincentyMeter(von, {von.lat + mitte, von.lon}) < meter ? unten : oben) = mitte;
    }
    return {von.lat + (unten + oben) / 2, von.lon};
}

Termin termin(qint64 id, const QString& ort, std::optional<GeoPunkt> treffpunkt = std::nullopt,
              std::optional<QString> art = std::nullopt)
{
    Termin t;
    t.id = id;
    t.title = QStringLiteral("Jobcenter Mitte");
    t.terminDate = QDateTime(QDate(2026, 3, 3), QTime(10, 30));
    t.location = ort;
    t.treffpunktArt = art;
    t.treffpunktMinutenVorher = 30;
    if (treffpunkt) {
        t.treffpunktLat = treffpunkt->lat;
        t.treffpunktLon = treffpunkt->lon;
    }
    return t;
}

QList<QWidget*> nadeln(TerminKarte& k)
{
    QList<QWidget*> alle;
    if (!k.karte())
        return alle;
    for (QWidget* w :
         k.karte()->findChildren<QWidget*>(QStringLiteral("termin-karte-nadel"), Qt::FindDirectChildrenOnly))
        alle.append(w);
    return alle;
}

QStringList nadelTexte(TerminKarte& k)
{
    QStringList texte;
    for (QWidget* w : nadeln(k))
        texte << w->accessibleName();
    return texte;
}

bool nahe(GeoPunkt a, GeoPunkt b)
{
    return std::abs(a.lat - b.lat) < 1e-7 && std::abs(a.lon - b.lon) < 1e-7;
}
} // namespace

class TestTerminKarte : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    QHash<QString, GeoPunkt> m_orte;
    const AppLocalizations* t = nullptr;

    void dienstSetzen()
    {
        const QByteArray archiv = demoKarte::archiv();
        m_u->server().antworte("GET", kInfo, TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})"));
        m_u->server().antworteMit("GET", kArchiv,
                                  [archiv](const TestServer::Anfrage& a) { return bereichsAntwort(archiv, a); });
        m_u->server().antworteMit("GET", kSuche, [this](const TestServer::Anfrage& a) {
            const QString q = a.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
            Json treffer = Json::array();
            if (m_orte.contains(q))
                treffer.push_back(Json{{"art", "adresse"}, {"lat", m_orte[q].lat}, {"lon", m_orte[q].lon}});
            return TestServer::Antwort::json(json::schreiben(Json{{"treffer", treffer}}));
        });
        m_u->server().antworteMit("GET", kRoute, [](const TestServer::Anfrage&) {
            return TestServer::Antwort::json(R"({"punkte":[[13.405,52.52],[13.405,52.521],[13.41,52.521]]})");
        });
        Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(&m_u->api()));
    }

    // Until the map has loaded (or hidden itself).
    static bool geladen(TerminKarte& k)
    {
        return bisWahr([&k] { return k.zustand() != TerminKarte::Zustand::laedt; });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        t = &AppLocalizations::get();
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_orte.clear();
        m_orte.insert(QStringLiteral("Seydelstraße 2"), versetzt(kMitte, 420, 330));
        dienstSetzen();
    }
    void cleanup()
    {
        themaSetzen(false);
        Dienste::zuruecksetzen();
        m_u.reset();
    }

    void moeglich_data()
    {
        QTest::addColumn<QString>("ort");
        QTest::addColumn<bool>("lat");
        QTest::addColumn<bool>("lon");
        QTest::addColumn<bool>("moeglich");
        QTest::newRow("place") << "Seydelstraße 2" << false << false << true;
        QTest::newRow("blank place") << "   " << false << false << false;
        QTest::newRow("meeting point") << "" << true << true << true;
        QTest::newRow("latitude only") << "" << true << false << false;
    }
    void moeglich()
    {
        QFETCH(QString, ort);
        QFETCH(bool, lat);
        QFETCH(bool, lon);
        QFETCH(bool, moeglich);
        Termin x = termin(1, ort);
        if (lat)
            x.treffpunktLat = 52.5;
        if (lon)
            x.treffpunktLon = 13.4;
        QCOMPARE(TerminKarte::moeglich(x), moeglich);
    }

    void autoDraussen_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<bool>("draussen");
        QTest::newRow("inside") << 52.5 << 13.4 << false;
        QTest::newRow("on the edge") << 52.6 << 13.3 << false;
        QTest::newRow("west") << 52.5 << 13.29 << true;
        QTest::newRow("east") << 52.5 << 13.51 << true;
        QTest::newRow("south") << 52.39 << 13.4 << true;
        QTest::newRow("north") << 52.61 << 13.4 << true;
    }
    void autoDraussen()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(bool, draussen);
        const GeoBereich b{52.4, 13.3, 52.6, 13.5};
        QCOMPARE(TerminKarte::autoDraussen(b, GeoPunkt{lat, lon}), draussen);
        QVERIFY(!TerminKarte::autoDraussen(std::nullopt, GeoPunkt{lat, lon}));
        QVERIFY(!TerminKarte::autoDraussen(b, std::nullopt));
    }

    void kameraPunkte()
    {
        const GeoPunkt a{1, 1}, b{2, 2}, c{3, 3}, d{4, 4}, e{5, 5};
        QCOMPARE(TerminKarte::kameraPunkte({a}, QList<GeoPunkt>{b, c}, d, {e}), (QList<GeoPunkt>{a, b, c, d, e}));
        QCOMPARE(TerminKarte::kameraPunkte({a, b}, std::nullopt, std::nullopt, {}), (QList<GeoPunkt>{a, b}));
    }

    void kurz_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("19 characters") << "Jobcenter Wedding 1" << QString::fromUtf8("Jobcenter Wedding…");
        QTest::newRow("18 characters") << "Jobcenter Wedding!"
                                       << "Jobcenter Wedding!";
        QTest::newRow("trimmed") << "  Arzt  "
                                 << "Arzt";
        // Combined letters and emoji count once each: 18 user-perceived characters.
        QTest::newRow("graphemes") << QString::fromUtf8("Cafe\u0301 👩‍👩‍👧 Termin 1234")
                                   << QString::fromUtf8("Cafe\u0301 👩‍👩‍👧 Termin 1234");
        QTest::newRow("graphemes cut") << QString::fromUtf8("Cafe\u0301 👩‍👩‍👧 Termin 12345")
                                       << QString::fromUtf8("Cafe\u0301 👩‍👩‍👧 Termin 123…");
    }
    void kurz()
    {
        QFETCH(QString, titel);
        QFETCH(QString, gezeigt);
        QCOMPARE(TerminKarte::_kurz(titel), gezeigt);
    }

    // Place and meeting point: red place pin, green meeting pin, a route between them.
    void ortUndTreffpunkt()
    {
        QList<bool> gehoert;
        const GeoPunkt treffpunkt = versetzt(kMitte, -900, 600);
        TerminKarte karte(termin(1, QStringLiteral("Seydelstraße 2"), treffpunkt, QStringLiteral("bahnhof")), 240, true,
                          true, [&gehoert](bool da) { gehoert << da; });
        QCOMPARE(karte.zustand(), TerminKarte::Zustand::laedt);
        karte.resize(600, 240);
        QVERIFY(geladen(karte));
        QCOMPARE(karte.zustand(), TerminKarte::Zustand::gezeigt);
        QCOMPARE(gehoert, QList<bool>{true});
        QCOMPARE(nadelTexte(karte), (QStringList{QStringLiteral("Jobcenter Mitte · 10:30"),
                                                 t->treffpunktPin() + QStringLiteral(" · 10:00")}));
        const StartFarben& f = StartFarben::von();
        QCOMPARE(nadeln(karte)[0]->property("farbe").value<QColor>(), f.danger);
        QCOMPARE(nadeln(karte)[1]->property("farbe").value<QColor>(), f.okText);
        QCOMPARE(karte.karte()->linien().size(), 1);
        QCOMPARE(karte.karte()->linien().first().breite, 5.0);
        QCOMPARE(karte.karte()->linien().first().randBreite, 1.5);
        const auto gesendet = m_u->server().anfragenAn(kRoute);
        QCOMPARE(gesendet.size(), 1);
        QCOMPARE(gesendet.first().query.queryItemValue("von", QUrl::FullyDecoded), KarteDienst::_punkt(treffpunkt));
        QCOMPARE(karte.karte()->zuschreibung()->accessibleName(), QStringLiteral("© OpenStreetMap · Protomaps"));
    }

    void terminOrt_data()
    {
        QTest::addColumn<bool>("koordinaten");
        QTest::newRow("geocoded place") << false;
        QTest::newRow("own coordinates") << true;
    }
    // Meeting at the place itself: only the green meeting pin, no route.
    void terminOrt()
    {
        QFETCH(bool, koordinaten);
        const GeoPunkt eigen = versetzt(kMitte, -300, -200);
        TerminKarte karte(termin(2, QStringLiteral("Seydelstraße 2"),
                                 koordinaten ? std::optional<GeoPunkt>(eigen) : std::nullopt,
                                 QStringLiteral("termin_ort")),
                          164, false, false);
        karte.resize(360, 164);
        QVERIFY(geladen(karte));
        QCOMPARE(nadelTexte(karte), QStringList{QStringLiteral("10:00")});
        QCOMPARE(nadeln(karte).first()->property("farbe").value<QColor>(), StartFarben::von().okText);
        QVERIFY(karte.karte()->linien().isEmpty());
        QVERIFY(m_u->server().anfragenAn(kRoute).isEmpty());
        // One pin and no companion: no fit, zoom 15 on that pin.
        QCOMPARE(karte.karte()->zoom(), 15.0);
        QVERIFY(nahe(karte.karte()->mitte(), koordinaten ? eigen : m_orte.value(QStringLiteral("Seydelstraße 2"))));
    }

    void routeAb151Meter_data()
    {
        QTest::addColumn<double>("meter");
        QTest::addColumn<int>("routen");
        QTest::newRow("150 m") << 150.0 << 0;
        QTest::newRow("150.4 m") << 150.4 << 0;
        QTest::newRow("151 m") << 151.0 << 1;
    }
    void routeAb151Meter()
    {
        QFETCH(double, meter);
        QFETCH(int, routen);
        const GeoPunkt ort = m_orte.value(QStringLiteral("Seydelstraße 2"));
        TerminKarte karte(termin(3, QStringLiteral("Seydelstraße 2"), nordVon(ort, meter)), 200, false, true);
        karte.resize(360, 200);
        QVERIFY(geladen(karte));
        QCOMPARE(nadeln(karte).size(), 2);
        QCOMPARE(m_u->server().anfragenAn(kRoute).size(), routen);
        QCOMPARE(karte.karte()->linien().size(), routen);
        if (routen)
            QCOMPARE(m_u->server().anfragenAn(kRoute).first().query.queryItemValue("art"), QStringLiteral("fuss"));
    }

    // The companion moving inside the fitted area keeps the member's zoom; leaving it refits.
    void begleitungBewegtSich()
    {
        Termin x = termin(4, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600));
        TerminKarte karte(x, 240, true, true);
        karte.resize(600, 240);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        QVERIFY(geladen(karte));
        UnterwegsStand s;
        s.art = QStringLiteral("bus");
        s.lat = versetzt(kMitte, -400, 400).lat;
        s.lon = versetzt(kMitte, -400, 400).lon;
        x.unterwegs = s;
        karte.setTermin(x);
        QCOMPARE(karte.ladeNummer(), 1);
        QCOMPARE(nadelTexte(karte).last(), t->unterwegsAuto());
        QCOMPARE(nadeln(karte).last()->height(), 52);
        QCOMPARE(karte.kameraZaehler(), 0);
        QPointer<MapView> ansicht = karte.karte();
        const double eingepasst = ansicht->zoom();
        // The member zooms in; the companion moves a little.
        QTest::mouseDClick(ansicht, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        const double eigenerZoom = ansicht->zoom();
        QCOMPARE(eigenerZoom, std::min(18.0, eingepasst + 1));
        s.lat = versetzt(kMitte, -350, 420).lat;
        x.unterwegs = s;
        karte.setTermin(x);
        QCOMPARE(karte.karte(), ansicht.data());
        QCOMPARE(ansicht->zoom(), eigenerZoom);
        QCOMPARE(karte.kameraZaehler(), 0);
        // Far outside: a new view fitted to all points.
        const GeoPunkt weit = versetzt(kMitte, 2200, -1800);
        s.lat = weit.lat;
        s.lon = weit.lon;
        x.unterwegs = s;
        karte.setTermin(x);
        QCOMPARE(karte.kameraZaehler(), 1);
        QVERIFY(!ansicht);
        QCOMPARE(karte.kameraSchluessel().left(5), QStringLiteral("true-"));
        QVERIFY(!TerminKarte::autoDraussen(karte.kameraBereich(), weit));
        QCOMPARE(karte.ladeNummer(), 1);
    }

    // The map's state lives in its controller, which loads without any widget; the widget only shows it.
    void steuerungOhneWidget_data()
    {
        QTest::addColumn<QString>("ort");
        QTest::addColumn<bool>("mitTreffpunkt");
        QTest::addColumn<bool>("gezeigt");
        QTest::newRow("place and meeting point") << "Seydelstraße 2" << true << true;
        QTest::newRow("place only") << "Seydelstraße 2" << false << true;
        QTest::newRow("nothing found") << "Nirgendwo 1" << false << false;
    }
    void steuerungOhneWidget()
    {
        QFETCH(QString, ort);
        QFETCH(bool, mitTreffpunkt);
        QFETCH(bool, gezeigt);
        const std::optional<GeoPunkt> treffpunkt =
            mitTreffpunkt ? std::optional<GeoPunkt>(versetzt(kMitte, -900, 600)) : std::nullopt;
        TerminKarteSteuerung s(termin(9, ort, treffpunkt), false);
        QSignalSpy geladenSpy(&s, &TerminKarteSteuerung::geladen);
        QCOMPARE(s.zustand(), TerminKarteSteuerung::Zustand::laedt);
        s.laden();
        QVERIFY(bisWahr([&] { return !geladenSpy.isEmpty(); }));
        QCOMPARE(geladenSpy.first().first().toBool(), gezeigt);
        QCOMPARE(s.zustand(),
                 gezeigt ? TerminKarteSteuerung::Zustand::gezeigt : TerminKarteSteuerung::Zustand::verborgen);
        if (!gezeigt) {
            QVERIFY(!s.bild());
            return;
        }
        QVERIFY(s.bild()->quelle && s.bild()->stil);
        QVERIFY(nahe(*s.bild()->ort, versetzt(kMitte, 420, 330)));
        QCOMPARE(s.bild()->route.has_value(), mitTreffpunkt);
        QCOMPARE(s.bild()->punkte().size(), mitTreffpunkt ? 2 : 1);
    }

    void neueBeschreibung_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<int>("ladungen");
        QTest::newRow("status") << "status" << 1;
        QTest::newRow("title") << "title" << 1;
        QTest::newRow("location") << "location" << 2;
        QTest::newRow("meeting kind") << "art" << 2;
        QTest::newRow("meeting latitude") << "lat" << 2;
    }
    void neueBeschreibung()
    {
        QFETCH(QString, was);
        QFETCH(int, ladungen);
        Termin x = termin(5, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600));
        TerminKarte karte(x, 200, false, true);
        QVERIFY(geladen(karte));
        if (was == QLatin1String("status"))
            x.status = QStringLiteral("cancelled");
        else if (was == QLatin1String("title"))
            x.title = QStringLiteral("Anders");
        else if (was == QLatin1String("location"))
            x.location = QStringLiteral("Seydelstraße 3");
        else if (was == QLatin1String("art"))
            x.treffpunktArt = QStringLiteral("termin_ort");
        else
            x.treffpunktLat = *x.treffpunktLat + 0.001;
        karte.setTermin(x);
        QCOMPARE(karte.ladeNummer(), ladungen);
    }

    // The theme switch loads the other style; tile source and geocoding are not asked again.
    void themaWechsel()
    {
        TerminKarte karte(termin(6, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600)), 240, true, true);
        karte.resize(600, 240);
        QVERIFY(geladen(karte));
        MapView* ansicht = karte.karte();
        QCOMPARE(ansicht->stil()->id(), QStringLiteral("norvana-karte-hell"));
        const auto quelle = ansicht->quelle();
        themaSetzen(true);
        QVERIFY(bisWahr([&] { return karte.karte()->stil()->id() == QLatin1String("norvana-karte-dunkel"); }));
        QCOMPARE(karte.karte(), ansicht);
        QCOMPARE(ansicht->quelle(), quelle);
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        QCOMPARE(m_u->server().anfragenAn(kSuche).size(), 1);
        QCOMPARE(m_u->server().anfragenAn(kRoute).size(), 1);
        QCOMPARE(nadeln(karte)[0]->property("farbe").value<QColor>(), StartFarben::dark().danger);
    }

    // Without the map file every map hides and each callback hears false; for 120 s no map asks again.
    void ohneKartendatei()
    {
        m_u->server().antworte("GET", kInfo, TestServer::Antwort::json(R"({"karte":"deutschland-2026.pmtiles"})"));
        QWidget seite;
        auto* spalte = new QVBoxLayout(&seite);
        QList<bool> eins, zwei;
        auto* a = new TerminKarte(termin(7, QStringLiteral("Seydelstraße 2")), 164, false, false,
                                  [&eins](bool da) { eins << da; });
        auto* b = new TerminKarte(termin(8, QString(), versetzt(kMitte, 10, 10)), 220, true, true,
                                  [&zwei](bool da) { zwei << da; });
        spalte->addWidget(a);
        spalte->addWidget(b);
        seite.show();
        QVERIFY(bisWahr([&] { return !eins.isEmpty() && !zwei.isEmpty(); }));
        QCOMPARE(eins, QList<bool>{false});
        QCOMPARE(zwei, QList<bool>{false});
        QVERIFY(a->isHidden());
        QVERIFY(b->isHidden());
        QCOMPARE(a->zustand(), TerminKarte::Zustand::verborgen);
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        m_u->uhr().vorspulen(60000);
        QList<bool> drei;
        TerminKarte c(termin(9, QStringLiteral("Seydelstraße 2")), 164, false, false, [&drei](bool da) { drei << da; });
        QVERIFY(bisWahr([&] { return !drei.isEmpty(); }));
        QCOMPARE(drei, QList<bool>{false});
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        // A window without a parent never opens itself.
        QVERIFY(!c.isVisible());
    }

    // A place that cannot be found drops its pin; the meeting point alone still gives a map.
    void ortNichtGefunden()
    {
        TerminKarte karte(termin(10, QStringLiteral("Nirgendwo 1"), versetzt(kMitte, 10, 10)), 164, false, false);
        QVERIFY(geladen(karte));
        QCOMPARE(karte.zustand(), TerminKarte::Zustand::gezeigt);
        // Without a known meeting kind the pin tells the appointment's time.
        QCOMPARE(nadelTexte(karte), QStringList{QStringLiteral("10:30")});
        QVERIFY(m_u->server().anfragenAn(kRoute).isEmpty());
    }

    // The member's travel route: dotted, with its start pin; a single point draws no line but its start.
    void reiseweg_data()
    {
        QTest::addColumn<int>("punkte");
        QTest::addColumn<int>("gepunktet");
        QTest::newRow("route") << 3 << 1;
        QTest::newRow("one point") << 1 << 0;
    }
    void reiseweg()
    {
        QFETCH(int, punkte);
        QFETCH(int, gepunktet);
        const Termin x = termin(11 + punkte, QStringLiteral("Seydelstraße 2"));
        TerminKarte karte(x, 240, true, true);
        karte.resize(600, 240);
        QVERIFY(geladen(karte));
        QVERIFY(karte.kameraBereich() == std::nullopt);
        QPointer<MapView> vorher = karte.karte();
        AnreiseWeg weg;
        for (int i = 0; i < punkte; ++i)
            weg.punkte.append(versetzt(kMitte, -1500 + 300 * i, -600));
        AnreiseWege::fuer(x).setzen(weg);
        QVERIFY(!vorher);
        QCOMPARE(nadelTexte(karte).last(), t->anreiseStart());
        QCOMPARE(nadeln(karte).last()->property("farbe").value<QColor>(), StartFarben::von().accent);
        int gezaehlt = 0;
        for (const MapLinie& l : karte.karte()->linien())
            gezaehlt += l.gepunktet ? 1 : 0;
        QCOMPARE(gezaehlt, gepunktet);
        // Written again with the same points: a new route, fitted again.
        vorher = karte.karte();
        AnreiseWege::fuer(x).setzen(weg);
        QVERIFY(!vorher);
        QVERIFY(karte.karte());
    }

    // What the member can do on an interactive map: drag and zoom, by keys too; a map that is not
    // interactive ignores both.
    void bedienung_data()
    {
        QTest::addColumn<bool>("interaktiv");
        QTest::newRow("interactive") << true;
        QTest::newRow("not interactive") << false;
    }
    void bedienung()
    {
        QFETCH(bool, interaktiv);
        QWidget seite;
        auto* spalte = new QVBoxLayout(&seite);
        auto* karte = new TerminKarte(termin(20, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600)), 240,
                                      true, interaktiv);
        spalte->addWidget(karte);
        seite.resize(600, 280);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        QVERIFY(geladen(*karte));
        QVERIFY(allesBenannt(&seite));
        MapView* ansicht = karte->karte();
        // A stop for the keys only where the pointer works too, named by the place it shows.
        QCOMPARE(ansicht->focusPolicy() == Qt::StrongFocus, interaktiv);
        QCOMPARE(ansicht->accessibleName(), QStringLiteral("Seydelstraße 2"));
        const GeoPunkt vorher = ansicht->mitte();
        const double zoom = ansicht->zoom();
        QWidget* ziel = seite.childAt(ansicht->mapTo(&seite, QPoint(300, 120)));
        QCOMPARE(ziel == ansicht, interaktiv);
        if (!ziel)
            ziel = &seite;
        QTest::mousePress(ziel, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        QTest::mouseMove(ziel, QPoint(250, 100));
        QTest::mouseMove(ziel, QPoint(200, 80));
        QTest::mouseRelease(ziel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 80));
        QCOMPARE(!nahe(ansicht->mitte(), vorher), interaktiv);
        QTest::mouseDClick(ziel, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        QCOMPARE(ansicht->zoom() != zoom, interaktiv);
    }

    // A pin stands out from the map's own labels: over a map of black text, nothing of it shows
    // between the pin's label and its dot, nor right at the rim of the label.
    void nadelHebtSichAb()
    {
        TerminKarte karte(
            termin(2, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600), QStringLiteral("bahnhof")), 240,
            true, true);
        karte.resize(600, 240);
        QVERIFY(geladen(karte));
        const StartFarben& f = StartFarben::von();
        for (QWidget* nadel : nadeln(karte)) {
            QImage bild(nadel->size(), QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::black);
            nadel->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
            const auto karteZeigtSich = [&](int x, int y) { return QColor(bild.pixel(x, y)) == QColor(Qt::black); };
            const auto abstand = [](QColor a, QColor b) {
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            };
            const int mitte = nadel->width() / 2;
            int oben = 0;
            while (oben < bild.height() && karteZeigtSich(mitte, oben))
                ++oben;
            QVERIFY(oben < bild.height() / 2);
            for (int y = oben; y < bild.height() - 2; ++y)
                QVERIFY2(!karteZeigtSich(mitte, y), qPrintable(QStringLiteral("row %1").arg(y)));
            // Across the label's middle: from the map into the halo first, the border inside it.
            const int zeile = oben + 8;
            int links = 0;
            while (links < mitte && karteZeigtSich(links, zeile))
                ++links;
            QVERIFY(links < mitte);
            const QColor neben(bild.pixel(links + 1, zeile));
            const QColor farbe = nadel->property("farbe").value<QColor>();
            QVERIFY2(abstand(neben, f.card) < abstand(neben, farbe), qPrintable(neben.name()));
        }
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        Termin x = termin(30, QStringLiteral("Seydelstraße 2"), versetzt(kMitte, -900, 600), QStringLiteral("bahnhof"));
        UnterwegsStand s;
        s.art = QStringLiteral("tram");
        s.lat = versetzt(kMitte, -1200, 100).lat;
        s.lon = versetzt(kMitte, -1200, 100).lon;
        x.unterwegs = s;
        QWidget seite;
        auto* spalte = new QVBoxLayout(&seite);
        spalte->setContentsMargins(0, 0, 0, 0);
        auto* breit = new TerminKarte(x, 280, true, true);
        auto* schmal = new TerminKarte(termin(31, QStringLiteral("Seydelstraße 2")), 164, false, false);
        spalte->addWidget(breit);
        spalte->addWidget(schmal);
        seite.resize(640, 460);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        QVERIFY(geladen(*breit));
        QVERIFY(geladen(*schmal));
        QVERIFY(breit->karte() && schmal->karte());
        QVERIFY(bisWahr([&] { return breit->karte()->kachelnBereit() && schmal->karte()->kachelnBereit(); }));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(allesBenannt(&seite));
        QVERIFY(bildSpeichern(&seite, dunkel ? QStringLiteral("terminkarte-dunkel.png")
                                             : QStringLiteral("terminkarte-hell.png")));
    }
};

QTEST_MAIN(TestTerminKarte)
#include "test_terminkarte.moc"
