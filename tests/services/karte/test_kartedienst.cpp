#include "ApiTestUmgebung.h"
#include "DebugMitschrift.h"
#include "KartenSchreiber.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "services/karte/KarteDienst.h"
#include "services/karte/KarteHilfen.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/PinnedTrustSet.h"
#include "services/network/ServerAdresse.h"

#include <QTest>
#include <cmath>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kInfo = QStringLiteral("/api/karte/info.php");
const QString kSuche = QStringLiteral("/api/karte/suche.php");
const QString kRoute = QStringLiteral("/api/karte/route.php");
const QString kArchiv = QStringLiteral("/api/karte/deutschland-20260101.pmtiles");

// The point north of von whose Vincenty distance from it is meter (to a millimetre).
GeoPunkt nordVon(GeoPunkt von, double meter)
{
    double unten = 0;
    double oben = 0.1;
    for (int i = 0; i < 100; ++i) {
        const double mitte = (unten + oben) / 2;
        if (*vincentyMeter(von, {von.lat + mitte, von.lon}) < meter)
            unten = mitte;
        else
            oben = mitte;
    }
    return {von.lat + (unten + oben) / 2, von.lon};
}

QString suchwort(const TestServer::Anfrage& a)
{
    return a.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
}
} // namespace

class TestKarteDienst : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
    }
    void cleanup() { m_u.reset(); }

    void punkt()
    {
        QCOMPARE(KarteDienst::_punkt({52.52, 13.405}), QStringLiteral("52.520000,13.405000"));
        QCOMPARE(KarteDienst::_punkt({-33.8688197, -151.2092954}), QStringLiteral("-33.868820,-151.209295"));
    }

    void suchtext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gesucht"); // empty: none
        QTest::newRow("blanks") << "  Seydelstraße   2 \t 10117  Berlin "
                                << "Seydelstraße 2 10117 Berlin";
        QTest::newRow("twelve words") << "a1 b2 c3 d4 e5 f6 g7 h8 i9 j10 k11 l12"
                                      << "a1 b2 c3 d4 e5 f6 g7 h8";
        QTest::newRow("150 without blanks") << QString(150, QLatin1Char('x')) << QString(100, QLatin1Char('x'));
        QTest::newRow("two characters") << "ab" << QString();
        QTest::newRow("blanks only") << "     " << QString();
        QTest::newRow("three characters") << " abc "
                                          << "abc";
    }
    void suchtext()
    {
        QFETCH(QString, text);
        QFETCH(QString, gesucht);
        m_u->server().antworte("GET", kSuche, TestServer::Antwort::json(R"({"treffer":[]})"));
        KarteDienst dienst(&m_u->api());
        QCOMPARE(KarteDienst::_suchtext(text).value_or(QString()), gesucht);
        QVERIFY(!abwarten(dienst.adresse(text)));
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kSuche);
        QCOMPARE(gesendet.size(), gesucht.isEmpty() ? 0 : 1);
        if (!gesucht.isEmpty())
            QCOMPARE(suchwort(gesendet.first()), gesucht);
    }

    // Characters that mean something in a query reach the server as themselves.
    void suchtextWirdKodiert()
    {
        m_u->server().antworte("GET", kSuche, TestServer::Antwort::json(R"({"treffer":[]})"));
        KarteDienst dienst(&m_u->api());
        abwarten(dienst.adresse(QStringLiteral("Weg 1+2 & Söhne #3")));
        QCOMPARE(suchwort(m_u->einzigeAnfrage()), QStringLiteral("Weg 1+2 & Söhne #3"));
    }

    void gleicherSuchtextEineAnfrage()
    {
        TestServer::Antwort langsam =
            TestServer::Antwort::json(R"({"treffer":[{"art":"adresse","lat":52.5,"lon":13.4}]})");
        langsam.verzoegerungMs = 100;
        m_u->server().antworte("GET", kSuche, langsam);
        KarteDienst dienst(&m_u->api());
        Laufend<std::optional<GeoPunkt>> eins(dienst.adresse(QStringLiteral("Turmstraße 21")));
        Laufend<std::optional<GeoPunkt>> zwei(dienst.adresse(QStringLiteral("  Turmstraße    21 ")));
        QVERIFY(eins.abwarten());
        QVERIFY(zwei.abwarten());
        QCOMPARE(eins.wert(), std::optional<GeoPunkt>(GeoPunkt{52.5, 13.4}));
        QCOMPARE(zwei.wert(), eins.wert());
        // Cached: a third call asks nothing.
        QCOMPARE(abwarten(dienst.adresse(QStringLiteral("Turmstraße 21"))), eins.wert());
        QCOMPARE(m_u->server().anfragenAn(kSuche).size(), 1);
    }

    void besterTreffer_data()
    {
        QTest::addColumn<QByteArray>("treffer");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("adresse beats an earlier poi")
            << QByteArray(R"([{"art":"poi","lat":1,"lon":2},{"art":"adresse","lat":3,"lon":4}])") << true << 3.0 << 4.0;
        QTest::newRow("decimal comma skipped")
            << QByteArray(R"([{"art":"adresse","lat":"52,5","lon":"13.4"},{"art":"adresse","lat":"52.6","lon":13.5}])")
            << true << 52.6 << 13.5;
        QTest::newRow("then the first poi")
            << QByteArray(R"([{"art":"adresse","lat":"52,5","lon":"13.4"},{"art":"poi","lat":"x","lon":1},)"
                          R"({"art":"poi","lat":" 7.25 ","lon":"-8"}])")
            << true << 7.25 << -8.0;
        QTest::newRow("strasse last") << QByteArray(R"([{"art":"strasse","lat":5,"lon":6},{"art":"poi","lat":7}])")
                                      << true << 5.0 << 6.0;
        QTest::newRow("other kinds only")
            << QByteArray(R"([{"art":"ort","lat":5,"lon":6},{"art":"Adresse","lat":1,"lon":1},[1,2],"adresse"])")
            << false << 0.0 << 0.0;
        QTest::newRow("not a number") << QByteArray(R"([{"art":"adresse","lat":"NaN","lon":"Infinity"},)"
                                                    R"({"art":"adresse","lat":true,"lon":null}])")
                                      << false << 0.0 << 0.0;
        QTest::newRow("none") << QByteArray("[]") << false << 0.0 << 0.0;
    }
    void besterTreffer()
    {
        QFETCH(QByteArray, treffer);
        QFETCH(bool, gefunden);
        QFETCH(double, lat);
        QFETCH(double, lon);
        const std::optional<GeoPunkt> p = KarteDienst::besterTreffer(*json::parsen(treffer));
        QCOMPARE(p.has_value(), gefunden);
        if (p) {
            QCOMPARE(p->lat, lat);
            QCOMPARE(p->lon, lon);
        }
    }

    // A failed search is forgotten, an answer without a hit kept.
    void sucheFehlerVergessen_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QString>("konsole");
        QTest::newRow("500") << TestServer::Antwort::json(R"({"treffer":[]})", 500) << 2 << QString();
        QTest::newRow("no JSON") << TestServer::Antwort::mitTyp(200, "text/html", "<html>") << 2
                                 << "[Karte] suche.php: ";
        QTest::newRow("no hit") << TestServer::Antwort::json(R"({"treffer":[{"art":"ort","lat":1,"lon":2}]})") << 1
                                << QString();
        QTest::newRow("treffer no list") << TestServer::Antwort::json(R"({"treffer":{"art":"adresse"}})") << 1
                                         << QString();
    }
    void sucheFehlerVergessen()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(int, anfragen);
        QFETCH(QString, konsole);
        m_u->server().antworte("GET", kSuche, antwort);
        KarteDienst dienst(&m_u->api());
        DebugMitschrift mitschrift;
        QVERIFY(!abwarten(dienst.adresse(QStringLiteral("Turmstraße 21"))));
        QVERIFY(!abwarten(dienst.adresse(QStringLiteral("Turmstraße 21"))));
        QCOMPARE(m_u->server().anfragenAn(kSuche).size(), anfragen);
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] suche.php: ")).size(), konsole.isEmpty() ? 0 : 2);
    }

    void routeArtNachEntfernung_data()
    {
        QTest::addColumn<double>("meter");
        QTest::addColumn<QString>("art");
        QTest::newRow("2000 m") << 2000.0 << "fuss";
        QTest::newRow("2000.4 m") << 2000.4 << "fuss";
        QTest::newRow("2001 m") << 2001.0 << "auto";
        QTest::newRow("next door") << 20.0 << "fuss";
    }
    void routeArtNachEntfernung()
    {
        QFETCH(double, meter);
        QFETCH(QString, art);
        m_u->server().antworte("GET", kRoute, TestServer::Antwort::json(R"({"punkte":[[13.4,52.5],[13.41,52.51]]})"));
        KarteDienst dienst(&m_u->api());
        const GeoPunkt von{52.52, 13.405};
        const GeoPunkt nach = nordVon(von, meter);
        const std::optional<QList<GeoPunkt>> weg = abwarten(dienst.route(von, nach));
        QVERIFY(weg);
        QCOMPARE(*weg, (QList<GeoPunkt>{{52.5, 13.4}, {52.51, 13.41}}));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.query.queryItemValue("art"), art);
        QCOMPARE(a.query.queryItemValue("von", QUrl::FullyDecoded), KarteDienst::_punkt(von));
        QCOMPARE(a.query.queryItemValue("nach", QUrl::FullyDecoded), KarteDienst::_punkt(nach));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QVERIFY(a.header("X-Device-Key").isEmpty());
        QVERIFY(a.header("Content-Type").isEmpty());
    }

    // Nearly antipodal points, where Vincenty does not settle, are routed by car.
    void routeFastAntipodal()
    {
        m_u->server().antworte("GET", kRoute, TestServer::Antwort::json(R"({"punkte":[]})"));
        KarteDienst dienst(&m_u->api());
        abwarten(dienst.route({0, 0}, {0.5, 179.7}));
        QCOMPARE(m_u->einzigeAnfrage().query.queryItemValue("art"), QStringLiteral("auto"));
    }

    void routeZwischenspeicher_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<bool>("konsole");
        QTest::newRow("single pair kept")
            << TestServer::Antwort::json(R"({"punkte":[[13.4,52.5]]})") << false << 1 << false;
        QTest::newRow("500 forgotten") << TestServer::Antwort::json(R"({"punkte":[[13.4,52.5],[13.5,52.6]]})", 500)
                                       << false << 2 << false;
        QTest::newRow("no JSON forgotten") << TestServer::Antwort::mitTyp(200, "text/plain", "x") << false << 2 << true;
        QTest::newRow("punkte no list kept")
            << TestServer::Antwort::json(R"({"punkte":"none"})") << false << 1 << false;
        QTest::newRow("bad pairs skipped")
            << TestServer::Antwort::json(R"({"punkte":[[13.4,52.5,7],["13.45",52.55],[13.5],[13,52],{"a":1}]})") << true
            << 1 << false;
    }
    void routeZwischenspeicher()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, gefunden);
        QFETCH(int, anfragen);
        QFETCH(bool, konsole);
        m_u->server().antworte("GET", kRoute, antwort);
        KarteDienst dienst(&m_u->api());
        DebugMitschrift mitschrift;
        const GeoPunkt von{52.52, 13.405};
        const GeoPunkt nach{52.53, 13.41};
        const auto erst = abwarten(dienst.route(von, nach));
        const auto zweit = abwarten(dienst.route(von, nach));
        QCOMPARE(erst.has_value(), gefunden);
        QCOMPARE(zweit.has_value(), gefunden);
        if (gefunden)
            QCOMPARE(*erst, (QList<GeoPunkt>{{52.5, 13.4}, {52.0, 13.0}}));
        QCOMPARE(m_u->server().anfragenAn(kRoute).size(), anfragen);
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] route.php: ")).isEmpty(), !konsole);
        // The other direction is another key and another request.
        abwarten(dienst.route(nach, von));
        QCOMPARE(m_u->server().anfragenAn(kRoute).size(), anfragen + 1);
    }

    void nach401EinmalErneuert_data()
    {
        QTest::addColumn<bool>("erneuert");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("new token") << true << 2;
        QTest::newRow("refresh refused") << false << 1;
    }
    void nach401EinmalErneuert()
    {
        QFETCH(bool, erneuert);
        QFETCH(int, anfragen);
        m_u->server().antworteFolge("GET", kSuche,
                                    {TestServer::Antwort::json("{}", 401),
                                     TestServer::Antwort::json(R"({"treffer":[{"art":"poi","lat":1,"lon":2}]})"),
                                     TestServer::Antwort::json("{}", 401)});
        m_u->server().antworte("POST", kPfadErneuern,
                               erneuert ? TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})")
                                        : TestServer::Antwort::json(R"({"success":false})", 401));
        KarteDienst dienst(&m_u->api());
        const std::optional<GeoPunkt> p = abwarten(dienst.adresse(QStringLiteral("Turmstraße")));
        QCOMPARE(p.has_value(), erneuert);
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kSuche);
        QCOMPARE(gesendet.size(), anfragen);
        if (erneuert)
            QCOMPARE(gesendet.last().header("Authorization"), QByteArray("Bearer zugang-2"));
    }

    // A bad name from info.php gives none and a pause of 120 s without any request.
    void karteDateiPause_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("konsole");
        QTest::newRow("four-digit date") << TestServer::Antwort::json(R"({"karte":"deutschland-2026.pmtiles"})")
                                         << false;
        QTest::newRow("path") << TestServer::Antwort::json(R"({"karte":"../deutschland-20260101.pmtiles"})") << false;
        QTest::newRow("line break") << TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles\n"})")
                                    << false;
        QTest::newRow("no text") << TestServer::Antwort::json(R"({"karte":20260101})") << false;
        QTest::newRow("500") << TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})", 500) << false;
        QTest::newRow("no JSON") << TestServer::Antwort::mitTyp(200, "text/html", "<b>") << true;
    }
    void karteDateiPause()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, konsole);
        m_u->server().antworte("GET", kInfo, antwort);
        KarteDienst dienst(&m_u->api());
        DebugMitschrift mitschrift;
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] info.php: ")).size(), konsole ? 1 : 0);
        m_u->uhr().vorspulen(60000);
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QVERIFY(!abwarten(dienst.karteDatei()));
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        m_u->uhr().vorspulen(61000);
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 2);
    }

    void karteAdresseNurFuerKartennamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gut");
        QTest::newRow("good") << "deutschland-20260101.pmtiles" << true;
        QTest::newRow("four digits") << "deutschland-2026.pmtiles" << false;
        QTest::newRow("path") << "karten/deutschland-20260101.pmtiles" << false;
        QTest::newRow("upper case") << "Deutschland-20260101.pmtiles" << false;
        QTest::newRow("other digits") << QString::fromUtf8("deutschland-٢٠٢٦٠١٠١.pmtiles") << false;
    }
    void karteAdresseNurFuerKartennamen()
    {
        QFETCH(QString, name);
        QFETCH(bool, gut);
        if (gut) {
            QCOMPARE(karteAdresse(name).toString(),
                     ServerAdresse::apiBasis().toString() + QStringLiteral("/karte/") + name);
            return;
        }
        try {
            karteAdresse(name);
            QFAIL("no error");
        } catch (const ArgumentFehler& f) {
            QCOMPARE(f.name(), QStringLiteral("datei"));
            QCOMPARE(f.meldung(), QStringLiteral("kein Kartenname vom Server"));
            QCOMPARE(f.wert(), name);
        }
    }

    // Two maps at once: one name request, one opening; afterwards no request for the name.
    void kachelQuelleGeteilt()
    {
        const QByteArray archiv = demoKarte::archiv();
        TestServer::Antwort name = TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})");
        name.verzoegerungMs = 50;
        m_u->server().antworte("GET", kInfo, name);
        m_u->server().antworteMit("GET", kArchiv,
                                  [archiv](const TestServer::Anfrage& a) { return bereichsAntwort(archiv, a); });
        KarteDienst dienst(&m_u->api());
        Laufend<std::shared_ptr<PmtilesArchiv>> eins(dienst.kachelQuelle());
        Laufend<std::shared_ptr<PmtilesArchiv>> zwei(dienst.kachelQuelle());
        QVERIFY(eins.abwarten());
        QVERIFY(zwei.abwarten());
        QVERIFY(eins.wert());
        QCOMPARE(eins.wert(), zwei.wert());
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        const int gelesen = m_u->server().anfragenAn(kArchiv).size();
        QCOMPARE(gelesen, 1);
        QCOMPARE(m_u->server().anfragenAn(kArchiv).first().header("Authorization"), QByteArray("Bearer zugang-1"));
        // A tile read through the source goes through the service's tile client.
        const std::optional<QByteArray> kachel = abwarten(eins.wert()->kachel(14, 8802, 5373));
        QVERIFY(kachel);
        QVERIFY(m_u->server().anfragenAn(kArchiv).size() > gelesen);
        QCOMPARE(abwarten(dienst.kachelQuelle()), eins.wert());
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
    }

    // An archive that cannot be read: none, a pause, and the name is asked again after it.
    void kachelQuelleKaputt()
    {
        m_u->server().antworte("GET", kInfo, TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})"));
        m_u->server().antworte("GET", kArchiv, TestServer::Antwort::mitTyp(404, "text/html", "nein"));
        KarteDienst dienst(&m_u->api());
        DebugMitschrift mitschrift;
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] Kartendatei: ")).size(), 1);
        m_u->uhr().vorspulen(60000);
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 1);
        m_u->uhr().vorspulen(61000);
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QCOMPARE(m_u->server().anfragenAn(kInfo).size(), 2);
        QCOMPARE(m_u->server().anfragenAn(kArchiv).size(), 2);
    }

    void kachelLesen401_data()
    {
        QTest::addColumn<bool>("erneuert");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<int>("status");
        QTest::newRow("new token") << true << 2 << 206;
        QTest::newRow("refresh refused") << false << 1 << 401;
    }
    void kachelLesen401()
    {
        QFETCH(bool, erneuert);
        QFETCH(int, anfragen);
        QFETCH(int, status);
        TestServer::Antwort teil = TestServer::Antwort::mitTyp(206, "application/octet-stream", "abcd");
        teil.headers.append({QByteArrayLiteral("Content-Range"), QByteArrayLiteral("bytes 0-3/10")});
        m_u->server().antworteFolge(
            "GET", kArchiv,
            {TestServer::Antwort::mitTyp(401, "application/json", R"({"message":"abgelaufen"})"), teil});
        m_u->server().antworte("POST", kPfadErneuern,
                               erneuert ? TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})")
                                        : TestServer::Antwort::json(R"({"success":false})", 401));
        KarteDienst dienst(&m_u->api());
        std::unique_ptr<HttpClient> kachel = dienst.kachelClient();
        HttpAnfrage anfrage;
        anfrage.url = karteAdresse(QStringLiteral("deutschland-20260101.pmtiles"));
        anfrage.headers = {{"Range", "bytes=0-3"}};
        const HttpAntwort antwort = abwarten(kachel->send(anfrage));
        QCOMPARE(antwort.status, status);
        QCOMPARE(antwort.body, erneuert ? QByteArray("abcd") : QByteArray());
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kArchiv);
        QCOMPARE(gesendet.size(), anfragen);
        QCOMPARE(gesendet.last().header("Range"), QByteArray("bytes=0-3"));
        QCOMPARE(gesendet.last().header("Authorization"),
                 erneuert ? QByteArray("Bearer zugang-2") : QByteArray("Bearer zugang-1"));
    }

    // Without a refresh token the 401 comes as it is, body included.
    void kachelLesen401OhneErneuerung()
    {
        abwarten(m_u->api().clearTokens());
        m_u->server().antworte("GET", kArchiv, TestServer::Antwort::mitTyp(401, "text/plain", "nein"));
        KarteDienst dienst(&m_u->api());
        std::unique_ptr<HttpClient> kachel = dienst.kachelClient();
        const HttpAntwort antwort =
            abwarten(kachel->get(karteAdresse(QStringLiteral("deutschland-20260101.pmtiles")), {}));
        QCOMPARE(antwort.status, 401);
        QCOMPARE(antwort.body, QByteArray("nein"));
        QCOMPARE(m_u->server().anfragenAn(kPfadErneuern).size(), 0);
        QVERIFY(m_u->einzigeAnfrage().header("Authorization").isEmpty());
    }

    void kachelKopfNurUnterApi_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("agent");
        QTest::newRow("under the API") << "/api/karte/x.pmtiles" << QByteArray("Bearer zugang-1")
                                       << QByteArray("NORVANA-Mitglied/1.0");
        QTest::newRow("elsewhere") << "/karte/x.pmtiles" << QByteArray("Bearer fremd") << QByteArray("Kachelleser");
        QTest::newRow("api prefix only") << "/apix/karte/x.pmtiles" << QByteArray("Bearer fremd")
                                         << QByteArray("Kachelleser");
    }
    void kachelKopfNurUnterApi()
    {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, agent);
        m_u->server().antworte("GET", pfad, TestServer::Antwort::mitTyp(200, "application/octet-stream", "x"));
        KarteDienst dienst(&m_u->api());
        std::unique_ptr<HttpClient> kachel = dienst.kachelClient();
        HttpAnfrage anfrage;
        anfrage.url = ServerAdresse::endpunkt(pfad);
        anfrage.headers = {{"authorization", "Bearer fremd"}, {"User-Agent", "Kachelleser"}, {"Range", "bytes=0-0"}};
        anfrage.body = "soll nicht mit";
        QCOMPARE(abwarten(kachel->send(anfrage)).status, 200);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.header("Authorization"), authorization);
        QCOMPARE(a.header("User-Agent"), agent);
        QCOMPARE(a.header("Range"), QByteArray("bytes=0-0"));
        QCOMPARE(a.kopfNamen().count("authorization"), 1);
        QVERIFY(a.body.isEmpty());
    }

    void thema_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("id");
        QTest::newRow("light") << false << "norvana-karte-hell";
        QTest::newRow("dark") << true << "norvana-karte-dunkel";
    }
    void thema()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, id);
        KarteDienst dienst(&m_u->api());
        const std::shared_ptr<const KartenStil> stil = abwarten(dienst.thema(dunkel));
        QVERIFY(stil);
        QCOMPARE(stil->id(), id);
        QVERIFY(!stil->ebenen().isEmpty());
        QCOMPARE(abwarten(dienst.thema(dunkel)), stil);
        QVERIFY(abwarten(dienst.thema(!dunkel)) != stil);
    }

    void karteThemaDokument()
    {
        const Json ebenen =
            Json::parse("[{\"id\":\"h\",\"type\":\"background\",\"paint\":{\"background-color\":\"#102030\"}}]");
        const std::shared_ptr<const KartenStil> stil = karteThema(ebenen, true);
        QCOMPARE(stil->id(), QStringLiteral("norvana-karte-dunkel"));
        QCOMPARE(stil->hintergrund(14), QColor(0x10, 0x20, 0x30));
    }

    // Without its trusted roots the service sends nothing, and never falls back to the system's trust.
    void ohneWurzelnKeineVerbindung()
    {
        m_u->server().antworte("GET", kInfo, TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})"));
        m_u->server().antworte("GET", kSuche, TestServer::Antwort::json(R"({"treffer":[]})"));
        KarteDienst dienst(&m_u->api(),
                           HttpClientFactory::createPinnedHttpClient(PinnedTrustSet::aus({}), std::chrono::seconds(15),
                                                                     std::chrono::seconds(15)));
        QVERIFY(!abwarten(dienst.kachelQuelle()));
        QVERIFY(!abwarten(dienst.adresse(QStringLiteral("Turmstraße"))));
        QVERIFY(m_u->server().anfragen().isEmpty());
    }

    // A search that hangs ends after 15 s and is forgotten.
    void zeitLimit()
    {
        TestServer::Antwort haengen;
        haengen.haengen = true;
        m_u->server().antworte("GET", kSuche, haengen);
        KarteDienst dienst(&m_u->api());
        DebugMitschrift mitschrift;
        Laufend<std::optional<GeoPunkt>> lauf(dienst.adresse(QStringLiteral("Turmstraße")));
        QVERIFY(bisWahr([this] { return m_u->server().anfragenAn(kSuche).size() == 1; }));
        m_u->uhr().vorspulen(14999);
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
        QCOMPARE(mitschrift.mit(QStringLiteral("[Karte] suche.php: ")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestKarteDienst)
#include "test_kartedienst.moc"
