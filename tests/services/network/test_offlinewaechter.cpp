#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/CircuitBreakerOpenException.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkResilience.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/ResilientHttpClient.h"
#include "services/network/TransportFehler.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The real server probe, counted; the target can change between checks.
struct Zaehler
{
    QUrl ziel;
    int gestartet = 0;
    int fertig = 0;
};

QCoro::Task<bool> gezaehlteProbe(std::shared_ptr<Zaehler> z)
{
    ++z->gestartet;
    const QUrl ziel = z->ziel;
    auto probe = OfflineWaechter::serverProbe(ziel);
    const bool ok = co_await probe;
    ++z->fertig;
    co_return ok;
}

} // namespace

class TestOfflineWaechter : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<Zaehler> m_probe;
    QUrl m_tot;

    OfflineWaechter& w() { return Dienste::hole<OfflineWaechter>(); }
    QUrl api() const { return m_server->basis().resolved(QUrl(QStringLiteral("/api"))); }

    // Started with the counted probe against target.
    void starten(const QUrl& ziel)
    {
        m_probe->ziel = ziel;
        auto z = m_probe;
        w().setzeProbe([z] { return gezaehlteProbe(z); });
        w().start(ziel);
    }

    bool probenFertig(int n)
    {
        return test::bisWahr([&] { return m_probe->fertig >= n; });
    }

    // The main window shown and active: the app has been in the foreground.
    void zeigeFenster()
    {
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::sichtbar);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(leben.zustand(), AppLebenszustand::resumed);
    }

    // Offline by the system's "none" (no check needed).
    void offlineGehen()
    {
        w().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(OfflineWaechter::keinNetzMs);
        QCOMPARE(w().zustand(), OfflineZustand::offline);
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("HEAD", "/api", TestServer::Antwort{200});
        m_server->antworte("GET", "/api/ok", TestServer::Antwort::json(R"({"success":true})"));
        m_tot = QUrl(QStringLiteral("https://127.0.0.1/api"));
        m_tot.setPort(freierPort());
        m_probe = std::make_shared<Zaehler>();
        Dienste::setze<AppLebenszyklus>(nullptr);
        Dienste::setze<OfflineWaechter>(nullptr);
    }

    void cleanup()
    {
        // No check may outlive the clock it runs on.
        QVERIFY(test::bisWahr([&] {
            return m_probe->fertig == m_probe->gestartet && !w().verdachtLaeuft() && !w().versuchtGerade();
        }));
        Dienste::setze<OfflineWaechter>(nullptr);
        Dienste::setze<AppLebenszyklus>(nullptr);
        Plattform::zuruecksetzen();
        m_server.reset();
        m_uhr.reset();
    }

    void probeAntwortIstErreichbar_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
        QTest::newRow("503") << 503;
        QTest::newRow("500") << 500;
        QTest::newRow("301, not followed") << 301;
    }

    void probeAntwortIstErreichbar()
    {
        QFETCH(int, status);
        TestServer::Antwort a{status};
        if (status == 301)
            a.headers = {{"Location", m_server->basis().resolved(QUrl("/anderswo")).toEncoded()}};
        m_server->antworte("HEAD", "/api", a);
        QVERIFY(test::abwarten(OfflineWaechter::serverProbe(api())));
        const auto anfragen = m_server->anfragen();
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].methode, QStringLiteral("HEAD"));
        QCOMPARE(anfragen[0].pfad, QStringLiteral("/api"));
        // The probe carries no header but the host.
        QCOMPARE(anfragen[0].kopfNamen(), QList<QByteArray>{"host"});
    }

    void probeOhneAntwort()
    {
        QSignalSpy abfang(&w(), &OfflineWaechter::abfangErkannt);
        QVERIFY(!test::abwarten(OfflineWaechter::serverProbe(m_tot)));
        QVERIFY(m_server->anfragen().isEmpty());
        QCOMPARE(abfang.count(), 0);
    }

    // A certificate that does not verify: someone answers in the middle, so
    // the network is there; the check says so and tells of the interception.
    void probeAbfangIstErreichbar_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("foreign authority") << "abfaenger";
        QTest::newRow("expired") << "abgelaufen";
        QTest::newRow("wrong host") << "falscherName";
        QTest::newRow("self-signed") << "selbstSigniert";
    }

    void probeAbfangIstErreichbar()
    {
        QFETCH(QString, fall);
        const QHash<QString, const test::TestZertifikate::Kette*> ketten{
            {"abfaenger", &test::TestZertifikate::abfaenger()},
            {"abgelaufen", &test::TestZertifikate::abgelaufen()},
            {"falscherName", &test::TestZertifikate::falscherName()},
            {"selbstSigniert", &test::TestZertifikate::selbstSigniert()},
        };
        m_server->setzeKette(*ketten.value(fall));
        QSignalSpy abfang(&w(), &OfflineWaechter::abfangErkannt);
        QVERIFY(test::abwarten(OfflineWaechter::serverProbe(api())));
        QVERIFY(m_server->anfragen().isEmpty());
        QCOMPARE(abfang.count(), 1);

        // A suspicion on that network never ends offline.
        starten(api());
        w().verdacht();
        QVERIFY(probenFertig(1));
        QVERIFY(test::bisWahr([&] { return !w().verdachtLaeuft(); }));
        m_uhr->vorspulen(10000);
        QCOMPARE(m_probe->gestartet, 1);
        QCOMPARE(w().zustand(), OfflineZustand::online);
    }

    void probeHaengtDreiSekunden()
    {
        TestServer::Antwort a;
        a.haengen = true;
        m_server->antworte("HEAD", "/api", a);
        test::Laufend<bool> probe(OfflineWaechter::serverProbe(api()));
        QVERIFY(test::bisWahr([&] { return m_server->anfragen().size() == 1; }));
        m_uhr->vorspulen(2999);
        QVERIFY(!probe.fertig());
        m_uhr->vorspulen(1);
        QVERIFY(probe.abwarten());
        QVERIFY(!probe.fehler());
        QVERIFY(!probe.wert());
    }

    void istNetzfehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("netz");
        QTest::newRow("connection refused") << "verbindung" << true;
        QTest::newRow("connection time-out") << "verbindungszeit" << true;
        QTest::newRow("HTTP protocol") << "protokoll" << true;
        QTest::newRow("client closed") << "abgebrochen" << true;
        QTest::newRow("given up by the caller") << "aufgegeben" << true;
        QTest::newRow("other client failure") << "sonstiges" << true;
        QTest::newRow("awaited operation timed out") << "zeit" << true;
        QTest::newRow("TLS") << "tls" << false;
        QTest::newRow("socket error naming a handshake") << "handshake" << false;
        QTest::newRow("socket error naming a certificate") << "zertifikat" << false;
        QTest::newRow("open breaker") << "breaker" << false;
        QTest::newRow("other error with a network text") << "andere" << false;
        QTest::newRow("no error") << "keiner" << false;
        QTest::newRow("real: nothing listens") << "echt-tot" << true;
        QTest::newRow("real: intercepted") << "echt-abfaenger" << false;
    }

    void istNetzfehler()
    {
        QFETCH(QString, fall);
        QFETCH(bool, netz);
        using Art = TransportFehler::Art;
        std::exception_ptr e;
        if (fall == "verbindung")
            e = std::make_exception_ptr(TransportFehler(Art::verbindung, "Connection refused"));
        else if (fall == "verbindungszeit")
            e = std::make_exception_ptr(TransportFehler(Art::verbindung, "Connection timed out after 3000 ms"));
        else if (fall == "protokoll")
            e = std::make_exception_ptr(TransportFehler(Art::protokoll, "Too many redirects"));
        else if (fall == "abgebrochen")
            e = std::make_exception_ptr(TransportFehler(Art::abgebrochen, "HTTP client closed"));
        else if (fall == "aufgegeben")
            e = std::make_exception_ptr(TransportFehler(Art::aufgegeben, "Request given up by its caller"));
        else if (fall == "sonstiges")
            e = std::make_exception_ptr(TransportFehler(Art::sonstiges, "Unknown network error"));
        else if (fall == "zeit")
            e = std::make_exception_ptr(ZeitUeberschreitung("TimeoutException after 0:00:03.000000"));
        else if (fall == "tls")
            e = std::make_exception_ptr(TransportFehler(Art::tls, "TLS handshake failed"));
        else if (fall == "handshake")
            e = std::make_exception_ptr(TransportFehler(Art::verbindung, "Remote host closed during HandShake"));
        else if (fall == "zertifikat")
            e = std::make_exception_ptr(TransportFehler(Art::sonstiges, "Bad Certificate chain"));
        else if (fall == "breaker")
            e = std::make_exception_ptr(CircuitBreakerOpenException("api.norvanaev", Uhr::jetzt()));
        else if (fall == "andere")
            e = std::make_exception_ptr(std::runtime_error("connection refused"));
        else if (fall == "echt-tot")
            e = test::fehlerVon(HttpClientFactory::createPinnedHttpClient()->get(m_tot, {}));
        else if (fall == "echt-abfaenger") {
            m_server->setzeKette(test::TestZertifikate::abfaenger());
            auto client = HttpClientFactory::createPinnedHttpClient();
            e = test::fehlerVon(client->get(api(), {}));
        }
        QVERIFY(fall == "keiner" || e);
        QCOMPARE(OfflineWaechter::istNetzfehler(e), netz);
    }

    // A failed request raises a suspicion; the server answers the check.
    void einFehlerDannGuteProbe()
    {
        w().start(api());
        QCOMPARE(w().ziel(), api());
        CircuitBreaker breaker;
        ResilientHttpClient client(HttpClientFactory::createPinnedHttpClient(), &breaker, nullptr, &w());
        QSignalSpy geaendert(&w(), &OfflineWaechter::geaendert);
        QVERIFY(test::fehlerVon(client.get(m_tot, {})));
        QVERIFY(w().verdachtLaeuft());
        QVERIFY(test::bisWahr([&] { return !w().verdachtLaeuft(); }));
        QCOMPARE(w().zustand(), OfflineZustand::online);
        QCOMPARE(geaendert.count(), 0);
        const auto anfragen = m_server->anfragenAn("/api");
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].methode, QStringLiteral("HEAD"));
    }

    void keinePruefungOhneGrund()
    {
        w().start(api());
        m_uhr->vorspulen(600000);
        QVERIFY(m_server->anfragen().isEmpty());
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    // Two failed checks 2 s apart, then the countdown of 5 s per attempt.
    void zweiFehlprobenDannTakt()
    {
        starten(m_tot);
        QSignalSpy geaendert(&w(), &OfflineWaechter::geaendert);
        w().verdacht();
        QVERIFY(probenFertig(1));
        QCOMPARE(w().zustand(), OfflineZustand::online);
        m_uhr->vorspulen(1999);
        QCOMPARE(m_probe->gestartet, 1);
        m_uhr->vorspulen(1);
        QCOMPARE(m_probe->gestartet, 2);
        QVERIFY(probenFertig(2));
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::offline; }));
        QCOMPARE(w().versuch(), 1);
        QCOMPARE(w().sekunden(), 5);
        QVERIFY(!w().versuchtGerade());
        QVERIFY(!w().verdachtLaeuft());
        QCOMPARE(geaendert.count(), 1);

        for (int s = 4; s >= 1; --s) {
            m_uhr->vorspulen(1000);
            QCOMPARE(w().sekunden(), s);
            QCOMPARE(m_probe->gestartet, 2);
        }
        m_uhr->vorspulen(1000);
        QCOMPARE(w().sekunden(), 0);
        QVERIFY(w().versuchtGerade());
        QCOMPARE(m_probe->gestartet, 3);
        // No countdown while the attempt runs.
        QVERIFY(probenFertig(3));
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));
        QCOMPARE(w().zustand(), OfflineZustand::offline);
        QCOMPARE(w().versuch(), 2);
        QCOMPARE(w().sekunden(), 5);
    }

    void zweiteProbeGelingt()
    {
        starten(m_tot);
        w().verdacht();
        QVERIFY(probenFertig(1));
        m_probe->ziel = api();
        m_uhr->vorspulen(2000);
        QVERIFY(probenFertig(2));
        QVERIFY(test::bisWahr([&] { return !w().verdachtLaeuft(); }));
        QCOMPARE(w().zustand(), OfflineZustand::online);
    }

    void verdachtEinmalZurZeit()
    {
        starten(m_tot);
        w().verdacht();
        w().verdacht();
        w().jetztVersuchen();
        QCOMPARE(m_probe->gestartet, 1);
        QVERIFY(probenFertig(1));
        m_uhr->vorspulen(2000);
        QVERIFY(probenFertig(2));
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::offline; }));
        // Offline, suspicions raise no further checks.
        w().verdacht();
        QCOMPARE(m_probe->gestartet, 2);
    }

    void vorStartNichts()
    {
        m_probe->ziel = m_tot;
        auto z = m_probe;
        w().setzeProbe([z] { return gezaehlteProbe(z); });
        w().verdacht();
        w().jetztVersuchen();
        w().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(10000);
        QCOMPARE(m_probe->gestartet, 0);
        QCOMPARE(w().zustand(), OfflineZustand::online);
    }

    void versuchGelingtWiederVerbunden()
    {
        starten(m_tot);
        offlineGehen();
        m_probe->ziel = api();
        QSignalSpy geaendert(&w(), &OfflineWaechter::geaendert);
        w().jetztVersuchen();
        QVERIFY(w().versuchtGerade());
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::wiederVerbunden; }));
        QVERIFY(!w().versuchtGerade());
        m_uhr->vorspulen(1499);
        QCOMPARE(w().zustand(), OfflineZustand::wiederVerbunden);
        m_uhr->vorspulen(1);
        QCOMPARE(w().zustand(), OfflineZustand::online);
        // attempt begins, reconnected, online
        QCOMPARE(geaendert.count(), 3);
        // The countdown is gone with the outage.
        m_uhr->vorspulen(10000);
        QCOMPARE(m_probe->gestartet, 1);
    }

    void wiederVerbundenDannWiederOffline()
    {
        starten(api());
        offlineGehen();
        w().jetztVersuchen();
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::wiederVerbunden; }));
        w().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(1000);
        QCOMPARE(w().zustand(), OfflineZustand::offline);
        QCOMPARE(w().versuch(), 1);
        QCOMPARE(w().sekunden(), 5);
        // The reconnected moment's timer is cancelled: still offline after it.
        m_uhr->vorspulen(500);
        QCOMPARE(w().zustand(), OfflineZustand::offline);
    }

    // The system's connections, as NetworkResilience passes them on.
    void keinNetzUndZurueck()
    {
        auto konnektivitaet = std::make_shared<test::FakeKonnektivitaet>();
        Plattform::setze<Konnektivitaet>(konnektivitaet);
        starten(m_tot);
        NetworkResilience resilienz;
        test::abwarten(resilienz.starten());
        konnektivitaet->setzen({QStringLiteral("none")});
        m_uhr->vorspulen(999);
        QCOMPARE(w().zustand(), OfflineZustand::online);
        // A second "none" does not restart the grace time.
        w().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(1);
        QCOMPARE(w().zustand(), OfflineZustand::offline);
        QCOMPARE(m_probe->gestartet, 0);

        m_uhr->vorspulen(2000);
        QCOMPARE(w().sekunden(), 3);
        m_probe->ziel = api();
        konnektivitaet->setzen({QStringLiteral("wifi")});
        // An attempt at once, without waiting for the countdown.
        QCOMPARE(m_probe->gestartet, 1);
        QVERIFY(test::bisWahr([&] { return w().zustand() == OfflineZustand::wiederVerbunden; }));
    }

    void kurzKeinNetzBleibtOnline_data()
    {
        QTest::addColumn<QStringList>("danach");
        QTest::newRow("wifi") << QStringList{"wifi"};
        QTest::newRow("empty list") << QStringList{};
    }

    void kurzKeinNetzBleibtOnline()
    {
        QFETCH(QStringList, danach);
        starten(api());
        w().konnektivitaet({QStringLiteral("none"), QStringLiteral("none")});
        m_uhr->vorspulen(500);
        w().konnektivitaet(danach);
        m_uhr->vorspulen(5000);
        QCOMPARE(w().zustand(), OfflineZustand::online);
        QCOMPARE(m_probe->gestartet, 0);
    }

    void hintergrundHaeltTaktAn()
    {
        starten(m_tot);
        zeigeFenster();
        offlineGehen();
        m_uhr->vorspulen(2000);
        QCOMPARE(w().sekunden(), 3);
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::verborgen);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(leben.zustand(), AppLebenszustand::hidden);
        QVERIFY(w().imHintergrund());
        m_uhr->vorspulen(60000);
        QCOMPARE(w().sekunden(), 3);
        QCOMPARE(m_probe->gestartet, 0);

        // Back in front: an attempt at once.
        leben.setHauptfenster(Hauptfensterzustand::sichtbar);
        QCOMPARE(leben.zustand(), AppLebenszustand::resumed);
        QVERIFY(!w().imHintergrund());
        QVERIFY(w().versuchtGerade());
        QCOMPARE(m_probe->gestartet, 1);
        QVERIFY(probenFertig(1));
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));
        QCOMPARE(w().versuch(), 2);
        QCOMPARE(w().sekunden(), 5);
        m_uhr->vorspulen(1000);
        QCOMPARE(w().sekunden(), 4);
    }

    void hintergrundFehlversuchOhneTakt()
    {
        starten(m_tot);
        offlineGehen();
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::minimiert);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        // A new connection while hidden tries at once, but no countdown follows.
        w().konnektivitaet({QStringLiteral("ethernet")});
        QVERIFY(probenFertig(1));
        QVERIFY(test::bisWahr([&] { return !w().versuchtGerade(); }));
        QCOMPARE(w().versuch(), 2);
        m_uhr->vorspulen(60000);
        QCOMPARE(w().sekunden(), 5);
        QCOMPARE(m_probe->gestartet, 1);
    }

    void vordergrundOnlinePrueft()
    {
        starten(api());
        zeigeFenster();
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::verborgen);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(m_probe->gestartet, 0);
        leben.setHauptfenster(Hauptfensterzustand::sichtbar);
        QCOMPARE(m_probe->gestartet, 1);
        QVERIFY(test::bisWahr([&] { return !w().verdachtLaeuft(); }));
        QCOMPARE(w().zustand(), OfflineZustand::online);
    }

    // The window made hidden and then shown for the first time: no check at start.
    void ersteAnzeigePrueftNicht_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline at start") << true;
    }

    void ersteAnzeigePrueftNicht()
    {
        QFETCH(bool, offline);
        starten(api());
        if (offline)
            offlineGehen();
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::verborgen);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(leben.zustand(), AppLebenszustand::hidden);
        leben.setHauptfenster(Hauptfensterzustand::sichtbar);
        QCOMPARE(leben.zustand(), AppLebenszustand::resumed);
        QCOMPARE(m_probe->gestartet, 0);
        QVERIFY(!w().verdachtLaeuft());
        if (offline) {
            // The countdown runs on and makes the first attempt.
            m_uhr->vorspulen(OfflineWaechter::taktSekunden * 1000);
            QCOMPARE(m_probe->gestartet, 1);
        }
    }

    // On the desktop the focus coming back is no return to the foreground.
    void fokusZurueckPrueftNicht()
    {
        starten(api());
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::sichtbar);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(leben.zustand(), AppLebenszustand::resumed);
        leben.setAnwendungsZustand(Qt::ApplicationInactive);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(m_probe->gestartet, 0);
        offlineGehen();
        leben.setAnwendungsZustand(Qt::ApplicationInactive);
        leben.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(m_probe->gestartet, 0);
        QVERIFY(!w().versuchtGerade());
    }

    // The breaker opening raises a suspicion, an interception does not.
    void breakerOeffnet_data()
    {
        QTest::addColumn<bool>("abfangen");
        QTest::addColumn<int>("proben");
        QTest::newRow("refused three times") << false << 1;
        QTest::newRow("intercepted") << true << 0;
    }

    void breakerOeffnet()
    {
        QFETCH(bool, abfangen);
        QFETCH(int, proben);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        NetworkResilience resilienz;
        test::abwarten(resilienz.starten());
        starten(api());
        // Requests outside the wrapper: only the breaker's event speaks.
        auto client = HttpClientFactory::createPinnedHttpClient();
        std::function<QCoro::Task<HttpAntwort>()> aktion;
        if (abfangen) {
            m_server->setzeKette(test::TestZertifikate::abfaenger());
            const QUrl ziel = api();
            aktion = [&client, ziel] { return client->get(ziel, {}); };
            (void)test::fehlerVon(resilienz.breaker().execute(aktion));
        } else {
            const QUrl ziel = m_tot;
            aktion = [&client, ziel] { return client->get(ziel, {}); };
            for (int i = 0; i < 3; ++i)
                (void)test::fehlerVon(resilienz.breaker().execute(aktion));
        }
        QCOMPARE(resilienz.breaker().state(), CircuitState::open);
        QCOMPARE(m_probe->gestartet, proben);
    }
};

QTEST_MAIN(TestOfflineWaechter)
#include "test_offlinewaechter.moc"
